#pragma once

// The preview grid and the palette on a bare window of the main window's size and background,
// as the main window starts them (every cell blank, the fallback image hidden), with the
// buttons bound to their handlers as the main window binds them.
#include "Controls.h"
#include "GlyphPalette.h"
#include "Pixels.h"
#include "PreviewGrid.h"

#include <QPointer>

#include <memory>

namespace support {

class GridWindow : public QWidget {
public:
    GridWindow()
    {
        QPalette background = palette();
        background.setColor(QPalette::Window, kBackground);
        setPalette(background);
        setAutoFillBackground(true);
        resize(1202, 762);
        cmdClear = PreviewGrid::createClearButton(this);
        cmdTest = PreviewGrid::createTestButton(this);
        vec = glyphpalette::create(this);
        Image1 = PreviewGrid::createCells(this);
        grid = new PreviewGrid(*Image1, *cmdClear, *cmdTest, lastCellIndex, this);
    }

    // The handlers go before the controls they serve, as in the main window.
    ~GridWindow() override { delete grid; }

    void load()
    {
        grid->blankCells(lastCellIndex);
        glyphpalette::hideFallbackImage(*vec);
    }

    // As the main window's from its loading on.
    qint16 lastCellIndex = PreviewGrid::kCellCount - 1;
    QPushButton *cmdClear;
    QPushButton *cmdTest;
    ImageCellArray *vec;
    ImageCellArray *Image1;
    QPointer<PreviewGrid> grid;  // a test may delete it first
};

// Created, loaded and shown, and active so that keys reach it.
template <typename Window>
std::unique_ptr<Window> startWindow()
{
    auto window = std::make_unique<Window>();
    window->load();
    window->show();
    showActive(*window);
    return window;
}

}  // namespace support
