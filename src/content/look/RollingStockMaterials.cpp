/*
 * Fills the shared set by asking ExtraMaterials for each material by name and colour, all against
 * the one palette given.
 */
#include "content/look/RollingStockMaterials.h"

#include "content/look/ExtraMaterials.h"

namespace cr {

RollingStockMaterials RollingStockMaterials::Of(const std::shared_ptr<const Palette>& palette) {
    RollingStockMaterials materials;
    // The fourth colour component is 1 in all of these, so even the glass is specified as an
    // opaque dark blue.
    materials.glass = ExtraMaterials::Get(palette, "Window glass", {0.10f, 0.15f, 0.22f, 1});
    materials.soot = ExtraMaterials::Get(palette, "Soot black", {0.08f, 0.08f, 0.09f, 1});
    materials.brightSteel = ExtraMaterials::Get(palette, "Bright steel", {0.72f, 0.73f, 0.76f, 1});
    materials.roof = ExtraMaterials::Get(palette, "Roof grey", {0.46f, 0.47f, 0.50f, 1});
    materials.bufferRed = ExtraMaterials::Get(palette, "Buffer beam red", {0.72f, 0.10f, 0.08f, 1});
    materials.coal = ExtraMaterials::Get(palette, "Coal", {0.04f, 0.04f, 0.045f, 1});
    return materials;
}

} // namespace cr
