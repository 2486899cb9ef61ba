#include "Module1.h"

namespace Module1 {

qint16 lastCellIndex = 0;

}  // namespace Module1
