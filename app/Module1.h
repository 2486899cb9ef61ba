#pragma once

#include <QtGlobal>

namespace Module1 {

// The highest preview-cell index: 0 until the window has loaded, 399 from then on.
extern qint16 lastCellIndex;

}  // namespace Module1
