#include "OfferedText.h"

#include <QMimeData>
#include <QStringList>

namespace {

const QString kUtf8Text = QStringLiteral("text/plain;charset=utf-8");
const QString kText = QStringLiteral("text/plain");

}  // namespace

bool offersText(const QMimeData &offer)
{
    const QStringList formats = offer.formats();
    return formats.contains(kUtf8Text) || formats.contains(kText);
}

std::optional<QString> offeredText(const QMimeData &offer)
{
    // QMimeData::text() asks for UTF-8 text, and for plain text when that brings nothing: two
    // requests, each with its own timeout, where the owner is silent.
    const QStringList formats = offer.formats();
    if (formats.contains(kUtf8Text))
        return QString::fromUtf8(offer.data(kUtf8Text));
    if (formats.contains(kText))
        return offer.text();
    return std::nullopt;
}
