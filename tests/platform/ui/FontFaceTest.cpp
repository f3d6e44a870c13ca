#include "platform/ui/draw/FontFace.h"
#include "platform/ui/draw/GlyphAtlas.h"
#include "platform/ui/draw/TextLayout.h"
#include "platform/ui/draw/Utf8.h"
#include "support/RunCabRide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

namespace cr::test {
namespace {

TEST(FontFaceTest, Utf8DecodesTheGameTextsAndMarksBrokenBytes) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    const std::vector<Case> cases = {
        {"x2!", U"x2!"},
        {"\xC3\x97"
         "2",
         U"\u00D72"},                                          // "×2"
        {"\xE2\x80\x94\xF0\x9F\x9A\x82", U"\u2014\U0001F682"}, // three and four bytes
        {"a\xC3", U"a\uFFFD"},                                 // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                         // overlong "/"
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},               // a surrogate
        {"\xFF"
         "b",
         U"\uFFFDb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.text;
    }
}

// The font is found in the usual folders; a named file that is missing or not a font is an
// error naming the file and the package.
TEST(FontFaceTest, LocatesDejaVuSansAndNamesWhatIsMissing) {
    InterfaceFontFiles files;
    std::string error;
    ASSERT_TRUE(LocateInterfaceFont("", files, error)) << error;
    EXPECT_NE(files.regular.find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_NE(files.bold.find("DejaVuSans-Bold.ttf"), std::string::npos);
    ASSERT_TRUE(FontFace::Load(files.regular, error)) << error;

    EXPECT_FALSE(LocateInterfaceFont("/no/such/Font.ttf", files, error));
    EXPECT_NE(error.find("interface font not found: /no/such/Font.ttf"), std::string::npos) << error;
    EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;

    TempDir dir;
    const std::string notAFont = dir.Write("Broken.ttf", "this is not a font");
    ASSERT_TRUE(LocateInterfaceFont(notAFont, files, error));
    EXPECT_EQ(files.bold, "");
    error.clear();
    EXPECT_FALSE(FontFace::Load(notAFont, error));
    EXPECT_NE(error.find("interface font " + notAFont + ": not a TrueType font"), std::string::npos) << error;
}

// The interface's own face, DejaVu Sans, as bytes, with ways to damage it the way a broken
// download or a bad disk would.
class DamagedFont {
public:
    DamagedFont() {
        InterfaceFontFiles files;
        std::string error;
        if (LocateInterfaceFont("", files, error)) {
            std::ifstream file(files.regular, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
    }
    // Where the table `tag` lies in the file (its offset field is 8 bytes into its record).
    std::size_t Record(const char* tag) const {
        const std::size_t tables = U16(4);
        for (std::size_t i = 0; i < tables; ++i) {
            if (bytes.compare(12 + 16 * i, 4, tag) == 0) {
                return 12 + 16 * i;
            }
        }
        ADD_FAILURE() << "DejaVu Sans has no table " << tag;
        return 0;
    }
    std::size_t Table(const char* tag) const { return U32(Record(tag) + 8); }
    std::uint32_t U16(std::size_t at) const {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]) << 8 |
                                          static_cast<unsigned char>(bytes[at + 1]));
    }
    std::uint32_t U32(std::size_t at) const { return U16(at) << 16 | U16(at + 2); }
    void Put16(std::size_t at, std::uint32_t value) {
        bytes[at] = static_cast<char>(value >> 8);
        bytes[at + 1] = static_cast<char>(value);
    }
    void Put32(std::size_t at, std::uint32_t value) {
        Put16(at, value >> 16);
        Put16(at + 2, value & 0xFFFF);
    }

    std::string bytes;
};

// A damaged font is refused before the rasteriser sees it, naming the file and what is wrong;
// the face as it ships passes.
TEST(FontFaceTest, ADamagedFontIsRefusedNamingTheFileAndTheFault) {
    const DamagedFont shipped;
    ASSERT_GT(shipped.bytes.size(), 100000u);
    TempDir dir;
    std::string error;
    bool damaged = false;
    ASSERT_TRUE(FontFace::Load(dir.Write("Sound.ttf", shipped.bytes), error, &damaged)) << error;
    EXPECT_FALSE(damaged);
    // So do the other faces beside it, each made a little differently.
    InterfaceFontFiles files;
    ASSERT_TRUE(LocateInterfaceFont("", files, error));
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(files.regular).parent_path())) {
        if (entry.path().extension() == ".ttf") {
            EXPECT_TRUE(FontFace::Load(entry.path().string(), error)) << error;
        }
    }

    struct Case {
        const char* name;
        std::function<void(DamagedFont&)> damage;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"cut in half", [](DamagedFont& f) { f.bytes.resize(f.bytes.size() / 2); }, "runs past the end of the file"},
        {"cut in its directory", [](DamagedFont& f) { f.bytes.resize(100); }, "the table directory runs past"},
        {"glyf moved away", [](DamagedFont& f) { f.Put32(f.Record("glyf") + 8, 0x7FFFFF00); },
         "table 'glyf' runs past the end of the file"},
        {"character map moved away",
         [](DamagedFont& f) {
             const std::size_t cmap = f.Table("cmap");
             for (std::size_t i = 0; i < f.U16(cmap + 2); ++i) {
                 f.Put32(cmap + 8 + 8 * i, 0x00FFFFFF);
             }
         },
         "the character map runs past the end of its table"},
        {"no em square", [](DamagedFont& f) { f.Put16(f.Table("head") + 18, 0); }, "em square of 0 units"},
        {"glyph outside glyf", [](DamagedFont& f) { f.Put16(f.Table("loca") + 2 * 40, 0xFFFF); },
         "lies outside table 'glyf'"},
        {"no widths", [](DamagedFont& f) { f.Put16(f.Table("hhea") + 34, 0); }, "no glyph widths"},
        {"more glyphs than measured", [](DamagedFont& f) { f.Put16(f.Table("maxp") + 4, 0xFFFF); },
         "table 'hmtx' runs past the end of its table"},
        {"kerning lookup moved away", [](DamagedFont& f) { f.Put16(f.Table("GPOS") + 8, 0xFFF0); },
         "runs past the end of its table"},
        {"collection pointing outside",
         [](DamagedFont& f) { f.bytes = "ttcf" + std::string(8, '\0') + "\xff\xff\xff\0"; },
         "the collection's header runs past the end of the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DamagedFont font = shipped;
        c.damage(font);
        const std::string path = dir.Write("Damaged.ttf", font.bytes);
        damaged = false;
        error.clear();
        EXPECT_FALSE(FontFace::Load(path, error, &damaged));
        EXPECT_TRUE(damaged);
        EXPECT_EQ(error.rfind("interface font " + path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Fields of the tables the rasteriser reads, overwritten at random: each face is refused, or
// measures and draws every printable character without harm.
TEST(FontFaceTest, AFontWithRandomDamageIsRefusedOrDrawsSafely) {
    const DamagedFont shipped;
    ASSERT_GT(shipped.bytes.size(), 100000u);
    const char* const tables[] = {"cmap", "head", "hhea", "hmtx", "maxp", "loca", "glyf", "kern", "GPOS"};
    TempDir dir;
    std::mt19937 random(17);
    int refused = 0;
    int drawn = 0;
    for (int round = 0; round < 60; ++round) {
        DamagedFont font = shipped;
        const char* tag = tables[random() % std::size(tables)];
        const std::size_t table = font.Table(tag);
        const std::size_t length = font.U32(font.Record(tag) + 12);
        for (int field = 0; field < 3; ++field) {
            font.Put16(table + 2 * (random() % std::min<std::size_t>(length / 2, 1024)), random() & 0xFFFF);
        }
        const std::string path = dir.Write("Random.ttf", font.bytes);
        std::string error;
        std::unique_ptr<FontFace> face = FontFace::Load(path, error);
        if (!face) {
            ++refused;
            EXPECT_NE(error.find(path), std::string::npos) << error;
            continue;
        }
        ++drawn;
        int previous = 0;
        for (char32_t c = U' '; c <= U'~'; ++c) {
            const int glyph = face->GlyphIndex(c);
            const FontFace::GlyphBitmap bitmap = face->Rasterise(glyph, 24);
            ASSERT_EQ(bitmap.coverage.size(), static_cast<std::size_t>(bitmap.width) * bitmap.height) << tag;
            EXPECT_TRUE(std::isfinite(face->Advance(glyph, 24) + face->Kerning(previous, glyph, 24))) << tag;
            previous = glyph;
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(drawn, 0);
}

class FontFaceLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        InterfaceFontFiles files;
        std::string error;
        ASSERT_TRUE(LocateInterfaceFont("", files, error)) << error;
        face_ = FontFace::Load(files.regular, error);
        ASSERT_TRUE(face_) << error;
        atlas_ = std::make_unique<GlyphAtlas>(*face_, 20);
    }
    // The rectangle around every glyph of a block.
    static std::pair<Vector2, Vector2> Bounds(const TextBlock& block) {
        Vector2 min{1e9f, 1e9f};
        Vector2 max{-1e9f, -1e9f};
        for (const PlacedGlyph& glyph : block.glyphs) {
            min = glm::min(min, glyph.min);
            max = glm::max(max, glyph.max);
        }
        return {min, max};
    }
    std::unique_ptr<FontFace> face_;
    std::unique_ptr<GlyphAtlas> atlas_;
};

// Each of the nine alignments puts the line against the sides it names (within a few pixels of
// the glyphs' own bearings) or centres it.
TEST_F(FontFaceLayoutTest, AlignmentsPlaceTheBlockInTheBox) {
    const Vector2 box{300, 100};
    for (int a = 0; a < 9; ++a) {
        SCOPED_TRACE("alignment " + std::to_string(a));
        TextBlock block = LayoutText(*atlas_, "Station 3", box, static_cast<TextAlignment>(a));
        ASSERT_EQ(block.lineCount, 1);
        ASSERT_EQ(block.glyphs.size(), 8u); // the space has no picture
        auto [min, max] = Bounds(block);
        const int column = a % 3;
        const int row = a / 3;
        const float centreX = (min.x + max.x) / 2;
        const float centreY = (min.y + max.y) / 2;
        if (column == 0) {
            EXPECT_NEAR(min.x, 0, 3);
        }
        if (column == 1) {
            EXPECT_NEAR(centreX, box.x / 2, 3);
        }
        if (column == 2) {
            EXPECT_NEAR(max.x, box.x, 3);
        }
        if (row == 0) {
            EXPECT_NEAR(max.y, box.y, 6);
        }
        if (row == 1) {
            EXPECT_NEAR(centreY, box.y / 2, 6);
        }
        if (row == 2) {
            EXPECT_NEAR(min.y, 0, 6);
        }
        for (const PlacedGlyph& glyph : block.glyphs) {
            EXPECT_EQ(glyph.min.x, std::round(glyph.min.x)) << "glyphs sit on whole pixels";
            EXPECT_EQ(glyph.max.x - glyph.min.x, static_cast<float>(glyph.width));
        }
    }
}

// Long prompts wrap at spaces within the box's width, "\n" starts a new line, lines go down the
// box, and a word wider than the box is broken rather than run past its edge.
TEST_F(FontFaceLayoutTest, WrapsAtSpacesWithinTheWidth) {
    struct Case {
        std::string text;
        float width;
        int lines;
    };
    const std::vector<Case> cases = {
        {"Slow down before the station!", 1000, 1},
        {"Slow down before the station!", 120, 3},
        {"Slow down\nbefore the station!", 1000, 2},
        {"Locomotive", 40, 4}, // "Loc", "omo", "tiv", "e" at 20 pixels
        {"", 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
        TextBlock block = LayoutText(*atlas_, c.text, {c.width, 200}, TextAlignment::UpperLeft);
        EXPECT_EQ(block.lineCount, c.lines);
        if (!block.glyphs.empty()) {
            auto [min, max] = Bounds(block);
            EXPECT_LE(max.x, c.width + 2);
            EXPECT_GE(min.x, -2);
        }
        EXPECT_LE(block.size.x, c.width + 1);
    }
    // Lines run down the box: the last glyph sits lower than the first.
    TextBlock block = LayoutText(*atlas_, "one two three", {60, 200}, TextAlignment::UpperLeft);
    ASSERT_GE(block.lineCount, 2);
    EXPECT_LT(block.glyphs.back().max.y, block.glyphs.front().min.y);
}

// The face has the game's characters; the atlas bakes each once and, when full, drops what does
// not fit for that frame and starts empty at the next.
TEST_F(FontFaceLayoutTest, AtlasBakesOnceAndRecoversWhenFull) {
    EXPECT_NE(face_->GlyphIndex(U'\u00D7'), 0) << "×";
    const GlyphAtlas::Glyph& times = atlas_->Get(U'\u00D7');
    EXPECT_TRUE(times.baked);
    const int x = times.x;
    const int y = times.y;
    atlas_->MarkUploaded();
    atlas_->Get(U'\u00D7');
    EXPECT_FALSE(atlas_->dirty()) << "baked once";
    // A new glyph changes only the rows it lies on, and its coverage is there.
    const GlyphAtlas::Glyph& w = atlas_->Get(U'W');
    ASSERT_TRUE(w.baked);
    EXPECT_EQ(atlas_->dirtyTop(), w.y);
    EXPECT_EQ(atlas_->dirtyBottom(), w.y + w.height);
    int covered = 0;
    for (int row = w.y; row < w.y + w.height; ++row) {
        for (int column = w.x; column < w.x + w.width; ++column) {
            covered += atlas_->coverage()[static_cast<std::size_t>(row) * atlas_->size() + column] > 128;
        }
    }
    EXPECT_GT(covered, w.width * w.height / 8) << "W's strokes are in the picture";

    GlyphAtlas big(*face_, 200);
    char32_t dropped = 0;
    for (char32_t c = U'A'; c <= U'z' && !dropped; ++c) {
        if (!big.Get(c).baked) {
            dropped = c;
        }
    }
    ASSERT_NE(dropped, 0u) << "a 200-pixel alphabet overflows the atlas";
    EXPECT_FALSE(big.Get(dropped).baked) << "not within the same frame";
    big.BeginFrame();
    EXPECT_TRUE(big.Get(dropped).baked) << "the next frame starts empty";
    EXPECT_EQ(x, atlas_->Get(U'\u00D7').x);
    EXPECT_EQ(y, atlas_->Get(U'\u00D7').y);
}

} // namespace
} // namespace cr::test
