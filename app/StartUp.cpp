#include "app/StartUp.h"

#include "app/FatalError.h"
#include "app/Quennix.h"

#include <QApplication>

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
    if (!window)
        return EXIT_FAILURE;
    window->showCentred();
    return application.exec();
}
