#include "CSourceReader.h"

#include "SourceCharacters.h"
#include "SourceCodes.h"
#include "UnreadableSource.h"

#include <algorithm>

namespace {

// C source: string literals with comments and white space between them, read as one stream.
class CSource {
public:
    CSource(const QString &text, SourceCodes &codes) : text_(text), codes_(codes) {}

    void read()
    {
        QChar separator;
        for (;;) {
            skipSpaceAndComments();
            if (atEnd() || codes_.ended())
                return;
            if (peek() == u'"') {
                if (!separator.isNull())
                    failAtLine(line_, QStringLiteral("a string literal follows \"%1\"").arg(separator));
                readLiteral();
                continue;
            }
            // One separator may close the literals, as a declaration or an item of a list does.
            if (separator.isNull() && codes_.sawData() && (peek() == u';' || peek() == u',')) {
                separator = text_[at_++];
                continue;
            }
            failAtLine(line_, quoted(readWord()) + QStringLiteral(" is not a C string literal"));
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
                    failAtLine(opened, QStringLiteral("the comment is not closed"));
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
                failAtLine(line_, quoted(text_.mid(start, at_ - start)) + QStringLiteral(" is more than a byte"));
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
                failAtLine(line_, quoted(text_.mid(start, at_ - start)) + QStringLiteral(" has no hex digits"));
            if (value > 0xFF)
                failAtLine(line_, quoted(text_.mid(start, at_ - start)) + QStringLiteral(" is more than a byte"));
            codes_.add(value, line_);
        } else {
            failAtLine(line_, quoted(text_.mid(start, 1) + characterAt(text_, at_)) + QStringLiteral(" is not an escape"));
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
