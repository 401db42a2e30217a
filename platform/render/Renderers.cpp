/*
 * Gives a mesh renderer one material per entry in its colour list, created on first request, and
 * lists the serialized fields of both renderers.
 */
#include "platform/render/Renderers.h"

namespace Brisela::Platform {

// Rebuilds only when the counts differ: a colour edited in place does not reach an existing
// material, and a rebuild destroys the materials handed out before.
const std::vector<std::unique_ptr<Material>>& MeshRenderer::materials() {
    if (_materials.size() != colors.size()) {
        _materials.clear();
        for (const glm::vec4& c : colors) {
            auto m = std::make_unique<Material>();
            m->set_name(name());
            m->color = c;
            _materials.push_back(std::move(m));
        }
    }
    return _materials;
}

Material* MeshRenderer::material(size_t index) {
    auto& all = materials();
    return index < all.size() ? all[index].get() : nullptr;
}

void MeshRenderer::Reflect(FieldList& f) {
    f.Field("mesh", mesh);
    f.Field("colors", colors);
}

void SpriteRenderer::Reflect(FieldList& f) {
    f.Field("sprite", sprite);
    f.Field("color", color);
    f.Field("size", size);
}

}  // namespace Brisela::Platform
