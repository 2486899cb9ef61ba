/*
 * Reads assembler source a line at a time and hands its characters and bytes, with their line
 * number, to one SourceCodes shared by the lines. For each line a fresh reader drops an optional
 * label, classifies the directive and passes the operand to the string or the list reader. A
 * single position moves forward through the line, and each helper starts where the previous one
 * left it. Once the codes have ended, the readers return early and no further line is read. Input
 * they cannot read goes to failAtLine, which must not return.
 */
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

enum class Directive { Unknown, String, Bytes, Words, NoData };

// Matches the whole word in any case, so a word with a colon or a suffix comes out as Unknown.
// read() uses that answer twice: to tell a label from a directive and to refuse what it cannot lay
// out.
Directive directiveOf(const QString &word)
{
    static const QStringList strings{QStringLiteral("FCC"), QStringLiteral(".ASCII")};
    static const QStringList bytes{QStringLiteral("FCB"), QStringLiteral("DB"), QStringLiteral(".DB"), QStringLiteral(".BYTE")};
    static const QStringList words{QStringLiteral("FDB"), QStringLiteral("DW"), QStringLiteral(".DW"), QStringLiteral(".WORD")};
    static const QStringList noData{QStringLiteral("ORG"), QStringLiteral("EQU")};
    if (strings.contains(word, Qt::CaseInsensitive))
        return Directive::String;
    if (bytes.contains(word, Qt::CaseInsensitive))
        return Directive::Bytes;
    if (words.contains(word, Qt::CaseInsensitive))
        return Directive::Words;
    if (noData.contains(word, Qt::CaseInsensitive))
        return Directive::NoData;
    return Directive::Unknown;
}

// A number is kept out by its first character: $41 and 12 are no identifiers, while A$ is one.
bool isIdentifier(const QString &word)
{
    if (word.isEmpty() || !(word[0].isLetter() || word[0] == u'_' || word[0] == u'.' || word[0] == u'@'))
        return false;
    return std::all_of(word.begin(), word.end(), [](QChar c) {
        return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'@' || c == u'$';
    });
}

// The range an item of a list may take: a byte or a word, unsigned or as two's complement.
struct ItemRange {
    int lowest;
    int highest;
    const char *name;
};
// Both readings of the same bits are accepted: a byte may be 255 or -1, and each is stored as $FF.
constexpr ItemRange kByte{-0x80, 0xFF, "byte"};
constexpr ItemRange kWord{-0x8000, 0xFFFF, "word"};

// One line of assembler source, read from left to right.
class AssemblerLine {
public:
    AssemblerLine(const QString &text, int number, SourceCodes &codes) : text_(text), number_(number), codes_(codes) {}

    void read()
    {
        skipBlanks();
        if (atEnd() || peek() == u'*' || peek() == u';')
            return;
        // Taken after the blanks are skipped, so it holds only for a word in the first column.
        // There MSG is a label without a colon, but FCC is still the directive; an indented MSG
        // needs its colon.
        const bool inLabelField = at_ == 0;
        QString word = readWord();
        const bool labelWithColon = word.size() > 1 && word.endsWith(u':') && isIdentifier(word.chopped(1));
        if (labelWithColon || (inLabelField && isIdentifier(word) && directiveOf(word) == Directive::Unknown)) {
            if (atEndOfStatement())
                return;  // a label on a line of its own
            word = readWord();
        }
        switch (directiveOf(word)) {
        // If failAtLine returned, control would fall into NoData and the line would be dropped
        // without a word.
        case Directive::Unknown:
            failAtLine(number_, quoted(word) + QStringLiteral(" is no data directive: the paste reads FCC, .ascii, FCB, DB, "
                                                              ".db, .byte, FDB, DW, ORG and EQU"));
        case Directive::NoData:
            return;  // places or names, but lays out no byte
        case Directive::String:
            codes_.noteData();
            readString(word);
            return;
        case Directive::Bytes:
            codes_.noteData();
            readList(word, kByte);
            return;
        case Directive::Words:
            codes_.noteData();
            readList(word, kWord);
            return;
        }
    }

private:
    bool atEnd() const { return at_ >= text_.size(); }
    QChar peek(qsizetype ahead = 0) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : QChar(); }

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

    // The characters from `from` up to `end`, each by its code; false once the terminator is met.
    bool addCharacters(qsizetype from, qsizetype end)
    {
        // A character may take more than one QChar, so the step is its own size.
        for (qsizetype i = from; i < end;) {
            const QString character = characterAt(text_, i);
            codes_.addCharacter(character, number_);
            if (codes_.ended())
                return false;
            i += character.size();
        }
        return true;
    }

    void readString(const QString &directive)
    {
        // Only the end of the line means no string here: a semicolon may be the delimiter, and
        // atEndOfStatement() would refuse FCC ;HI;.
        skipBlanks();
        if (atEnd())
            failAtLine(number_, directive + QStringLiteral(" has no string"));
        const QChar delimiter = peek();
        const qsizetype end = text_.indexOf(delimiter, at_ + 1);
        if (end < 0)
            failAtLine(number_, QStringLiteral("the string has no closing ") + delimiter);
        if (!addCharacters(at_ + 1, end))
            return;
        at_ = end + 1;
        if (!atEndOfStatement())
            failAtLine(number_, quoted(readWord()) + QStringLiteral(" follows the string: ") + directive
                                    + QStringLiteral(" takes one string, FCB a list"));
    }

    // Whether a quote at `at` closes a string: the end of its item follows it.
    bool closesItem(qsizetype at) const
    {
        qsizetype next = at + 1;
        while (next < text_.size() && isBlank(text_[next]))
            ++next;
        return next >= text_.size() || text_[next] == u',' || text_[next] == u';';
    }

    // An item in apostrophes: 'c' and the Motorola 'c are one character; 'HI' is a string. A 'c
    // followed by a comma stays the Motorola item, as the oldest sources write lists of them.
    void readApostropheItem()
    {
        if (at_ + 1 >= text_.size())
            failAtLine(number_, QStringLiteral("\"'\" has no character after it"));
        const QString character = characterAt(text_, at_ + 1);
        const qsizetype after = at_ + 1 + character.size();
        const QChar next = after < text_.size() ? text_[after] : QChar();
        const qsizetype close = text_.indexOf(u'\'', after);
        // A blank after the character is the unclear case, settled by the next apostrophe. In 'H
        // I' that one ends the item, so this is a string; in 'A ; it's odd it has an s after it,
        // so 'A stands alone and the rest is a comment.
        const bool motorola = next.isNull() || next == u',' || next == u';' || (isBlank(next) && (close < 0 || !closesItem(close)));
        if (next == u'\'' || motorola) {
            // The position moves past the closing apostrophe if there is one, and otherwise stays
            // on what follows the character, for readList() to check.
            at_ = next == u'\'' ? after + 1 : after;
            codes_.addCharacter(character, number_);
            return;
        }
        if (close < 0)
            failAtLine(number_, QStringLiteral("the string has no closing '"));
        if (addCharacters(at_ + 1, close))
            at_ = close + 1;
    }

    // Each pass reads one item and then expects a comma, a comment or the end, so 1,,2 and a
    // trailing comma both fail as an empty item. The characters of a string go in the same way for
    // bytes and words; only numbers are split into two bytes in a word list.
    void readList(const QString &directive, const ItemRange &range)
    {
        if (atEndOfStatement())
            failAtLine(number_, directive + QStringLiteral(" has no ") + QLatin1StringView(range.name) + u's');
        for (;;) {
            skipBlanks();
            if (atEnd() || peek() == u',' || peek() == u';')
                failAtLine(number_, QStringLiteral("the list has an empty item"));
            if (peek() == u'"') {
                const qsizetype close = text_.indexOf(u'"', at_ + 1);
                if (close < 0)
                    failAtLine(number_, QStringLiteral("the string has no closing \""));
                if (addCharacters(at_ + 1, close))
                    at_ = close + 1;
            } else if (peek() == u'\'') {
                readApostropheItem();
            } else {
                // Not empty, as blanks, a comma and a comment were ruled out above, so each pass
                // moves on. The comma is left for the check below.
                const QString item = readWord(true);
                const int value = itemValue(item, range);
                // Words go high byte first: $1234 adds $12, then $34, and -2 adds $FF, then $FE.
                if (range.highest > 0xFF)
                    codes_.add((value >> 8) & 0xFF, number_);
                codes_.add(value & 0xFF, number_);
            }
            if (codes_.ended())
                return;
            skipBlanks();
            if (atEnd() || peek() == u';')
                return;
            if (peek() != u',')
                failAtLine(number_, quoted(readWord()) + QStringLiteral(" follows the list without a comma"));
            ++at_;
        }
    }

    // A number of the item's range; a negative one as its two's complement.
    int itemValue(const QString &item, const ItemRange &range) const
    {
        // The sign comes before the base prefix: -$80 is read as hex 80, then negated to -128, the
        // lowest byte.
        const bool negative = item.startsWith(u'-');
        QString digits = negative ? item.mid(1) : item;
        int base = 10;
        if (digits.startsWith(u'$')) {
            base = 16;
            digits = digits.mid(1);
        } else if (digits.startsWith(u"0x", Qt::CaseInsensitive)) {
            base = 16;
            digits = digits.mid(2);
        } else if (digits.startsWith(u'%')) {
            base = 2;
            digits = digits.mid(1);
        }
        if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [base](QChar c) { return digitValue(c) < base; })) {
            if (isIdentifier(item))
                failAtLine(number_, quoted(item) + QStringLiteral(" is a name, whose value the pasted lines do not give"));
            failAtLine(number_, quoted(item) + QStringLiteral(" is not a number ($hex, 0x hex, %binary or decimal)"));
        }
        // Capped at each digit, so that a number of any length cannot overflow. The cap is far
        // outside both ranges, so a capped value still fails the checks below, negated or not.
        qint64 value = 0;
        for (QChar c : digits)
            value = std::min<qint64>(value * base + digitValue(c), 0x10000000);
        if (negative)
            value = -value;
        const QString kind = QLatin1StringView(range.name);
        if (value > range.highest)
            failAtLine(number_, QStringLiteral("%1 is above %2, not a %3").arg(quoted(item)).arg(range.highest).arg(kind));
        if (value < range.lowest)
            failAtLine(number_, QStringLiteral("%1 is below %2, not a %3").arg(quoted(item)).arg(range.lowest).arg(kind));
        return int(value);
    }

    const QString &text_;
    const int number_;
    SourceCodes &codes_;
    qsizetype at_ = 0;
};

}  // namespace

void readAssemblerSource(const QString &source, SourceCodes &codes)
{
    // Must outlive each reader, which keeps a reference to its line. Line numbers count from 1,
    // and the loop tests for the terminator before each line, so later ones may hold anything.
    const QStringList lines = source.split(u'\n');
    for (qsizetype i = 0; i < lines.size() && !codes.ended(); ++i)
        AssemblerLine(lines[i], int(i + 1), codes).read();
}
