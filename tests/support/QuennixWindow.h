#pragma once

// Starts the real window for a test and reads what it shows.
#include "Controls.h"
#include "Pixels.h"
#include "Quennix.h"
#include "StartUp.h"

#include <memory>

namespace support {

// Created, loaded and shown as at start-up, and active so that keys reach it.
inline std::unique_ptr<Quennix> startQuennix()
{
    auto window = createLoadedWindow();
    window->showCentred();
    showActive(*window);
    return window;
}

}  // namespace support
