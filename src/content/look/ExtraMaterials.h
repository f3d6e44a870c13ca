#pragma once
#include "platform/core/Color.h"
#include "platform/render/Material.h"

#include <memory>
#include <string>

namespace cr {

class Palette;

// Materials that models need beyond their scene's palette (window glass, soot, solar cells,
// clothes), made once per palette and shared by every renderer of that scene that asks for the
// same name. A palette's extras live as long as the palette does; asking after a new palette
// forgets the extras of palettes that are gone.
class ExtraMaterials {
public:
    // The extra material `name` of `palette`: made on the first request with `color` (and glowing
    // in it when `emissive`), the same object on every later request of that name, whatever
    // colour is passed then.
    static std::shared_ptr<Material> Get(const std::shared_ptr<const Palette>& palette, const std::string& name,
                                         const Color& color, bool emissive = false);

    // How many palettes have extras now (for tests of the clean-up).
    static std::size_t paletteCount();
};

} // namespace cr
