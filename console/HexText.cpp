#include "HexText.h"

#include <algorithm>
#include <array>

QString hexText(std::optional<qint16> code)
{
    if (!code)
        return QStringLiteral("0");
    return QString::number(quint16(*code), 16).toUpper();
}

QString hexByte(int code)
{
    return QStringLiteral("$%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
}

QString hexListing(std::span<const qint16> codes)
{
    // Every byte's entry is built once; a listing is then a run of copies into one buffer, long
    // enough for the longest entry ("FFFF." for a negative code) after every character. Against
    // hexText and "." appended per code this saves 0.41 M of 5.77 M instructions at the append at
    // 398 characters (7.0 %) and 0.42 M of 9.17 M at the front insert (4.6 %), in bench_typing.
    static const std::array<QString, 256> entries = [] {
        std::array<QString, 256> all;
        for (std::size_t code = 0; code < all.size(); ++code)
            all[code] = hexText(qint16(code)) + u'.';
        return all;
    }();
    constexpr qsizetype kLongestEntry = 5;
    QString listing(qsizetype(codes.size()) * kLongestEntry, Qt::Uninitialized);
    QChar *end = listing.data();
    auto put = [&end](const QString &entry) { end = std::copy(entry.cbegin(), entry.cend(), end); };
    for (const qint16 code : codes) {
        if (code >= 0 && std::size_t(code) < entries.size())
            put(entries[std::size_t(code)]);
        else
            put(hexText(code) + u'.');
    }
    listing.truncate(end - listing.constData());
    return listing;
}
