// The OpenGL renderer: draws what the scene's render components describe, once per frame in the
// Render phase. It needs a current GL 3.3 context for its whole life.
#pragma once

#include <memory>

namespace Brisela::Platform {
class Engine;
}

namespace Brisela::Platform::Gl {

class Renderer {
public:
    explicit Renderer(Engine& engine);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame into the current framebuffer (the Render system calls it).
    void Draw();

private:
    struct State;
    Engine& _engine;
    int _system = -1;
    std::unique_ptr<State> _state;
};

}  // namespace Brisela::Platform::Gl
