#pragma once

#include "RuntimeError.h"

#include <QtGlobal>

#include <limits>

// 16-bit arithmetic that detects overflow instead of wrapping.
inline qint16 checkedAdd(qint16 a, qint16 b)
{
    const int sum = int(a) + int(b);
    if (sum < std::numeric_limits<qint16>::min() || sum > std::numeric_limits<qint16>::max())
        throw RuntimeError(QStringLiteral("Overflow"));
    return qint16(sum);
}
