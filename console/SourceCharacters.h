#pragma once

#include <QChar>
#include <QString>

// The character at `at` of `text`, a surrogate pair whole, so that a message or the code page
// sees one character where the source has one.
QString characterAt(const QString &text, qsizetype at);

// 0 to 15 for a digit of base 16 or less, 16 for any other character.
int digitValue(QChar c);
