#pragma once

namespace cr {

class PixelCanvas;

// The pictures of the level materials, painted in code and registered with SpriteArt under the
// texture names the palette uses: "SandRipples", "SnowDrift", "Rock", "WoodGrain", "Ballast",
// "Sleepers", "Paving", "Asphalt", "RedWhiteStripes" (and "CarPanels" when nothing else has
// registered it). Each is near white where the material's own colour should show, since the
// renderer multiplies the picture by that colour; each spans one face of its model, so the
// fine repeats are painted in: the sleeper strip's 20 ties along its length, the paving's 10 × 4
// one-metre slabs of a platform piece.
class TextureArt {
public:
    // Registers every painter (replacing earlier ones of the same names). Cheap; call it before
    // a scene's pictures are first drawn.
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
    static void PaintCarPanels(PixelCanvas& canvas);
};

} // namespace cr
