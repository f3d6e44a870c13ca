#pragma once

namespace cr {

class PixelCanvas;

// The city's pictures, painted in code and registered with SpriteArt.
//
// Building fronts, near white where the material's own colour should show (the renderer
// multiplies the picture by it): "FacadeBrick", "FacadeOffice" and "FacadeGlass". Each spans
// one face of a building section three storeys high, with kWindowColumns windows across, so a
// building is a stack of sections and its windows keep their size whatever its height.
//
// "ThemeDetailsCity": the level-selection details card of the city levels, a small landscape
// picture of the city at a glance (blocks of flats and towers under a hazy sky, a train on a
// brick viaduct under its wires, a street below).
class CityArt {
public:
    static constexpr int kStoreysPerSection = 3;
    static constexpr int kWindowColumns = 4;

    // Registers the facade painters (a level's textures; called by TextureArt::RegisterAll).
    static void RegisterTextures();
    // Registers the details card (interface art; called by InterfaceArt::RegisterAll).
    static void RegisterDetails();

    static void PaintFacadeBrick(PixelCanvas& canvas);
    static void PaintFacadeOffice(PixelCanvas& canvas);
    static void PaintFacadeGlass(PixelCanvas& canvas);
    static void PaintDetailsCard(PixelCanvas& canvas);
};

} // namespace cr
