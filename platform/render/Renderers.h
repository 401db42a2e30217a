// What the renderer draws: procedural meshes with their materials, and sprites.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace Brisela::Platform {

// A procedural mesh by name ("Cube", "Sphere", "TileBody", ...) drawn with one material per
// sub-mesh. The materials are this renderer's own, made from `colors` at creation.
class MeshRenderer : public Component {
    MT_TYPE(MeshRenderer, Component)

public:
    std::string mesh = "Cube";
    std::vector<glm::vec4> colors{{1, 1, 1, 1}};  // the authored colour of each material

    // The renderer's materials, made on first use from `colors`.
    const std::vector<std::unique_ptr<Material>>& materials();
    Material* material(size_t index = 0);

    void Reflect(FieldList& fields) override;

private:
    std::vector<std::unique_ptr<Material>> _materials;
};

class SpriteRenderer : public Component {
    MT_TYPE(SpriteRenderer, Component)

public:
    Ref<Sprite> sprite;
    glm::vec4 color{1, 1, 1, 1};
    glm::vec2 size{1, 1};  // world units

    void Reflect(FieldList& fields) override;
};

}  // namespace Brisela::Platform
