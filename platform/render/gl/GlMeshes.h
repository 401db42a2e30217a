// Procedural meshes by name: positions and normals in parts, each part coloured by one of the
// renderer's materials or by a fixed colour (eyes), so no mesh file is needed.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Brisela::Platform::Gl {

struct MeshPart {
    int first = 0;         // first vertex
    int count = 0;         // vertex count (triangles)
    int material = 0;      // material index, or -1 for fixedColor
    glm::vec4 fixedColor{1, 1, 1, 1};
};

struct MeshData {
    std::vector<float> vertices;  // x y z nx ny nz per vertex
    std::vector<MeshPart> parts;
};

// The mesh for `name`; unknown names give a unit cube.
MeshData BuildMesh(const std::string& name);

}  // namespace Brisela::Platform::Gl
