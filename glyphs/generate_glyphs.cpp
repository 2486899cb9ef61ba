// Build-time tool: writes the glyph pictures 0.gif .. 80.gif into the folder it is given, and
// beside them the same pictures drawn at two and three times the size, 0@2x.gif .. 80@3x.gif.
#include "GlyphAsset.h"
#include "GlyphFiles.h"
#include "GlyphTable.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: quennix-glyphs OUTDIR\n";
        return 2;
    }
    try {
        const std::filesystem::path outDir = argv[1];
        std::filesystem::create_directories(outDir);
        for (int scale = 1; scale <= glyphs::kLargestScale; ++scale) {
            for (int index = 0; index < glyphs::kGlyphCount; ++index) {
                const std::vector<std::uint8_t> bytes = glyphs::glyphGif(index, scale);
                const std::filesystem::path file = outDir / glyphs::glyphFileName(index, scale);
                std::ofstream out(file, std::ios::binary | std::ios::trunc);
                out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
                if (!out.flush())
                    throw std::runtime_error("cannot write " + file.string());
            }
        }
    } catch (const std::exception &e) {
        std::cerr << "quennix-glyphs: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
