#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace cr {

// What the font file check found: whether the rasteriser may be handed the file, and why not.
struct FontFileCheck {
    // The largest font file read at all, bytes: far above any interface face (DejaVu Sans is
    // under 1 MiB), far below what a machine cannot hold.
    static constexpr std::size_t kMaxFileBytes = 64u * 1024 * 1024;

    bool ok = false;
    std::string reason; // "table 'glyf' runs past the end of the file"
    int glyphCount = 0; // glyphs of the face (maxp); glyph indices at or above it are not used

    // Checks every byte range stb_truetype reads of the file's first face against the file and
    // its tables: the table directory; the tables it needs (cmap, head, hhea, hmtx, maxp, loca,
    // glyf) and their fields; the character map it picks; every glyph's outline (its points,
    // flags and coordinates, the parts of a composite glyph and their depth); the kerning of
    // 'kern' and 'GPOS'. Only TrueType outlines are taken. Reads nothing outside `data`.
    static FontFileCheck Check(const std::vector<unsigned char>& data);
};

} // namespace cr
