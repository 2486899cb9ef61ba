#include "app/StartUp.h"

#include "app/FatalError.h"
#include "app/Quennix.h"

#include <QApplication>

#include <cstdlib>
#include <memory>

int runQuennix(QApplication &application)
{
    std::unique_ptr<Quennix> window;
    bool loaded = false;
    guarded([&] {
        window = std::make_unique<Quennix>();
        window->Form_Load();
        loaded = true;
    })();
    if (!loaded)
        return EXIT_FAILURE;
    window->showCentred();
    return application.exec();
}
