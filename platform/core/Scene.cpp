/*
 * Owns the root objects of a scene through unique pointers and lends plain pointers to callers,
 * who must not delete them.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

namespace Brisela::Platform {

Scene::Scene(std::string name) : _name(std::move(name)) {}

// Defined here because destroying the roots needs the complete GameObject type, which the header
// only declares.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (auto& root : _roots) roots.push_back(root.get());
    return roots;
}

GameObject* Scene::FindRoot(const std::string& name) const {
    for (auto& root : _roots)
        if (root->name() == name) return root.get();
    return nullptr;
}

void Scene::AddDetachedRoot(std::unique_ptr<GameObject> root) { _roots.push_back(std::move(root)); }

}  // namespace Brisela::Platform
