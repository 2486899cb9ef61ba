/*
 * Decodes compiled-in XPM data; the icon, made through a QPixmap, needs the application object.
 */
#include "Icon.h"

#include <QPixmap>

namespace {
#include "quennix-icon.xpm"
}  // namespace

QImage quennixIconImage()
{
    return QImage(quennix_icon);
}

QIcon quennixIcon()
{
    return QIcon(QPixmap::fromImage(quennixIconImage()));
}
