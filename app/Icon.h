#pragma once

#include <QIcon>
#include <QImage>

// The wheelchair pictogram, 64 x 64, black on transparent.
QImage quennixIconImage();
QIcon quennixIcon();
