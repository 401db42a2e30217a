// A scene: its root objects in scene order. The engine keeps the active scene and a second one
// for the objects that survive scene loads.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Brisela::Platform {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();

    const std::string& name() const { return _name; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(_roots.size()); }
    // The root object with this name, inactive ones included.
    GameObject* FindRoot(const std::string& name) const;
    // For a scene being built before it is loaded: no lifecycle runs.
    void AddDetachedRoot(std::unique_ptr<GameObject> root);

private:
    friend class Engine;
    friend class Transform;

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace Brisela::Platform
