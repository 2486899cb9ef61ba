#include "SourceReader.h"

#include "CodePage.h"

#include <QList>
#include <QStringList>

#include <algorithm>

namespace {

constexpr int kTerminator = 0x80;

// What could not be read; it ends the reading.
struct Unreadable {
    QString message;
};

[[noreturn]] void fail(int line, const QString &what)
{
    throw Unreadable{QStringLiteral("line %1: %2").arg(line).arg(what)};
}

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

struct Code {
    int value;
    int line;
};

// The codes read so far, up to the terminator.
class Codes {
public:
    bool ended() const { return ended_; }
    // Whether a data directive or a literal was met, even an empty one.
    bool sawData() const { return sawData_; }
    void noteData() { sawData_ = true; }

    void add(int value, int line)
    {
        if (ended_)
            return;
        if (value == kTerminator)
            ended_ = true;
        else
            codes_.append({value, line});
    }
    // A character of the source, by its code in the code page.
    void addCharacter(const QString &character, int line)
    {
        const qint16 code = character.size() == 1 ? ansiCode(character[0]) : qint16('?');
        if (code == '?' && character != u"?")
            fail(line, quoted(character) + QStringLiteral(" is not in the code page"));
        add(quint8(code), line);
    }
    QString text() const
    {
        QString text;
        for (qsizetype i = 0; i < codes_.size(); ++i) {
            const Code &code = codes_[i];
            if (code.value == '\r' && i + 1 < codes_.size() && codes_[i + 1].value == '\n') {
                text += QStringLiteral("\r\n");
                ++i;
            } else if (code.value == '\r' || code.value == '\n') {
                fail(code.line, QStringLiteral("$%1 without $%2 is no line break of the input box")
                                    .arg(code.value == '\r' ? "0D" : "0A", code.value == '\r' ? "0A" : "0D"));
            } else if (code.value == 0) {
                fail(code.line, QStringLiteral("$00 cannot be a character of the input box"));
            } else {
                const QChar character = characterForAnsiCode(qint16(code.value));
                if (character == u'?' && code.value != '?')
                    fail(code.line, QStringLiteral("$%1 has no character in the code page")
                                        .arg(QString::number(code.value, 16).toUpper()));
                text += character;
            }
        }
        return text;
    }

private:
    QList<Code> codes_;
    bool ended_ = false;
    bool sawData_ = false;
};

// The character at `at` of `text`, a surrogate pair whole.
QString characterAt(const QString &text, qsizetype at)
{
    const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
    return text.mid(at, pair ? 2 : 1);
}

// 0 to 15 for a digit of base 16 or less, 16 for any other character.
int digitValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - '0';
    if (c.toLower() >= u'a' && c.toLower() <= u'f')
        return c.toLower().unicode() - 'a' + 10;
    return 16;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\f' || c == u'\v';
}

// One line of assembler source, read from left to right.
class AssemblerLine {
public:
    AssemblerLine(const QString &text, int number, Codes &codes) : text_(text), number_(number), codes_(codes) {}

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
                fail(number_, quoted(isIdentifier(next) ? next : word) + QStringLiteral(" is not a byte list"));
            word = next;
        }
        if (!isDirective(word))
            fail(number_, quoted(word) + QStringLiteral(" is not a byte list"));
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
            fail(number_, quoted(readWord()) + QStringLiteral(" follows ") + after);
    }

    void readString(const QString &directive)
    {
        skipBlanks();
        if (atEnd())
            fail(number_, directive + QStringLiteral(" has no string"));
        const QChar delimiter = peek();
        const qsizetype end = text_.indexOf(delimiter, at_ + 1);
        if (end < 0)
            fail(number_, QStringLiteral("the string has no closing ") + delimiter);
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
            fail(number_, directive + QStringLiteral(" has no bytes"));
        for (;;) {
            skipBlanks();
            if (atEnd() || peek() == u',' || peek() == u';')
                fail(number_, QStringLiteral("the byte list has an empty item"));
            if (peek() == u'\'') {
                if (at_ + 1 >= text_.size())
                    fail(number_, QStringLiteral("\"'\" has no character after it"));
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
                fail(number_, quoted(readWord()) + QStringLiteral(" follows the byte list without a comma"));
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
            fail(number_, quoted(item) + QStringLiteral(" is not a byte"));
        int value = 0;
        for (QChar c : digits)
            value = std::min(value * base + digitValue(c), 0x100);
        if (value > 0xFF)
            fail(number_, quoted(item) + QStringLiteral(" is more than a byte"));
        return value;
    }

    const QString &text_;
    const int number_;
    Codes &codes_;
    qsizetype at_ = 0;
};

// C source: string literals with comments and white space between them, read as one stream.
class CSource {
public:
    CSource(const QString &text, Codes &codes) : text_(text), codes_(codes) {}

    void read()
    {
        QChar separator;
        for (;;) {
            skipSpaceAndComments();
            if (atEnd() || codes_.ended())
                return;
            if (peek() == u'"') {
                if (!separator.isNull())
                    fail(line_, QStringLiteral("a string literal follows \"%1\"").arg(separator));
                readLiteral();
                continue;
            }
            // One separator may close the literals, as a declaration or an item of a list does.
            if (separator.isNull() && codes_.sawData() && (peek() == u';' || peek() == u',')) {
                separator = text_[at_++];
                continue;
            }
            fail(line_, quoted(readWord()) + QStringLiteral(" is not a C string literal"));
        }
    }

private:
    bool atEnd() const { return at_ >= text_.size(); }
    QChar peek(qsizetype ahead = 0) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : QChar(); }

    QChar take()
    {
        const QChar c = text_[at_++];
        if (c == u'\n')
            ++line_;
        return c;
    }

    QString readWord()
    {
        const qsizetype start = at_;
        while (!atEnd() && !peek().isSpace())
            ++at_;
        return text_.mid(start, at_ - start);
    }

    void skipSpaceAndComments()
    {
        while (!atEnd()) {
            if (peek().isSpace()) {
                take();
            } else if (peek() == u'/' && peek(1) == u'*') {
                const int opened = line_;
                at_ += 2;
                while (!atEnd() && !(peek() == u'*' && peek(1) == u'/'))
                    take();
                if (atEnd())
                    fail(opened, QStringLiteral("the comment is not closed"));
                at_ += 2;
            } else if (peek() == u'/' && peek(1) == u'/') {
                while (!atEnd() && peek() != u'\n')
                    ++at_;
            } else {
                return;
            }
        }
    }

    void readLiteral()
    {
        codes_.noteData();
        const int opened = line_;
        ++at_;
        while (!codes_.ended()) {
            if (atEnd() || peek() == u'\n')
                fail(opened, QStringLiteral("the string literal is not closed"));
            if (peek() == u'"') {
                ++at_;
                return;
            }
            if (peek() == u'\\') {
                readEscape();
            } else {
                const QString character = characterAt(text_, at_);
                at_ += character.size();
                codes_.addCharacter(character, line_);
            }
        }
    }

    void readEscape()
    {
        const qsizetype start = at_++;
        if (atEnd())
            fail(line_, QStringLiteral("the string literal is not closed"));
        const QChar c = peek();
        static const QString simple = QStringLiteral("abfnrtv\\'\"?");
        static const int values[] = {0x07, 0x08, 0x0C, 0x0A, 0x0D, 0x09, 0x0B, '\\', '\'', '"', '?'};
        if (c == u'\n') {  // a line continued
            take();
        } else if (simple.contains(c)) {
            ++at_;
            codes_.add(values[simple.indexOf(c)], line_);
        } else if (c >= u'0' && c <= u'7') {
            int value = 0;
            for (int digits = 0; digits < 3 && peek() >= u'0' && peek() <= u'7'; ++digits)
                value = value * 8 + (text_[at_++].unicode() - '0');
            if (value > 0xFF)
                fail(line_, quoted(text_.mid(start, at_ - start)) + QStringLiteral(" is more than a byte"));
            codes_.add(value, line_);
        } else if (c == u'x') {
            ++at_;
            int value = 0;
            bool any = false;
            while (!atEnd() && digitValue(peek()) < 16) {
                value = std::min(value * 16 + digitValue(text_[at_++]), 0x100);
                any = true;
            }
            if (!any)
                fail(line_, quoted(text_.mid(start, at_ - start)) + QStringLiteral(" has no hex digits"));
            if (value > 0xFF)
                fail(line_, quoted(text_.mid(start, at_ - start)) + QStringLiteral(" is more than a byte"));
            codes_.add(value, line_);
        } else {
            fail(line_, quoted(text_.mid(start, 1) + characterAt(text_, at_)) + QStringLiteral(" is not an escape"));
        }
    }

    const QString &text_;
    Codes &codes_;
    qsizetype at_ = 0;
    int line_ = 1;
};

// C source starts with a literal or a C comment; assembler never does.
bool isCSource(const QString &source)
{
    const QString start = source.trimmed();
    return start.startsWith(u'"') || start.startsWith(u"/*") || start.startsWith(u"//");
}

}  // namespace

SourceData readSourceData(const QString &source)
{
    try {
        QString lines = source;
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        Codes codes;
        if (isCSource(lines)) {
            CSource(lines, codes).read();
        } else {
            const QStringList each = lines.split(u'\n');
            for (qsizetype i = 0; i < each.size() && !codes.ended(); ++i)
                AssemblerLine(each[i], int(i + 1), codes).read();
        }
        if (!codes.sawData())
            return {QString(), QStringLiteral("no assembler data (FCC, FCB, DB, .byte) and no C string literal")};
        return {codes.text(), QString()};
    } catch (const Unreadable &unreadable) {
        return {QString(), unreadable.message};
    }
}
