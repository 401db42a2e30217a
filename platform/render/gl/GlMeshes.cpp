// Procedural meshes: boxes, ellipsoids and cones assembled into the game's named shapes.
#include "platform/render/gl/GlMeshes.h"

#include <cmath>
#include <cstdlib>

#include <glm/geometric.hpp>

namespace Brisela::Platform::Gl {
namespace {

constexpr float kPi = 3.14159265358979f;

// Appends triangles to a MeshData it does not own. Each run of vertices must sit between Begin and
// End, and parts cannot nest, because End closes the part pushed last.
class Builder {
public:
    explicit Builder(MeshData& data) : _data(data) {}

    void Begin(int material, glm::vec4 fixed = {1, 1, 1, 1}) {
        _data.parts.push_back({Count(), 0, material, fixed});
    }
    // The vertices added since Begin make up the part: one begun at vertex 30 and ended at 36 gets
    // a count of 6.
    void End() { _data.parts.back().count = Count() - _data.parts.back().first; }

    void Vertex(glm::vec3 p, glm::vec3 n) {
        _data.vertices.insert(_data.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    // The corners must go round the quad in order, as the two triangles share the diagonal from a
    // to c.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
        Vertex(a, n); Vertex(b, n); Vertex(c, n);
        Vertex(a, n); Vertex(c, n); Vertex(d, n);
    }

    // An axis-aligned box; the top (+Y) face may use another material.
    void Box(glm::vec3 c, glm::vec3 size, int material, int topMaterial = -2,
             glm::vec4 fixed = {1, 1, 1, 1}) {
        glm::vec3 h = size * 0.5f;
        auto p = [&](float x, float y, float z) {
            return c + glm::vec3(x * h.x, y * h.y, z * h.z);
        };
        Begin(material, fixed);
        Quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), {0, 0, 1});
        Quad(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), {0, 0, -1});
        Quad(p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), {1, 0, 0});
        Quad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), {-1, 0, 0});
        Quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), {0, -1, 0});
        // -2 means the top shares the side material, as -1 already stands for the fixed colour. A
        // separate top splits the 36 vertices into parts of 30 and 6.
        if (topMaterial == -2) {
            Quad(p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1), {0, 1, 0});
            End();
        } else {
            End();
            Begin(topMaterial, fixed);
            Quad(p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1), {0, 1, 0});
            End();
        }
    }

    void Ellipsoid(glm::vec3 c, glm::vec3 r, int material, glm::vec4 fixed = {1, 1, 1, 1}) {
        const int stacks = 12, slices = 18;
        auto at = [&](int i, int j, glm::vec3& n) {
            float th = kPi * static_cast<float>(i) / stacks;
            float ph = 2 * kPi * static_cast<float>(j) / slices;
            glm::vec3 u(std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph));
            // Dividing by the radii keeps the normal at right angles to a stretched surface, where
            // u alone would fit just a sphere. No radius may be zero.
            n = glm::normalize(u / r);
            return c + u * r;
        };
        Begin(material, fixed);
        for (int i = 0; i < stacks; ++i)
            for (int j = 0; j < slices; ++j) {
                glm::vec3 n0, n1, n2, n3;
                glm::vec3 a = at(i, j, n0), b = at(i + 1, j, n1), d = at(i + 1, j + 1, n2),
                          e = at(i, j + 1, n3);
                // At each pole two corners of the quad meet, so one of the two triangles there has
                // next to no area.
                Vertex(a, n0); Vertex(b, n1); Vertex(d, n2);
                Vertex(a, n0); Vertex(d, n2); Vertex(e, n3);
            }
        End();
    }

    // A cone from a base circle (normal `axis`) to its tip.
    void Cone(glm::vec3 base, glm::vec3 axis, float radius, float height, int material,
              glm::vec4 fixed = {1, 1, 1, 1}) {
        const int slices = 16;
        glm::vec3 a = glm::normalize(axis);
        // The helper direction must not be parallel to the axis, or the cross product vanishes and
        // cannot be normalized; an upright cone therefore uses x.
        glm::vec3 t = std::abs(a.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        glm::vec3 u = glm::normalize(glm::cross(a, t)), v = glm::cross(a, u);
        glm::vec3 tip = base + a * height;
        Begin(material, fixed);
        for (int j = 0; j < slices; ++j) {
            float p0 = 2 * kPi * static_cast<float>(j) / slices;
            float p1 = 2 * kPi * static_cast<float>(j + 1) / slices;
            glm::vec3 d0 = u * std::cos(p0) + v * std::sin(p0);
            glm::vec3 d1 = u * std::cos(p1) + v * std::sin(p1);
            // Leans the normal towards the tip to match the slope: for radius 1 and height 2 it is
            // (2, 1) outward and up, at right angles to the side (-1, 2).
            glm::vec3 n0 = glm::normalize(d0 * height + a * radius);
            glm::vec3 n1 = glm::normalize(d1 * height + a * radius);
            Vertex(base + d0 * radius, n0); Vertex(base + d1 * radius, n1);
            Vertex(tip, glm::normalize(n0 + n1));
            Vertex(base, -a); Vertex(base + d1 * radius, -a); Vertex(base + d0 * radius, -a);
        }
        End();
    }

private:
    int Count() const { return static_cast<int>(_data.vertices.size() / 6); }
    MeshData& _data;
};

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kBlack{0.05f, 0.05f, 0.08f, 1};
const glm::vec4 kHorn{0.95f, 0.9f, 0.75f, 1};

// A small creature facing +Z, standing on the origin, about 1.2 units tall.
void Monster(Builder& b, int n) {
    // The number picks a body by n % 3 and a feature by (n / 3) % 4, so figures repeat after 12.
    // Monster 7 has body 1, the box, and feature 2, the ears.
    int shape = n % 3;
    // Height near which the head features attach; front is how far ahead of eyeCentre the eyes
    // sit. Both must follow the body's size if that changes.
    float top = 1.0f;
    glm::vec3 eyeCentre;
    float front;
    if (shape == 0) {
        b.Ellipsoid({0, 0.55f, 0}, glm::vec3(0.45f), 0);
        eyeCentre = {0, 0.68f, 0};
        front = 0.38f;
    } else if (shape == 1) {
        b.Box({0, 0.55f, 0}, {0.75f, 0.8f, 0.65f}, 0);
        eyeCentre = {0, 0.7f, 0};
        front = 0.33f;
        top = 0.95f;
    } else {
        b.Ellipsoid({0, 0.45f, 0}, {0.38f, 0.35f, 0.36f}, 0);
        b.Ellipsoid({0, 0.9f, 0}, glm::vec3(0.27f), 0);
        eyeCentre = {0, 0.93f, 0};
        front = 0.22f;
        top = 1.15f;
    }
    // Feet give every figure a base.
    for (float x : {-0.2f, 0.2f}) b.Ellipsoid({x, 0.07f, 0.05f}, {0.13f, 0.08f, 0.17f}, 0);
    for (float x : {-0.13f, 0.13f}) {
        glm::vec3 eye = eyeCentre + glm::vec3(x, 0, front);
        b.Ellipsoid(eye, glm::vec3(0.1f), -1, kWhite);
        // The pupil reaches 0.07 + 0.05 = 0.12 in front of the eye's centre, just past the white's
        // 0.1, or it would be hidden inside.
        b.Ellipsoid(eye + glm::vec3(0, 0, 0.07f), glm::vec3(0.05f), -1, kBlack);
    }
    switch ((n / 3) % 4) {
    case 1:  // horns
        for (float x : {-0.2f, 0.2f})
            b.Cone({x, top - 0.08f, 0}, {x, 1, 0}, 0.07f, 0.3f, -1, kHorn);
        break;
    case 2:  // round ears
        for (float x : {-0.27f, 0.27f}) b.Ellipsoid({x, top - 0.02f, 0}, glm::vec3(0.12f), 0);
        break;
    case 3:  // a crest
        b.Cone({0, top - 0.08f, 0}, {0, 1, 0.2f}, 0.1f, 0.35f, 0);
        break;
    default:  // arms
        for (float x : {-1.f, 1.f})
            b.Ellipsoid({x * (front + 0.15f), 0.45f, 0.05f}, {0.08f, 0.18f, 0.08f}, 0);
        break;
    }
}

}  // namespace

MeshData BuildMesh(const std::string& name) {
    MeshData data;
    Builder b(data);
    if (name == "TileBody") {
        b.Box({0, 0, 0}, {0.9f, 0.6f, 1.3f}, 0, 1);
    } else if (name == "Sphere") {
        b.Ellipsoid({0, 0, 0}, glm::vec3(0.5f), 0);
    } else if (name == "Arrow") {
        // Flat on the ground, pointing along +Z.
        b.Box({0, 0, -0.4f}, {0.35f, 0.2f, 1.6f}, 0);
        // The shaft runs from z -1.2 to 0.4, so the head starts at its end and the tip reaches
        // 1.3.
        b.Cone({0, 0, 0.4f}, {0, 0, 1}, 0.55f, 0.9f, 0);
    } else if (name.rfind("Monster", 0) == 0 && name.size() > 7) {
        // atoi gives 0 when no digits follow, so such a name draws figure 0; the bare word Monster
        // fails the length test and falls through to the cube.
        Monster(b, std::atoi(name.c_str() + 7));
    } else {
        b.Box({0, 0, 0}, {1, 1, 1}, 0);
    }
    return data;
}

}  // namespace Brisela::Platform::Gl
