/*
 * Scans C source for its first string literal and passes that string to SourceCodes, joined with
 * the literals that directly follow it. First it skips what could hide a quote, namely comments,
 * character constants and include names; then it reads characters and escapes until the string
 * closes or the codes have ended. One position and one line count are shared by all steps, so a
 * newline must be passed by take() for errors to name the right line.
 */
#include "CSourceReader.h"

#include "SourceCharacters.h"
#include "SourceCodes.h"
#include "UnreadableSource.h"

#include <algorithm>

namespace {

bool isIdentifierCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// C code, read as a compiler's scanner reads it, up to the end of its first string.
class CSource {
public:
    CSource(const QString &text, SourceCodes &codes) : text_(text), codes_(codes) {}

    void read()
    {
        skipToFirstLiteral();
        readLiteral();
        // Literals that only white space and comments part are one string to C.
        while (!codes_.ended() && skipSpaceAndComments(false) && peek() == u'"')
            readLiteral();
    }

private:
    bool atEnd() const { return at_ >= text_.size(); }
    QChar peek(qsizetype ahead = 0) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : QChar(); }

    void take()
    {
        if (text_[at_++] == u'\n')
            ++line_;
    }

    // False at the end of the code, or at a comment left open when `openIsError` is false: once
    // the string is read, what follows it does not matter.
    bool skipSpaceAndComments(bool openIsError)
    {
        while (!atEnd()) {
            if (peek().isSpace()) {
                take();
            } else if (peek() == u'/' && peek(1) == u'*') {
                const int opened = line_;
                at_ += 2;
                while (!atEnd() && !(peek() == u'*' && peek(1) == u'/'))
                    take();
                if (atEnd()) {
                    if (openIsError)
                        failAtLine(opened, QStringLiteral("the comment is not closed, and no string literal comes before it"));
                    return false;
                }
                at_ += 2;
            } else if (peek() == u'/' && peek(1) == u'/') {
                // A backslash just before the newline carries the comment on to the next line, as
                // in C. The newline that ends it is left for the white space branch, which counts
                // it.
                while (!atEnd() && !(peek() == u'\n' && text_[at_ - 1] != u'\\'))
                    take();
            } else {
                return true;
            }
        }
        return false;
    }

    void skipToFirstLiteral()
    {
        int firstLine = 0;
        while (skipSpaceAndComments(true)) {
            if (firstLine == 0)
                firstLine = line_;
            const QChar c = peek();
            if (c == u'"')
                return;
            if (c == u'\'') {
                skipCharacterConstant();
            } else if (c == u'#') {
                skipDirectiveName();
            } else if (isIdentifierCharacter(c)) {
                const qsizetype start = at_;
                while (!atEnd() && isIdentifierCharacter(peek()))
                    ++at_;
                // u8 is missing from the wide prefixes: its literal is bytes, so the loop goes on
                // and finds the quote itself.
                const QString word = text_.mid(start, at_ - start);
                // A wide literal's characters are not bytes.
                if (peek() == u'"' && (word == u"L" || word == u"u" || word == u"U"))
                    failAtLine(line_, word + QStringLiteral("\"...\" is a wide string literal: its characters are not "
                                                            "the console's bytes"));
                if (peek() == u'\'' && (word == u"L" || word == u"u" || word == u"U" || word == u"u8"))
                    skipCharacterConstant();
            } else {
                take();
            }
        }
        failAtLine(std::max(firstLine, 1), QStringLiteral("no string literal in this C code"));
    }

    // '"' and '\'' hold no string.
    void skipCharacterConstant()
    {
        const int opened = line_;
        ++at_;
        // A backslash takes the next character with it, so the quote in '\'' does not close the
        // constant. A newline is not passed, which keeps line_ right.
        while (!atEnd() && peek() != u'\'' && peek() != u'\n')
            at_ += peek() == u'\\' && peek(1) != u'\n' ? 2 : 1;
        if (atEnd() || peek() != u'\'')
            failAtLine(opened, QStringLiteral("the character constant is not closed"));
        ++at_;
    }

    // #include's file name is no string literal; #pragma vx_title's string is one.
    void skipDirectiveName()
    {
        ++at_;
        while (!atEnd() && (peek() == u' ' || peek() == u'\t'))
            ++at_;
        // Any other directive is left to the main scan, so the string in #define NAME "HI" is
        // found.
        if (text_.mid(at_, 7) != u"include")
            return;
        while (!atEnd() && peek() != u'\n')
            ++at_;
    }

    // Starts on the opening quote. A bare newline before the closing quote is an error, reported
    // at the line where the literal opened, since continued lines may have moved line_ on.
    void readLiteral()
    {
        codes_.noteData();
        const int opened = line_;
        ++at_;
        while (!codes_.ended()) {
            if (atEnd() || peek() == u'\n')
                failAtLine(opened, QStringLiteral("the string literal is not closed"));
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
            failAtLine(line_, QStringLiteral("the string literal is not closed"));
        const QChar c = peek();
        // Paired by index with the values: n is at 3 here, and values[3] is 0x0A. A change to one
        // needs the same change in the other.
        static const QString simple = QStringLiteral("abfnrtv\\'\"?");
        static const int values[] = {0x07, 0x08, 0x0C, 0x0A, 0x0D, 0x09, 0x0B, '\\', '\'', '"', '?'};
        if (c == u'\n') {  // a line continued
            take();
        } else if (simple.contains(c)) {
            ++at_;
            codes_.add(values[simple.indexOf(c)], line_);
        } else if (c >= u'0' && c <= u'7') {
            // At most three digits: "\1011" is "A1".
            int value = 0;
            for (int digits = 0; digits < 3 && peek() >= u'0' && peek() <= u'7'; ++digits)
                value = value * 8 + (text_[at_++].unicode() - '0');
            // Three digits can reach \777, which is 511, so the range needs a check: \377 gives
            // 255 and passes, \400 gives 256 and fails.
            if (value > 0xFF)
                failAtLine(line_, quoted(text_.mid(start, at_ - start)) + QStringLiteral(" is above \\377, not a byte"));
            codes_.add(value, line_);
        } else if (c == u'x') {
            ++at_;
            int value = 0;
            bool any = false;
            while (!atEnd() && digitValue(peek()) < 16) {
                // C sets no limit on hex digits, so the value is held at 0x100: \x41B goes 4,
                // 0x41, then 0x100, and stays too large whatever digits follow. To put a B after
                // \x41, the source must start a new literal.
                value = std::min(value * 16 + digitValue(text_[at_++]), 0x100);
                any = true;
            }
            if (!any)
                failAtLine(line_, quoted(text_.mid(start, at_ - start)) + QStringLiteral(" has no hex digits"));
            if (value > 0xFF)
                failAtLine(line_, quoted(text_.mid(start, at_ - start)) + QStringLiteral(" is above \\xFF, not a byte"));
            codes_.add(value, line_);
        } else {
            failAtLine(line_, quoted(text_.mid(start, 1) + characterAt(text_, at_)) + QStringLiteral(" is not an escape of C"));
        }
    }

    const QString &text_;
    SourceCodes &codes_;
    qsizetype at_ = 0;
    int line_ = 1;
};

}  // namespace

void readCSource(const QString &source, SourceCodes &codes)
{
    CSource(source, codes).read();
}
