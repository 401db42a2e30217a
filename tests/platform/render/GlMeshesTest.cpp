// The procedural meshes: each name the content uses gives triangles with the expected parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/render/gl/GlMeshes.h"

namespace Brisela::Platform::Gl {
namespace {

// Builds meshes by name and checks the raw vertex floats and the part ranges that slice them. A
// vertex is six floats, with height at offset 1 and the normal's y at offset 4, while a part's
// first and count are in vertices. Those strides must stay in step with the layout BuildMesh
// writes.
TEST(GlMeshes, EveryContentNameGivesTriangles) {
    std::vector<std::string> names{"Cube", "TileBody", "Sphere", "Arrow"};
    for (int i = 0; i < 12; ++i) names.push_back("Monster" + std::to_string(i));
    for (const auto& name : names) {
        MeshData mesh = BuildMesh(name);
        ASSERT_FALSE(mesh.parts.empty()) << name;
        // Three vertices of six floats make 18 floats per triangle.
        EXPECT_EQ(mesh.vertices.size() % 18, 0u) << name << ": whole triangles";
        for (const MeshPart& part : mesh.parts) {
            EXPECT_GT(part.count, 0) << name;
            EXPECT_LE((part.first + part.count) * 6, static_cast<int>(mesh.vertices.size()));
        }
    }
}

TEST(GlMeshes, TileBodyTopFaceUsesTheSecondMaterial) {
    MeshData mesh = BuildMesh("TileBody");
    ASSERT_EQ(mesh.parts.size(), 2u);
    const MeshPart& top = mesh.parts[1];
    EXPECT_EQ(top.material, 1);
    for (int v = top.first; v < top.first + top.count; ++v) {
        // A body 0.6 high and centred on the origin has its top at 0.3.
        EXPECT_FLOAT_EQ(mesh.vertices[v * 6 + 1], 0.3f) << "on the top of a 0.6 high body";
        EXPECT_FLOAT_EQ(mesh.vertices[v * 6 + 4], 1.0f) << "normal up";
    }
    EXPECT_EQ(mesh.parts[0].material, 0);
}

TEST(GlMeshes, MonstersHaveFixedColourEyesAndStandOnTheOrigin) {
    for (int i = 0; i < 12; ++i) {
        MeshData mesh = BuildMesh("Monster" + std::to_string(i));
        int fixed = 0;
        // The comparison adds 1 for each part whose material is -1, the mark of a fixed colour.
        for (const MeshPart& part : mesh.parts) fixed += part.material == -1;
        EXPECT_GE(fixed, 4) << "two eyes with pupils, Monster" << i;
        float low = 1e9f;
        for (size_t v = 0; v < mesh.vertices.size(); v += 6)
            low = std::min(low, mesh.vertices[v + 1]);
        EXPECT_NEAR(low, 0.0f, 0.02f) << "Monster" << i;
    }
}

TEST(GlMeshes, UnknownNameIsAUnitCube) {
    MeshData mesh = BuildMesh("NoSuchMesh");
    ASSERT_EQ(mesh.parts.size(), 1u);
    // Six faces of two triangles give 36 vertices.
    EXPECT_EQ(mesh.parts[0].count, 36);
}

}  // namespace
}  // namespace Brisela::Platform::Gl
