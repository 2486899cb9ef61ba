#pragma once

#include <QList>
#include <QString>

// The codes a source describes, with the line of each, up to the console's terminator: what the
// console would show of them, whatever the source goes on with.
class SourceCodes {
public:
    bool ended() const { return ended_; }
    // Whether a data directive or a literal was met, even an empty one.
    bool sawData() const { return sawData_; }
    void noteData() { sawData_ = true; }

    void add(int value, int line);
    // A character of the source, by its code in the code page.
    void addCharacter(const QString &character, int line);

    // The codes read back through the code page, 0x0D 0x0A as one line break (CR LF) and 0x00 as
    // the NUL character the input box holds; throws UnreadableSource for a code that it cannot hold.
    QString text() const;

private:
    struct Code {
        int value;
        int line;
    };

    QList<Code> codes_;
    bool ended_ = false;
    bool sawData_ = false;
};
