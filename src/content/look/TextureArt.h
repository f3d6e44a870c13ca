#pragma once
#include "content/level/LevelEnums.h"

#include <string>

namespace cr {

class PixelCanvas;

// The pictures of the level materials, painted in code and registered with SpriteArt under the
// texture names the palette uses: "SandRipples", "SnowDrift", "Rock", "WoodGrain", "Ballast",
// "Sleepers", "Paving", "Asphalt", "RedWhiteStripes", "MeadowGrass", the city's building fronts
// (CityArt), and "CarPanels" when nothing else has registered it. Each is near white where the
// material's own colour should show, since the renderer multiplies the picture by that colour;
// each spans one face of its model, so the fine repeats are painted in: the sleeper strip's 20
// ties along its length, the paving's 10 × 4 one-metre slabs of a platform piece.
class TextureArt {
public:
    // Registers every painter (replacing earlier ones of the same names), the themes' landscape
    // cards (ThemeDetailsArt) among them. Cheap; call it before a scene's pictures are first drawn.
    static void RegisterAll();

    static void PaintSandRipples(PixelCanvas& canvas);
    static void PaintSnowDrift(PixelCanvas& canvas);
    static void PaintRock(PixelCanvas& canvas);
    static void PaintWoodGrain(PixelCanvas& canvas);
    static void PaintBallast(PixelCanvas& canvas);
    static void PaintSleepers(PixelCanvas& canvas);
    static void PaintPaving(PixelCanvas& canvas);
    static void PaintAsphalt(PixelCanvas& canvas);
    static void PaintRedWhiteStripes(PixelCanvas& canvas);
    static void PaintMeadowGrass(PixelCanvas& canvas);
    static void PaintCarPanels(PixelCanvas& canvas);

    // The name of `theme`'s landscape card on the level-selection details panel: "ThemeDetails"
    // and the theme's name in level files ("ThemeDetailsDesert" … "ThemeDetailsCountryside").
    static std::string ThemeDetailsPictureOf(LevelTheme theme);

    // The picture of a station's name board panel, registered under the name it returns
    // ("NameBoard/" + the station's name): the name in capitals, a space before each inner
    // capital ("CactusStation" reads "CACTUS STATION"), dark blue on white, painted for a panel
    // `aspect` times as wide as it is high so that the letters are not stretched. Upside down in
    // the picture, as the panel's face shows its picture (its v runs down the panel).
    static std::string RegisterNameBoard(const std::string& stationName, float aspect);
    // The text a station's board shows.
    static std::string BoardText(const std::string& stationName);
    static void PaintLettering(PixelCanvas& canvas, const std::string& text, float aspect);
};

} // namespace cr
