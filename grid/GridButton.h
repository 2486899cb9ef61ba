#pragma once

#include <QPushButton>

// A push button that Return and Enter press when it has the focus, as Space does, as on any desktop.
class GridButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
