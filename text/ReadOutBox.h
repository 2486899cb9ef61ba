#pragma once

#include <QLineEdit>
#include <QPixmap>
#include <QRawFont>
#include <QStyleOptionFrame>
#include <QVarLengthArray>

#include <array>
#include <optional>

// A single-line text box that shows a number or a hex code. It behaves and looks as a standard
// one; while nobody edits, selects or drops into it, it draws its frame from a picture made once
// and its text from glyphs picked and measured once for its face, where the standard box would
// draw the frame's curves, lay the text out and measure it again on every paint.
class ReadOutBox : public QLineEdit {
public:
    explicit ReadOutBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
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
        QRect line;
        bool fits = true;  // no wider than the line
        QPointF baseline;
    };

    // What the frame was last drawn for.
    struct FrameKey {
        QSize size;
        QStyle::State state;
        qint64 palette = 0;
        QRgb behind = 0;
        int lineWidth = 0;
        int midLineWidth = 0;
        QStyleOptionFrame::FrameFeatures features;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        qreal ratio = 0;
        bool operator==(const FrameKey &) const = default;
    };

    std::optional<PlainLine> plainLine();
    void drawPlainLine(const PlainLine &plain);
    void drawFrame(QPainter &painter, const QStyleOptionFrame &panel);
    QColor behind() const;
    const Face &face();

    Face face_;
    bool faceKnown_ = false;
    FrameKey frameKey_;
    QPixmap frame_;
    bool dropping_ = false;
    // The line the standard box last drew its text on from the start, as the read-out draws it;
    // null while the standard box's own record of where its text stands may differ.
    QRect placedLine_;
    QString lastWideText_;  // the text of the last standard paint, if it was wider than its line
};
