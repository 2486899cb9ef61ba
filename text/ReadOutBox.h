#pragma once

#include <QLineEdit>
#include <QRawFont>
#include <QStyleOptionFrame>
#include <QVarLengthArray>

#include <array>
#include <optional>

// A single-line text box that shows a number or a hex code. It behaves and looks as a standard
// one; while nobody edits, selects or drops into it, it draws its text from glyphs picked and
// measured once for its face, where the standard box would lay the text out and measure it again
// on every paint.
class ReadOutBox : public QLineEdit {
public:
    explicit ReadOutBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The characters the read-outs write, with what they need to be drawn without a layout.
    struct Face {
        static constexpr char16_t kCharacters[] = u"0123456789ABCDEF";
        bool usable = false;
        QRawFont rawFont;
        std::array<quint32, 16> glyphs{};
        std::array<qreal, 16> advances{};
    };

    // The text as the standard box would draw it when it draws nothing else.
    struct PlainLine {
        QVarLengthArray<quint32, 16> glyphs;
        QVarLengthArray<QPointF, 16> positions;
        QStyleOptionFrame panel;
        QRect contents;
        QPointF baseline;
    };

    std::optional<PlainLine> plainLine();
    void drawPlainLine(const PlainLine &plain);
    const Face &face();

    QStyle *style_;
    Face face_;
    bool faceKnown_ = false;
    bool dropping_ = false;
    bool placedAtStart_ = false;  // where the standard box last drew, it drew its text from the start
};
