#include "content/level/LevelEnums.h"
#include "content/look/InterfaceArt.h"
#include "content/look/TextureArt.h"
#include "platform/render/PixelCanvas.h"
#include "platform/render/SpriteArt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace cr::test {
namespace {

// The mean colour of the card's pixels in the box [x0, x1) × [y0, y1), given in shares of its size.
Color MeanOf(const PixelCanvas& card, float x0, float y0, float x1, float y1) {
    Color sum{0, 0, 0, 0};
    int count = 0;
    for (int y = static_cast<int>(y0 * static_cast<float>(card.height()));
         y < static_cast<int>(y1 * static_cast<float>(card.height())); ++y) {
        for (int x = static_cast<int>(x0 * static_cast<float>(card.width()));
             x < static_cast<int>(x1 * static_cast<float>(card.width())); ++x) {
            const Color c = card.At(x, y);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
            ++count;
        }
    }
    const float n = static_cast<float>(std::max(count, 1));
    return {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
}

float Difference(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// Every theme's card has a name of its own; the cards painted here are registered, opaque, show a
// bluish sky over the theme's own ground, and differ from each other at a glance.
TEST(ThemeDetailsArtTest, EachThemeHasItsOwnCardOfItsOwnLandscape) {
    std::set<std::string> names;
    for (LevelTheme theme : kAllThemes) {
        const std::string name = TextureArt::ThemeDetailsPictureOf(theme);
        EXPECT_EQ(name, "ThemeDetails" + std::string(EnumName(theme)));
        names.insert(name);
    }
    EXPECT_EQ(names.size(), std::size(kAllThemes));
    EXPECT_EQ(TextureArt::ThemeDetailsPictureOf(LevelTheme::Countryside), "ThemeDetailsCountryside");

    SpriteArt::Clear();
    TextureArt::RegisterAll();
    InterfaceArt::RegisterAll(); // the night island's and the city's cards are painted there
    for (LevelTheme theme : kAllThemes) {
        EXPECT_TRUE(SpriteArt::Has(TextureArt::ThemeDetailsPictureOf(theme))) << EnumName(theme);
    }
    struct Case {
        LevelTheme theme;
        // What the ground beside the line (the card's lower left) is like.
        bool (*groundLooksRight)(const Color&);
    };
    const std::vector<Case> painted = {
        {LevelTheme::Desert, [](const Color& c) { return c.r > c.g && c.g > c.b && c.r > 0.6f; }}, // warm sand
        {LevelTheme::Snow, [](const Color& c) { return c.b > c.r && c.r > 0.6f; }}, // snow among pines: bright and cold
        {LevelTheme::Countryside, [](const Color& c) { return c.g > c.r && c.g > c.b; }}, // green-ish fields
    };
    std::vector<Color> wholes;
    for (const Case& c : painted) {
        const std::string name = TextureArt::ThemeDetailsPictureOf(c.theme);
        SCOPED_TRACE(name);
        ASSERT_TRUE(SpriteArt::Has(name));
        const PixelCanvas card = SpriteArt::Paint(name, 320, 180);
        EXPECT_GT(MeanOf(card, 0, 0, 1, 1).a, 0.999f) << "opaque all over";
        const Color sky = MeanOf(card, 0.0f, 0.0f, 0.5f, 0.1f);
        EXPECT_GT(sky.b, sky.r) << "a bluish sky above";
        const Color ground = MeanOf(card, 0.0f, 0.75f, 0.25f, 1.0f);
        EXPECT_TRUE(c.groundLooksRight(ground)) << ground.r << " " << ground.g << " " << ground.b;
        wholes.push_back(MeanOf(card, 0, 0, 1, 1));
        EXPECT_GT(Difference(ground, sky), 0.2f) << "sky and ground differ";
    }
    for (std::size_t i = 0; i < wholes.size(); ++i) {
        for (std::size_t j = i + 1; j < wholes.size(); ++j) {
            EXPECT_GT(Difference(wholes[i], wholes[j]), 0.1f) << i << " and " << j << " look alike";
        }
    }
}

} // namespace
} // namespace cr::test
