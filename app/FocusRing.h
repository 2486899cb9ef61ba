#pragma once

#include <QColor>
#include <QFocusFrame>

// A ring round whichever control of its window has the keyboard focus, on the window's colour
// just outside the control, so that every control keeps its own look, focused or not. The
// standard frames change only a one-pixel outline, which is hard to see on the window's dark grey.
// Screen readers do not see it.
class FocusRing : public QFocusFrame {
    Q_OBJECT

public:
    // 5.9:1 against the window's (48, 48, 48), which the ring replaces where it shows.
    static constexpr QColor kColour{120, 180, 230};

    // Follows the focus among the controls of `window`, a child of which it becomes.
    explicit FocusRing(QWidget &window);

protected:
    void paintEvent(QPaintEvent *event) override;
};
