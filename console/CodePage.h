#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QtGlobal>

// Character codes in Windows-1252 on every platform, so that a result never depends on the
// machine. A UTF-16 unit that 1252 cannot hold gets 0x3F ("?"), as the Windows conversion does.
qint16 ansiCode(QChar character);

// Whether Windows-1252 holds the character, which then has a code of its own: "?" stands for
// every other one, and for each half of a surrogate pair.
bool isInCodePage(QChar character);

// The character of a code 0..255 of Windows-1252; the five codes 1252 leaves unassigned,
// and any other code, give "?".
QChar characterForAnsiCode(qint16 code);

// The code of every character of `text`, in order.
QList<qint16> ansiCodes(const QString &text);
