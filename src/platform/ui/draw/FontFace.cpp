/*
 * Finds the interface font on disk, loads it, and measures and draws its glyphs through
 * stb_truetype. LocateInterfaceFont chooses the regular and bold paths; FontFace::Load reads one
 * file, has FontFileCheck examine the bytes before stb_truetype parses them, and returns a face,
 * or null with an error text. The remaining methods work from the loaded info_ and turn the font's
 * own units into pixels through Scale.
 */
#include "platform/ui/draw/FontFace.h"

#include "platform/ui/draw/FontFileCheck.h"

// Debian's libstb carries the compiled stb_truetype, so only its declarations are included here.
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace cr {
namespace {

bool IsReadableFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // Opening alone proves too little: an empty file opens well, and peek() then reports its end.
    return file.good() && file.peek() != std::ifstream::traits_type::eof();
}

// Where Debian and other systems keep DejaVu Sans, most likely first.
std::vector<std::string> FontFolders() {
    std::vector<std::string> folders = {
        "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
        "/usr/share/fonts/truetype",        "/usr/local/share/fonts",
    };
    // HOME may be unset or empty; an empty one would yield folders directly under the root.
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.push_back(std::string(home) + "/.local/share/fonts");
        folders.push_back(std::string(home) + "/.fonts");
    }
    return folders;
}

// "…/Name.ttf" → "…/Name-Bold.ttf".
std::string BoldBeside(const std::string& regular) {
    std::size_t dot = regular.rfind('.');
    std::size_t slash = regular.rfind('/');
    // A dot before the last slash belongs to a folder, not to an extension: "/fonts.d/Name"
    // becomes "/fonts.d/Name-Bold".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return regular + "-Bold";
    }
    return regular.substr(0, dot) + "-Bold" + regular.substr(dot);
}

const char* const kFontHelp = "install the package fonts-dejavu-core, or set interface.font";

} // namespace

FontFace::FontFace() : info_(std::make_unique<stbtt_fontinfo>()) {
}
// Defined where stbtt_fontinfo is a complete type, which std::unique_ptr needs in order to delete
// it.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Load(const std::string& path, std::string& error, bool* damaged) {
    std::ifstream file(path, std::ios::binary);
    // A file that does not open leaves `damaged` untouched, while every later refusal sets it to
    // true. It is never set to false here, so the caller must initialise it.
    if (!file) {
        error = "interface font not found: " + path + " (" + kFontHelp + ")";
        return nullptr;
    }
    auto refuse = [&](const std::string& reason) {
        error = "interface font " + path + ": " + reason + " (" + kFontHelp + ")";
        if (damaged) {
            *damaged = true;
        }
        return nullptr;
    };
    std::unique_ptr<FontFace> face(new FontFace());
    face->path_ = path;
    // The size first: a file over the cap is not read at all.
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    // tellg() gives -1 on failure, which must be caught before the cast to an unsigned size.
    if (size < 0 || !file) {
        return refuse("cannot be read");
    }
    if (static_cast<std::uint64_t>(size) > FontFileCheck::kMaxFileBytes) {
        return refuse("the file is larger than " + std::to_string(FontFileCheck::kMaxFileBytes / (1024 * 1024)) +
                      " MiB");
    }
    face->data_.resize(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(face->data_.data()), static_cast<std::streamsize>(size));
    // A short read is refused, since the rest of the buffer would be zeros and not font data.
    if (file.gcount() != size) {
        return refuse("cannot be read");
    }
    const FontFileCheck check = FontFileCheck::Check(face->data_);
    if (!check.ok) {
        return refuse(check.reason);
    }
    face->glyphCount_ = check.glyphCount;
    const int offset = stbtt_GetFontOffsetForIndex(face->data_.data(), 0);
    // stb_truetype keeps a pointer into data_ instead of copying it, so the buffer must neither be
    // resized nor freed while info_ is in use.
    if (offset < 0 || !stbtt_InitFont(face->info_.get(), face->data_.data(), offset)) {
        return refuse("not a TrueType font");
    }
    return face;
}

float FontFace::Scale(float pixels) const {
    // `pixels` is the size of the em square, not the height from ascent to descent. With 2048
    // units per em, 16 pixels give 1/128, so an advance of 1024 units is 8 pixels.
    return stbtt_ScaleForMappingEmToPixels(info_.get(), pixels);
}

int FontFace::GlyphIndex(char32_t codePoint) const {
    const int glyph = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codePoint));
    // An index outside the checked glyph count falls back to glyph 0, the font's missing-glyph
    // shape.
    return glyph >= 0 && glyph < glyphCount_ ? glyph : 0;
}

FontFace::LineMetrics FontFace::Metrics(float pixels) const {
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &lineGap);
    const float scale = Scale(pixels);
    // Fonts store the descent as negative below the baseline; it is returned as a positive
    // distance, so -512 at scale 1/128 becomes 4.
    return {ascent * scale, -descent * scale, lineGap * scale};
}

float FontFace::Advance(int glyph, float pixels) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), glyph, &advance, &bearing);
    return advance * Scale(pixels);
}

float FontFace::Kerning(int left, int right, float pixels) const {
    return stbtt_GetGlyphKernAdvance(info_.get(), left, right) * Scale(pixels);
}

FontFace::GlyphBitmap FontFace::Rasterise(int glyph, float pixels) const {
    GlyphBitmap bitmap;
    const float scale = Scale(pixels);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(info_.get(), glyph, scale, scale, &x0, &y0, &x1, &y1);
    bitmap.width = std::max(0, x1 - x0);
    bitmap.height = std::max(0, y1 - y0);
    // A glyph's box comes from the file: one far larger than its em square is drawn as nothing
    // rather than allocated.
    const float largest = 16 * std::max(pixels, 1.0f);
    // At 16 pixels the limit is 256 a side; sizes below 1 use a limit of 16.
    if (bitmap.width > largest || bitmap.height > largest) {
        bitmap.width = 0;
        bitmap.height = 0;
    }
    bitmap.left = x0;
    // A box starting at y0 = -12 has its top edge 12 pixels above the baseline.
    bitmap.top = -y0; // stb's boxes are y down from the baseline
    if (bitmap.width > 0 && bitmap.height > 0) {
        // The cast makes the product a size_t, not an int. Rows are packed, which is why the width
        // is also passed as the stride below.
        bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);
        stbtt_MakeGlyphBitmap(info_.get(), bitmap.coverage.data(), bitmap.width, bitmap.height, bitmap.width, scale,
                              scale, glyph);
    }
    return bitmap;
}

bool LocateInterfaceFont(const std::string& configured, InterfaceFontFiles& files, std::string& error) {
    // Cleared first, so a failed search leaves no paths from an earlier call.
    files = {};
    if (!configured.empty()) {
        // A configured font that cannot be read is an error; the system folders are not tried in
        // its place.
        if (!IsReadableFile(configured)) {
            error = "interface font not found: " + configured + " (" + kFontHelp + ")";
            return false;
        }
        files.regular = configured;
        std::string bold = BoldBeside(configured);
        // The bold file is optional: the call succeeds with or without it.
        files.bold = IsReadableFile(bold) ? bold : "";
        return true;
    }
    for (const std::string& folder : FontFolders()) {
        std::string regular = folder + "/DejaVuSans.ttf";
        if (IsReadableFile(regular)) {
            files.regular = regular;
            // Bold is sought only beside the regular file just found, so the two faces come from
            // one folder.
            std::string bold = folder + "/DejaVuSans-Bold.ttf";
            files.bold = IsReadableFile(bold) ? bold : "";
            return true;
        }
    }
    // Every folder has been tried by now; the message names the first as an example.
    error = "interface font not found: " + FontFolders().front() + "/DejaVuSans.ttf (" + kFontHelp + ")";
    return false;
}

} // namespace cr
