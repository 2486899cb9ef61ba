/*
 * Loads the window, shows it and runs the event loop, and works out the size that fits a screen.
 */
#include "StartUp.h"

#include "ErrorGuard.h"
#include "Quennix.h"

#include <QApplication>

#include <algorithm>
#include <cstdlib>

std::unique_ptr<Quennix> createLoadedWindow()
{
    auto window = std::make_unique<Quennix>();
    window->Form_Load();
    return window;
}

int runQuennix(QApplication &application)
{
    std::unique_ptr<Quennix> window;
    guarded([&] { window = createLoadedWindow(); })();
    // Still null if creating or loading threw, as the assignment was then never reached.
    if (!window)
        return EXIT_FAILURE;
    window->showCentred();
    return application.exec();
}

QSize windowSizeFor(QSize layout, QSize room, QSize scrollBars)
{
    // For example, layout 1202 x 762, room 1300 x 700 and bars of 16 give 1218 x 700.
    QSize size = layout.boundedTo(room);
    if (size.height() < layout.height())
        size.setWidth(std::min(layout.width() + scrollBars.width(), room.width()));
    else if (size.width() < layout.width())
        size.setHeight(std::min(layout.height() + scrollBars.height(), room.height()));
    return size;
}
