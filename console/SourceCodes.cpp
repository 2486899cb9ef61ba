/*
 * Collects the codes of a source with their lines and turns them back into text. Values come in
 * through add, directly or by way of addCharacter, until the first terminator closes the list for
 * good. text then decodes what was kept, and the stored lines let it name the place of a code it
 * rejects.
 */
#include "SourceCodes.h"

#include "CodePage.h"
#include "ConsoleCodes.h"
#include "HexText.h"
#include "UnreadableSource.h"

void SourceCodes::add(int value, int line)
{
    if (ended_)
        return;
    if (value == kTerminator)
        ended_ = true;
    else
        codes_.append({value, line});
}

void SourceCodes::addCharacter(const QString &character, int line)
{
    // A surrogate pair has size 2 and takes "?" here, so the next test refuses it like a single
    // unit outside the code page; only a true "?" passes.
    const qint16 code = character.size() == 1 ? ansiCode(character[0]) : qint16('?');
    if (code == '?' && character != u"?")
        failAtLine(line, quoted(character) + QStringLiteral(" is not in the code page: no byte of the console stands for it"));
    add(code, line);
}

QString SourceCodes::text() const
{
    QString text;
    for (qsizetype i = 0; i < codes_.size(); ++i) {
        const Code &code = codes_[i];
        if (code.value == '\r' && i + 1 < codes_.size() && codes_[i + 1].value == '\n') {
            text += QStringLiteral("\r\n");
            ++i;
        } else if (code.value == '\r' || code.value == '\n') {
            failAtLine(code.line, QStringLiteral("%1 without %2 is no line break of the input box")
                                      .arg(hexByte(code.value), hexByte(code.value == '\r' ? '\n' : '\r')));
        } else {
            const QChar character = characterForAnsiCode(qint16(code.value));
            // 0x81 also decodes to "?", and comparing with the code itself tells it from a real
            // 0x3F.
            if (character == u'?' && code.value != '?')
                failAtLine(code.line, hexByte(code.value) + QStringLiteral(" has no character in the code page"));
            text += character;
        }
    }
    return text;
}
