#include "AssemblerSourceReader.h"

#include "SourceCharacters.h"
#include "SourceCodes.h"
#include "UnreadableSource.h"

#include <QStringList>

#include <algorithm>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\f' || c == u'\v';
}

// One line of assembler source, read from left to right.
class AssemblerLine {
public:
    AssemblerLine(const QString &text, int number, SourceCodes &codes) : text_(text), number_(number), codes_(codes) {}

    void read()
    {
        skipBlanks();
        if (atEnd() || peek() == u'*' || peek() == u';')
            return;
        const bool inLabelField = at_ == 0;
        QString word = readWord();
        if (word.size() > 1 && word.endsWith(u':') && isIdentifier(word.chopped(1))) {
            if (atEndOfStatement())
                return;
            word = readWord();
        } else if (inLabelField && isIdentifier(word) && !isDirective(word)) {
            if (atEndOfStatement())
                return;  // a label on a line of its own
            const QString next = readWord();
            if (!isDirective(next))
                failAtLine(number_, quoted(isIdentifier(next) ? next : word) + QStringLiteral(" is not a byte list"));
            word = next;
        }
        if (!isDirective(word))
            failAtLine(number_, quoted(word) + QStringLiteral(" is not a byte list"));
        codes_.noteData();
        if (isString(word))
            readString(word);
        else
            readBytes(word);
    }

private:
    static bool isString(const QString &word)
    {
        return word.compare(u"FCC", Qt::CaseInsensitive) == 0 || word.compare(u".ascii", Qt::CaseInsensitive) == 0;
    }

    static bool isDirective(const QString &word)
    {
        static const QStringList bytes{QStringLiteral("FCB"), QStringLiteral("DB"), QStringLiteral(".DB"), QStringLiteral(".BYTE")};
        return isString(word) || bytes.contains(word, Qt::CaseInsensitive);
    }

    static bool isIdentifier(const QString &word)
    {
        if (word.isEmpty() || !(word[0].isLetter() || word[0] == u'_' || word[0] == u'.' || word[0] == u'@'))
            return false;
        for (QChar c : word) {
            if (!(c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'@' || c == u'$'))
                return false;
        }
        return true;
    }

    bool atEnd() const { return at_ >= text_.size(); }
    QChar peek() const { return text_[at_]; }

    void skipBlanks()
    {
        while (!atEnd() && isBlank(peek()))
            ++at_;
    }

    // After blanks: the end of the line or a comment.
    bool atEndOfStatement()
    {
        skipBlanks();
        return atEnd() || peek() == u';';
    }

    // Up to a blank, a comment or, with `stopAtComma`, a comma.
    QString readWord(bool stopAtComma = false)
    {
        skipBlanks();
        const qsizetype start = at_;
        while (!atEnd() && !isBlank(peek()) && peek() != u';' && !(stopAtComma && peek() == u','))
            ++at_;
        return text_.mid(start, at_ - start);
    }

    void expectEnd(const QString &after)
    {
        if (!atEndOfStatement())
            failAtLine(number_, quoted(readWord()) + QStringLiteral(" follows ") + after);
    }

    void readString(const QString &directive)
    {
        skipBlanks();
        if (atEnd())
            failAtLine(number_, directive + QStringLiteral(" has no string"));
        const QChar delimiter = peek();
        const qsizetype end = text_.indexOf(delimiter, at_ + 1);
        if (end < 0)
            failAtLine(number_, QStringLiteral("the string has no closing ") + delimiter);
        for (qsizetype i = at_ + 1; i < end;) {
            const QString character = characterAt(text_, i);
            codes_.addCharacter(character, number_);
            if (codes_.ended())
                return;
            i += character.size();
        }
        at_ = end + 1;
        expectEnd(QStringLiteral("the string"));
    }

    void readBytes(const QString &directive)
    {
        if (atEndOfStatement())
            failAtLine(number_, directive + QStringLiteral(" has no bytes"));
        for (;;) {
            skipBlanks();
            if (atEnd() || peek() == u',' || peek() == u';')
                failAtLine(number_, QStringLiteral("the byte list has an empty item"));
            if (peek() == u'\'') {
                if (at_ + 1 >= text_.size())
                    failAtLine(number_, QStringLiteral("\"'\" has no character after it"));
                const QString character = characterAt(text_, at_ + 1);
                at_ += 1 + character.size();
                if (!atEnd() && peek() == u'\'')
                    ++at_;
                codes_.addCharacter(character, number_);
            } else {
                const QString item = readWord(true);
                codes_.add(byteValue(item), number_);
            }
            if (codes_.ended())
                return;
            skipBlanks();
            if (atEnd() || peek() == u';')
                return;
            if (peek() != u',')
                failAtLine(number_, quoted(readWord()) + QStringLiteral(" follows the byte list without a comma"));
            ++at_;
        }
    }

    int byteValue(const QString &item) const
    {
        int base = 10;
        QString digits = item;
        if (item.startsWith(u'$')) {
            base = 16;
            digits = item.mid(1);
        } else if (item.startsWith(u"0x", Qt::CaseInsensitive)) {
            base = 16;
            digits = item.mid(2);
        } else if (item.startsWith(u'%')) {
            base = 2;
            digits = item.mid(1);
        }
        if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [base](QChar c) { return digitValue(c) < base; }))
            failAtLine(number_, quoted(item) + QStringLiteral(" is not a byte"));
        int value = 0;
        for (QChar c : digits)
            value = std::min(value * base + digitValue(c), 0x100);
        if (value > 0xFF)
            failAtLine(number_, quoted(item) + QStringLiteral(" is more than a byte"));
        return value;
    }

    const QString &text_;
    const int number_;
    SourceCodes &codes_;
    qsizetype at_ = 0;
};

}  // namespace

void readAssemblerSource(const QString &source, SourceCodes &codes)
{
    const QStringList lines = source.split(u'\n');
    for (qsizetype i = 0; i < lines.size() && !codes.ended(); ++i)
        AssemblerLine(lines[i], int(i + 1), codes).read();
}
