#pragma once
#include "platform/render/Material.h"

#include <memory>

namespace cr {

class Palette;

// The extra materials the trains' and the road vehicles' models share (ExtraMaterials of one
// palette), named and coloured in this one place so that both always draw with the same objects.
struct RollingStockMaterials {
    std::shared_ptr<Material> glass;       // windows and windscreens
    std::shared_ptr<Material> soot;        // black steel: frames, bumpers, chimneys
    std::shared_ptr<Material> brightSteel; // polished steel: spokes, hubs, pan heads
    std::shared_ptr<Material> roof;        // grey roofs
    std::shared_ptr<Material> bufferRed;   // buffer beams
    std::shared_ptr<Material> coal;        // coal in bunkers and wagons

    static RollingStockMaterials Of(const std::shared_ptr<const Palette>& palette);
};

} // namespace cr
