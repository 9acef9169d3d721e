#include "engine/core/application.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/gl/resources.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/quality.hpp"
#include "support/engine_test.hpp"
#include "support/picture.hpp"

namespace kb {
namespace {

MeshPtr copyOf(const MeshPtr& mesh, bool keepsVertices) {
    Mesh copy = *mesh;
    copy.keepsVertices = keepsVertices;
    return makeMesh(std::move(copy));
}

/// Two maps, each a camera before its own meshes: the town's keep their vertices but for one that lives only on the
/// card, as a town's merged blocks and road tiles do.
class CardCopies : public EngineTest {
protected:
    CardCopies() {
        Screen::setSize({160, 100});
        environment() = {};
        renderQuality() = {};
        const auto map = [](std::vector<MeshPtr> meshes) {
            return [meshes](Scene& scene) {
                scene.add("Camera", {0, 0, -10}).add<Camera>().background = Background::Color;
                for (const MeshPtr& mesh : meshes)
                    scene.add("Shape").add<MeshRenderer>(mesh, Material::unlit(Color::hex(0xE5484D)));
            };
        };
        SceneManager::define("Town", map({townProp, townTile}));
        SceneManager::define("Park", map({parkProp}));
    }

    void drive(std::string_view map, int frames) {
        SceneManager::load(map);
        draw(frames);
    }
    void draw(int frames) {
        for (int i = 0; i < frames; ++i) {
            runFrames();
            picture = takePicture();
        }
    }

    MeshPtr townProp = copyOf(cubeMesh(), true);
    MeshPtr townTile = copyOf(cubeMesh(), false);
    MeshPtr parkProp = copyOf(cubeMesh(), true);
    Image picture;
};

// Once the park has been drawn for a while, the card lets go of the town's props, which keep their vertices here, and
// sends them again when the town is back; the town's tile, which lives only on the card, stays there.
TEST_F(CardCopies, AMapLetsGoOfTheLastMapsMeshesThatItDoesntDraw) {
    drive("Town", 5);
    ASSERT_TRUE(townProp->gpu.value && townTile->gpu.value);

    drive("Park", 30);
    EXPECT_TRUE(townProp->gpu.value) << "let go before the park was settled";
    draw(70);
    EXPECT_FALSE(townProp->gpu.value);
    EXPECT_TRUE(townTile->gpu.value);
    EXPECT_TRUE(parkProp->gpu.value);

    drive("Town", 3);
    EXPECT_TRUE(townProp->gpu.value);
    const Pixel middle = picture.at(80, 50);
    EXPECT_GT(middle.r, 200);
    EXPECT_LT(middle.g, 120);
}

/// What the card holds of the mesh's indices, in bytes.
GLint indexBytesOnCard(const Mesh& mesh) {
    GLint bytes = 0;
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.gpu.value->indices);
    glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    return bytes;
}

// In software a pass draws the triangles that it keeps of a mesh from its own stream, so the mesh's indices go to the
// card only once it is drawn whole, as what covers the edge filter's viewport is in every frame.
TEST_F(CardCopies, InSoftwareOnlyAMeshDrawnWholeHasItsIndicesOnTheCard) {
    drive("Town", 3);
    const Mesh& covering = *gl::coveringFor({0, 0, 160, 100}).mesh;
    ASSERT_TRUE(townTile->gpu.value && covering.gpu.value);
    EXPECT_EQ(indexBytesOnCard(*townTile), 0);
    EXPECT_EQ(indexBytesOnCard(covering), 3 * sizeof(std::uint32_t));

    gl::drawMesh(*townProp, 0);
    EXPECT_EQ(indexBytesOnCard(*townProp), 36 * sizeof(std::uint32_t));
    draw(1);
    EXPECT_GT(picture.at(80, 50).r, 200) << "drawn from what the pass kept, as before";
}

} // namespace
} // namespace kb
