#include "platform/ui/draw/FontFace.h"
#include "platform/ui/draw/GlyphAtlas.h"
#include "platform/ui/draw/TextLayout.h"
#include "platform/ui/draw/Utf8.h"
#include "support/RunCabRide.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    EXPECT_NE(error.find("not a TrueType font: " + notAFont), std::string::npos) << error;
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
