#include "content/look/ExtraMaterials.h"

#include "content/look/Palette.h"

#include <map>
#include <vector>

namespace cr {
namespace {

struct Extras {
    std::weak_ptr<const Palette> palette; // the owner: its extras go once it expires
    std::map<std::string, std::shared_ptr<Material>> byName;
};

// Keyed by the palette's address; the weak handle tells a live palette from a new one made at the
// address of one that is gone.
std::map<const Palette*, Extras>& Registry() {
    static std::map<const Palette*, Extras> registry;
    return registry;
}

void ForgetExpired() {
    auto& registry = Registry();
    for (auto it = registry.begin(); it != registry.end();) {
        it = it->second.palette.expired() ? registry.erase(it) : std::next(it);
    }
}

} // namespace

std::shared_ptr<Material> ExtraMaterials::Get(const std::shared_ptr<const Palette>& palette, const std::string& name,
                                              const Color& color, bool emissive) {
    auto& registry = Registry();
    auto found = registry.find(palette.get());
    if (found == registry.end() || found->second.palette.expired()) {
        ForgetExpired();
        Extras fresh;
        fresh.palette = palette;
        found = registry.insert_or_assign(palette.get(), std::move(fresh)).first;
    }
    std::shared_ptr<Material>& material = found->second.byName[name];
    if (!material) {
        material = std::make_shared<Material>();
        material->name = name;
        material->color = color;
        material->emissive = emissive;
        if (emissive) {
            material->emissionColor = color;
        }
    }
    return material;
}

std::size_t ExtraMaterials::paletteCount() { return Registry().size(); }

} // namespace cr
