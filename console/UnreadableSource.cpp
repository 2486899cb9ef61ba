/*
 * Makes a piece of source fit to print in an error message. quoted cuts the piece, replaces what
 * cannot be printed, marks the cut and last decides on quotes.
 */
#include "UnreadableSource.h"

#include <array>

namespace {

constexpr qsizetype kLongestPiece = 40;

constexpr std::array<const char *, 32> kControlNames{
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "TAB", "LF", "VT", "FF", "CR", "SO", "SI",
    "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM", "SUB", "ESC", "FS", "GS", "RS", "US",
};

// Words a message may show bare: names, numbers, directives.
bool isPlainWord(const QString &piece)
{
    if (piece.isEmpty())
        return false;
    for (QChar c : piece) {
        if (!(c.isLetterOrNumber() || QStringLiteral("$%_.@-+:#").contains(c)))
            return false;
    }
    return true;
}

}  // namespace

QString quoted(const QString &piece)
{
    QString shown;
    // The cut counts source units before control characters are spelled out, so the result can be
    // longer than 40: one NUL becomes five characters.
    const QString kept = piece.left(kLongestPiece);
    for (qsizetype i = 0; i < kept.size(); ++i) {
        // Surrogate halves are appended one by one, and a pair comes out whole again unless the
        // cut splits it.
        const char16_t c = kept[i].unicode();
        if (c < kControlNames.size())
            shown += u'<' + QLatin1StringView(kControlNames[c]) + u'>';
        else if (c == 0x7F)
            shown += QStringLiteral("<DEL>");
        else if (!kept[i].isPrint() && !kept[i].isSurrogate())
            shown += QStringLiteral("<U+%1>").arg(QString::number(c, 16).toUpper().rightJustified(4, u'0'));
        else
            shown += kept[i];
    }
    if (piece.size() > kLongestPiece)
        shown += u'\u2026';
    // Judged on the whole piece, so a space beyond the cut still brings quotes; an empty piece is
    // quoted too, to stay visible.
    if (isPlainWord(piece))
        return shown;
    const QChar quote = piece.contains(u'"') && !piece.contains(u'\'') ? u'\'' : u'"';
    return quote + shown + quote;
}
