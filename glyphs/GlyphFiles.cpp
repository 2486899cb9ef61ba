/*
 * Builds picture file names; the scale suffix is left out only at scale 1.
 */
#include "GlyphFiles.h"

namespace glyphs {

std::string glyphFileName(int index, int scale)
{
    std::string name = std::to_string(index);
    if (scale != 1)
        name.append("@").append(std::to_string(scale)).append("x");
    return name.append(".gif");
}

}  // namespace glyphs
