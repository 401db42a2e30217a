// Draw order: opaque meshes, then blended sprites, lines and world-space canvases with depth
// test, then overlay canvases by sorting order without depth.
#include "platform/render/gl/GlRenderer.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unordered_map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "platform/anim/LineRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteFile.h"
#include "platform/render/gl/GlCommon.h"
#include "platform/render/gl/GlFont.h"
#include "platform/render/gl/GlMeshes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace Brisela::Platform::Gl {
namespace {

// Normals have their own matrix, because uMvp would skew them under uneven scale and projection.
const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat3 uNormalMat;
out vec3 vNormal;
void main() {
    vNormal = uNormalMat * aNormal;
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";
// Brightness runs from 0.5 facing away from the light to 1 facing it; a dot product of 0.6 gives
// 0.8. Interpolation shortens normals, hence the normalize.
const char* kMeshFs = R"(#version 330 core
precision mediump float;
in vec3 vNormal;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 l = normalize(vec3(0.35, 0.85, -0.4));
    float light = 0.5 + 0.5 * max(dot(n, l), 0.0);
    fragColor = vec4(uColor.rgb * light, uColor.a);
}
)";
// Colour travels with each vertex instead of in a uniform, so quads of different tints can share
// one draw call.
const char* kQuadVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";
// The font atlas has one channel, which arrives in red; with uAlphaOnly it becomes the opacity of
// white, so vColor alone sets the letter's colour.
const char* kQuadFs = R"(#version 330 core
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uAlphaOnly;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    if (uAlphaOnly == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = t * vColor;
}
)";

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "monster-tiles: shader: %s\n", log);
    }
    return shader;
}

GLuint Program(const char* vs, const char* fs) {
    GLuint program = glCreateProgram();
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go when the program does.
    glDeleteShader(v);
    glDeleteShader(f);
    return program;
}

struct GpuMesh {
    GLuint vao = 0, vbo = 0;
    std::vector<MeshPart> parts;
};

struct QuadVertex {
    glm::vec3 pos;
    glm::vec2 uv;
    glm::vec4 color;
};

// Visits active objects of both scenes in hierarchy order.
void Walk(GameObject* object, const std::function<bool(GameObject*)>& visit) {
    // An inactive object, or a visit that returns false, cuts off the whole subtree. Parents come
    // before children, so a canvas paints children over them.
    if (!object->activeSelf() || !visit(object)) return;
    for (auto& child : object->children()) Walk(child.get(), visit);
}

}  // namespace

// GL objects, caches and the one pending batch of quads. batchTexture, batchAlphaOnly and batchMvp
// describe the vertices waiting in batch, so they may change only after a Flush or when it is
// empty; Use keeps that rule.
struct Renderer::State {
    GLuint meshProgram = 0, quadProgram = 0;
    GLuint quadVao = 0, quadVbo = 0;
    // white is one opaque white texel that lets plain colours go through the textured shader.
    // fontTexture stays 0 when no font was loaded.
    GLuint white = 0, fontTexture = 0;
    Font font;
    std::unordered_map<std::string, GpuMesh> meshes;
    std::unordered_map<const Sprite*, GLuint> textures;
    std::vector<QuadVertex> batch;
    GLuint batchTexture = 0;
    bool batchAlphaOnly = false;
    glm::mat4 batchMvp{1};

    GLuint Texture(const unsigned char* pixels, int w, int h, bool single) {
        GLuint t;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        // Rows are packed without padding; the default alignment of 4 would misread a one-channel
        // image whose width is not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, w, h, 0,
                     single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The minifying filter reads mipmaps, and without the full set the texture counts as
        // incomplete and does not sample its image.
        glGenerateMipmap(GL_TEXTURE_2D);
        return t;
    }

    // Uploads on first use. This may bind a new texture in the middle of a batch, which does no
    // harm because Flush binds its own before drawing.
    GLuint SpriteTexture(const Sprite* sprite) {
        if (!sprite) return white;
        auto it = textures.find(sprite);
        if (it != textures.end()) return it->second;
        int w = 0, h = 0;
        std::vector<unsigned char> pixels = LoadSpritePixels(*sprite, w, h);
        GLuint t = pixels.empty() ? white : Texture(pixels.data(), w, h, false);
        // A failed load is stored as white too, so the file is not tried again every frame.
        textures.emplace(sprite, t);
        return t;
    }

    // Builds and uploads a shape once per name. The returned reference stays valid as the map
    // grows, since unordered_map does not move its elements.
    GpuMesh& Mesh(const std::string& name) {
        auto it = meshes.find(name);
        if (it != meshes.end()) return it->second;
        MeshData data = BuildMesh(name);
        GpuMesh mesh;
        mesh.parts = data.parts;
        glGenVertexArrays(1, &mesh.vao);
        glGenBuffers(1, &mesh.vbo);
        // The vertex array records the buffer bound when each attribute pointer is set, so both
        // binds must come first.
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<void*>(3 * sizeof(float)));
        return meshes.emplace(name, mesh).first->second;
    }

    // Draws the pending quads with the settings Use stored. The settings remain, so more quads may
    // follow under them.
    void Flush() {
        if (batch.empty()) return;
        glUseProgram(quadProgram);
        glUniformMatrix4fv(glGetUniformLocation(quadProgram, "uMvp"), 1, GL_FALSE,
                           glm::value_ptr(batchMvp));
        glUniform1i(glGetUniformLocation(quadProgram, "uAlphaOnly"), batchAlphaOnly ? 1 : 0);
        glUniform1i(glGetUniformLocation(quadProgram, "uTex"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, batchTexture);
        glBindVertexArray(quadVao);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(QuadVertex)),
                     batch.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
        batch.clear();
    }

    // Call before adding quads. A changed setting first draws what is waiting under the old one,
    // which also preserves paint order: two images with one sprite and then a text in the same
    // canvas take two draws.
    void Use(GLuint texture, bool alphaOnly, const glm::mat4& mvp) {
        if (texture != batchTexture || alphaOnly != batchAlphaOnly || mvp != batchMvp) Flush();
        batchTexture = texture;
        batchAlphaOnly = alphaOnly;
        batchMvp = mvp;
    }

    // Four corners a b c d (counter-clockwise from the uv-min corner), one colour.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 uvMin,
              glm::vec2 uvMax, glm::vec4 color) {
        QuadVertex va{a, uvMin, color}, vb{b, {uvMax.x, uvMin.y}, color};
        QuadVertex vc{c, uvMax, color}, vd{d, {uvMin.x, uvMax.y}, color};
        batch.insert(batch.end(), {va, vb, vc, va, vc, vd});
    }
    void Rect(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color) {
        Quad({min, 0}, {max.x, min.y, 0}, {max, 0}, {min.x, max.y, 0}, uvMin, uvMax, color);
    }
};

// Needs a current GL context. Draw is registered last, when the programs, buffers and textures it
// uses exist.
Renderer::Renderer(Engine& engine) : _engine(engine), _state(std::make_unique<State>()) {
    State& s = *_state;
    s.meshProgram = Program(kMeshVs, kMeshFs);
    s.quadProgram = Program(kQuadVs, kQuadFs);
    glGenVertexArrays(1, &s.quadVao);
    glGenBuffers(1, &s.quadVbo);
    glBindVertexArray(s.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.quadVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    const unsigned char white[4] = {255, 255, 255, 255};
    s.white = s.Texture(white, 1, 1, false);
    if (s.font.Load())
        s.fontTexture = s.Texture(s.font.atlas().data(), Font::kAtlasSize, Font::kAtlasSize, true);
    _system = _engine.AddSystem(FramePhase::Render, [this] { Draw(); });
}

Renderer::~Renderer() {
    // The callback holds this, so it must go before the state it reads.
    _engine.RemoveSystem(_system);
    State& s = *_state;
    for (auto& [name, mesh] : s.meshes) {
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteVertexArrays(1, &mesh.vao);
    }
    // Sprites that failed to load share white, which is deleted once after the loop.
    for (auto& [sprite, texture] : s.textures)
        if (texture != s.white) glDeleteTextures(1, &texture);
    glDeleteTextures(1, &s.white);
    if (s.fontTexture) glDeleteTextures(1, &s.fontTexture);
    glDeleteBuffers(1, &s.quadVbo);
    glDeleteVertexArrays(1, &s.quadVao);
    glDeleteProgram(s.meshProgram);
    glDeleteProgram(s.quadProgram);
}

namespace {

glm::vec4 Tint(glm::vec4 c, float alpha) { return {c.x, c.y, c.z, c.w * alpha}; }

}  // namespace

void Renderer::Draw() {
    State& s = *_state;
    int width = Screen::width(), height = Screen::height();
    glViewport(0, 0, width, height);
    Camera* camera = Camera::main();
    glm::vec4 bg = camera ? camera->backgroundColor : glm::vec4(0, 0, 0, 1);
    glClearColor(bg.x, bg.y, bg.z, 1);
    // The depth mask also governs glClear, so the depth buffer would keep old values with writes
    // off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Both sides of every triangle are drawn, so neither the winding in the mesh builder nor a
    // mirrored scale can hide faces.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factor to keep the target opaque: 0.5 over 1 gives 0.5 + 0.5 = 1, where
    // the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    std::vector<MeshRenderer*> meshes;
    std::vector<SpriteRenderer*> sprites;
    std::vector<LineRenderer*> lines;
    std::vector<Canvas*> worldCanvases, overlays;
    auto collect = [&](GameObject* o) {
        for (auto& c : o->components()) {
            if (!c->enabled()) continue;
            if (auto* m = dynamic_cast<MeshRenderer*>(c.get())) meshes.push_back(m);
            else if (auto* sr = dynamic_cast<SpriteRenderer*>(c.get())) sprites.push_back(sr);
            else if (auto* l = dynamic_cast<LineRenderer*>(c.get())) lines.push_back(l);
            else if (auto* cv = dynamic_cast<Canvas*>(c.get()))
                (cv->renderMode == Canvas::RenderMode::WorldSpace ? worldCanvases : overlays)
                    .push_back(cv);
        }
        return true;
    };
    for (Scene* scene : {&_engine.activeScene(), &_engine.persistentScene()})
        for (GameObject* root : scene->GetRootGameObjects()) Walk(root, collect);

    auto byOrder = [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; };
    std::stable_sort(worldCanvases.begin(), worldCanvases.end(), byOrder);
    std::stable_sort(overlays.begin(), overlays.end(), byOrder);

    // One canvas's widgets in hierarchy order; nested canvases draw in their own pass.
    auto drawCanvas = [&](Canvas* canvas, const glm::mat4& toClip) {
        Walk(canvas->gameObject(), [&](GameObject* o) {
            // Stops the walk at a nested canvas, its children included; the outer canvas itself
            // must pass, or nothing would draw.
            if (o != canvas->gameObject() && o->GetComponent<Canvas>()) return false;
            CanvasRect r = UiLayoutRect(o);
            auto* shadow = o->GetComponent<Shadow>();
            if (shadow && !shadow->enabled()) shadow = nullptr;
            if (auto* image = o->GetComponent<Image>(); image && image->enabled()) {
                float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
                // Cuts rect and texture alike, so the image is cropped from the right, not
                // squeezed: fill 0.25 of a 200 unit width shows 50 units and u from 0 to 0.25.
                glm::vec2 max{r.min.x + r.size().x * fill, r.max.y};
                s.Use(s.SpriteTexture(image->sprite.get()), false, toClip);
                if (shadow && image->color.w > 0)
                    s.Rect(r.min + shadow->effectDistance, max + shadow->effectDistance,
                           {0, 1}, {fill, 0}, Tint(shadow->effectColor, image->color.w));
                if (image->color.w > 0 && fill > 0)
                    s.Rect(r.min, max, {0, 1}, {fill, 0}, image->color);
            }
            if (auto* text = o->GetComponent<Text>();
                text && text->enabled() && s.fontTexture && !text->text.empty()) {
                s.Use(s.fontTexture, true, toClip);
                auto glyphs = s.font.Layout(text->text, static_cast<float>(text->fontSize), r,
                                            text->alignment);
                // All shadows go in before the first letter, so no shadow falls on a neighbouring
                // letter.
                if (shadow)
                    for (auto& g : glyphs)
                        s.Rect(g.min + shadow->effectDistance, g.max + shadow->effectDistance,
                               g.uvMin, g.uvMax, Tint(shadow->effectColor, text->color.w));
                for (auto& g : glyphs) s.Rect(g.min, g.max, g.uvMin, g.uvMax, text->color);
            }
            return true;
        });
        // Later passes change depth state, and the last canvas has no later Use to draw it.
        s.Flush();
    };

    if (camera) {
        glm::mat4 viewProj = camera->projectionMatrix() * camera->viewMatrix();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glUseProgram(s.meshProgram);
        GLint mvpAt = glGetUniformLocation(s.meshProgram, "uMvp");
        GLint normalAt = glGetUniformLocation(s.meshProgram, "uNormalMat");
        GLint colorAt = glGetUniformLocation(s.meshProgram, "uColor");
        for (MeshRenderer* m : meshes) {
            glm::mat4 model = m->transform()->localToWorldMatrix();
            glm::mat3 linear(model);
            // A collapsed transform has no inverse for the normals. Uniform scales under about
            // 0.0001 fall below this limit.
            if (std::abs(glm::determinant(linear)) < 1e-12f) continue;
            // Keeps normals perpendicular under uneven scale: with x doubled, (1, 1, 0) becomes
            // (0.5, 1, 0), at right angles to the stretched edge (2, -1, 0).
            glm::mat3 normalMat = glm::transpose(glm::inverse(linear));
            glm::mat4 mvp = viewProj * model;
            GpuMesh& mesh = s.Mesh(m->mesh);
            const auto& materials = m->materials();
            glUniformMatrix4fv(mvpAt, 1, GL_FALSE, glm::value_ptr(mvp));
            glUniformMatrix3fv(normalAt, 1, GL_FALSE, glm::value_ptr(normalMat));
            glBindVertexArray(mesh.vao);
            for (const MeshPart& part : mesh.parts) {
                glm::vec4 color = part.fixedColor;
                if (part.material >= 0 && !materials.empty()) {
                    // Parts beyond the last material reuse it: a TileBody with one colour paints
                    // its top, which asks for material 1, with material 0.
                    size_t i = std::min<size_t>(part.material, materials.size() - 1);
                    color = materials[i]->color;
                }
                glUniform4fv(colorAt, 1, glm::value_ptr(color));
                glDrawArrays(GL_TRIANGLES, part.first, part.count);
            }
        }

        // Blended quads test depth but do not write it, so meshes hide them while among themselves
        // the later one paints over.
        glDepthMask(GL_FALSE);
        for (SpriteRenderer* sr : sprites) {
            glm::mat4 mvp = viewProj * sr->transform()->localToWorldMatrix();
            s.Use(s.SpriteTexture(sr->sprite.get()), false, mvp);
            glm::vec2 h = sr->size * 0.5f;
            // v runs from 1 at the bottom to 0 at the top because pixels are uploaded top row
            // first.
            s.Rect(-h, h, {0, 1}, {1, 0}, sr->color);
        }
        s.Flush();

        glm::vec3 eye = camera->transform()->position();
        // Points are already in world space, so every line shares this one batch.
        s.Use(s.white, false, viewProj);
        for (LineRenderer* l : lines) {
            int n = l->positionCount();
            // With fewer than two points the loop does not run, so n - 1 is never zero below.
            for (int i = 0; i + 1 < n; ++i) {
                glm::vec3 a = l->WorldPosition(i), b = l->WorldPosition(i + 1);
                // Width is blended by point index, not by length: three points from 0.4 to 0.2
                // give 0.4, 0.3 and 0.2.
                float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
                float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
                float w0 = l->startWidth + (l->endWidth - l->startWidth) * t0;
                float w1 = l->startWidth + (l->endWidth - l->startWidth) * t1;
                // Perpendicular to both the segment and the view from a, so the ribbon turns its
                // face to the camera. It is zero for repeated points or a segment aimed at the
                // eye, which are skipped.
                glm::vec3 side = glm::cross(b - a, eye - a);
                if (glm::length(side) < 1e-6f) continue;
                side = glm::normalize(side) * 0.5f;
                s.Quad(a - side * w0, b - side * w1, b + side * w1, a + side * w0, {0, 0},
                       {1, 1}, l->color);
            }
        }
        s.Flush();

        for (Canvas* canvas : worldCanvases)
            drawCanvas(canvas, viewProj * canvas->transform()->localToWorldMatrix());
    }

    glDisable(GL_DEPTH_TEST);
    glm::mat4 ortho = glm::ortho(0.0f, static_cast<float>(width), 0.0f,
                                 static_cast<float>(height), -1.0f, 1.0f);
    for (Canvas* canvas : overlays) {
        // Turns canvas units into pixels from the bottom left corner: at k = 2, the point (100,
        // 50) lands on pixel (200, 100).
        float k = canvas->scaleFactor();
        drawCanvas(canvas, glm::scale(ortho, glm::vec3(k, k, 1)));
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace Brisela::Platform::Gl
