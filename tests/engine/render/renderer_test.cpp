#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/flat_renderer.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/view.hpp"
#include "support/engine_test.hpp"
#include "support/picture.hpp"

#include <algorithm>
#include <ranges>
#include <set>

namespace kb {
namespace {

class Rendering : public EngineTest {
protected:
    static MeshRenderer& addCube(Object& object) { return object.add<MeshRenderer>(cubeMesh(), Material::lit()); }

    /// What a system drawn as billows and one with a material of its own send, with that many squares each.
    DrawQueue billowsAndSparks(int billows, int sparks, const View& view = {}) {
        auto& smoke = thing.add<ParticleSystem>();
        auto& lit = Object::create("Sparks").add<ParticleSystem>();
        lit.material = Material::additive(kWhite);
        smoke.emissionRate = lit.emissionRate = 0;
        smoke.emit(billows);
        lit.emit(sparks);
        DrawQueue queue;
        smoke.submit(view, queue);
        lit.submit(view, queue);
        return queue;
    }

    Object& thing = Object::create("Thing");
};

TEST_F(Rendering, ScreenAndWorldPointsConvertBothWays) {
    Camera& camera = addCamera({5, 0, 0}, {5, 0, 1});
    camera.fieldOfView = 90;
    EXPECT_LT(glm::distance(camera.worldToScreen({10, 10, 10}), Vec3(820, 720, 10)), 0.01f);
    EXPECT_LT(camera.worldToScreen({5, 0, -3}).z, 0);

    camera.object().lookAt({9, -2, 4});
    camera.viewport = {{0.5f, 0}, {1, 0.5f}};
    for (const bool orthographic : {false, true}) {
        camera.orthographic = orthographic;
        const Vec3 point(11, -2, 5);
        const Vec3 screen = camera.worldToScreen(point);
        EXPECT_LT(glm::distance(camera.screenToWorld(screen), point), 0.001f);
        const Ray ray = camera.screenToRay(screen);
        EXPECT_LT(glm::distance(ray.at(glm::distance(ray.origin, point)), point), 0.01f);
    }
}

TEST_F(Rendering, VisibilityFollowsViewLayersAndDistancesWithoutDrawing) {
    Camera& camera = addCamera({0, 0, -50}, {});
    const MeshRenderer& cube = addCube(thing);
    thing.setLayer(4);
    EXPECT_TRUE(cube.isVisible());
    camera.layerCullDistances[4] = 40;
    EXPECT_FALSE(cube.isVisible());
    thing.setPosition({0, 0, -20});
    EXPECT_TRUE(cube.isVisible());
    camera.cullingMask = ~layerBit(4);
    EXPECT_FALSE(cube.isVisible());
    thing.setLayer(0);
    thing.setPosition({0, 0, -60});
    EXPECT_FALSE(cube.isVisible());
}

TEST_F(Rendering, ALodGroupShowsOneLevelAtATime) {
    Camera& camera = addCamera({0, 0, -1}, {});
    MeshRenderer& fine = addCube(thing);
    MeshRenderer& coarse = addCube(thing);
    MeshRenderer& both = addCube(thing);
    thing.add<LodGroup>().setLevels({{20, {fine, both}}, {80, {coarse, both}}});
    const auto shownFrom = [&](float distance) {
        camera.object().setPosition({0, 0, -distance});
        return std::array{fine.isVisible(), coarse.isVisible(), both.isVisible()};
    };
    EXPECT_EQ(shownFrom(19), (std::array{true, false, true}));
    EXPECT_EQ(shownFrom(20), (std::array{false, true, true}));
    EXPECT_EQ(shownFrom(90), (std::array{false, false, false}));
}

TEST_F(Rendering, ARenderersOwnMaterialIsCopiedOnceAndLeavesTheSharedOneAlone) {
    MeshRenderer& cube = addCube(thing);
    const MaterialPtr shared = cube.materials[0];
    shared->name = "Paint";
    shared->setFloat("_NeonIntensity", 8);
    cube.ownMaterial().setColor("_Color", kBlack);
    EXPECT_EQ(cube.ownMaterial().name, "Paint (Instance)");
    EXPECT_EQ(cube.ownMaterial().color, kBlack);
    EXPECT_EQ(cube.ownMaterial().getFloat("_NeonIntensity"), 8);
    EXPECT_EQ(shared->color, kWhite);
    EXPECT_FALSE(shared->hasProperty("_RefCube"));
}

TEST_F(Rendering, AOneShotEffectEmitsForItsDurationAndThenDiesOut) {
    auto& effect = thing.add<ParticleSystem>();
    effect.looping = false;
    effect.burst = 5;
    effect.lifetime = {2, 2};
    runSeconds(1.5);
    EXPECT_FALSE(effect.isEmitting());
    EXPECT_EQ(effect.particles().size(), 15u);
    EXPECT_GT(effect.particles().front().position.y, 1.2f);
    runSeconds(2);
    EXPECT_FALSE(effect.isPlaying());
}

// A puff that thickens after its birth is clear as it is born and fades as it would have once thick: densest at birth,
// the puff at a tyre stood out of the trail as a pale ball.
TEST_F(Rendering, APuffThickensAfterItsBirthAndThenFades) {
    auto& dust = thing.add<ParticleSystem>();
    dust.emissionRate = 0;
    dust.fadeIn = 0.2f;
    dust.fade = 1;
    dust.emit(1);
    Particle puff = dust.particles().front();
    puff.lifetime = 1;
    const auto opacityAt = [&](float age) {
        puff.remaining = 1 - age;
        return dust.colorOf(puff).a;
    };
    EXPECT_EQ(opacityAt(0), 0);
    EXPECT_LT(opacityAt(0.05f), opacityAt(0.1f));
    EXPECT_LT(opacityAt(0.1f), opacityAt(0.2f));
    EXPECT_NEAR(opacityAt(0.2f), 0.8f, 1e-4f); // thick, and from there fading as it would have
    EXPECT_NEAR(opacityAt(0.6f), 0.4f, 1e-4f);
}

TEST_F(Rendering, ParticleSystemsOfOneMaterialAreDrawnAsOneInEachQueue) {
    const MaterialPtr sparks = Material::additive(kWhite);
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < 3; ++i) {
        Object& puffs = Object::create("Puffs");
        puffs.setPosition({static_cast<float>(10 * i), 0, 0});
        auto& system = puffs.add<ParticleSystem>();
        system.burst = 2;
        system.emissionRate = 0;
        if (i == 2) system.material = sparks;
        systems.push_back(&system);
    }
    auto& idle = Object::create("Idle").add<ParticleSystem>();
    idle.playOnEnable = false;
    runFrames();
    const auto fill = [&](DrawQueue& queue) {
        queue.push_back({.mesh = cubeMesh(), .material = Material::lit()});
        for (ParticleSystem* system : systems) system->submit({}, queue);
        idle.submit({}, queue);
    };
    std::set<const Mesh*> meshesBefore;
    for (int pass = 0; pass < 2; ++pass) {
        DrawQueue queue;
        fill(queue);
        ASSERT_EQ(queue.size(), 3u) << "pass " << pass;
        EXPECT_EQ(queue[1].mesh->triangleCount(), 8u); // two squares from each of the first two
        EXPECT_NEAR(queue[1].bounds.centre().x, 5, 1);
        EXPECT_EQ(queue[2].material, sparks);
        EXPECT_EQ(queue[2].mesh->triangleCount(), 4u);
        // The batches' meshes, and the card's copies of them, serve the passes that follow: each is filled anew, and
        // none is shared by two queues at once.
        const std::set<const Mesh*> meshes{queue[1].mesh.get(), queue[2].mesh.get()};
        if (pass == 1) {
            EXPECT_EQ(meshes, meshesBefore);
        }
        meshesBefore = meshes;
        DrawQueue another;
        fill(another);
        EXPECT_EQ(another[1].mesh->triangleCount(), 8u);
        EXPECT_FALSE(meshes.contains(another[1].mesh.get()) || meshes.contains(another[2].mesh.get()));
    }
}

TEST_F(Rendering, BillowsAreCloudsOfTheirOwnShapesEachWithinItsCell) {
    const Image& picture = billowTexture()->image();
    const int cell = picture.width() / kBillowCells;
    ASSERT_EQ(picture.height(), cell * kBillowCells);
    std::vector<std::vector<bool>> thick;
    for (int index = 0; index < kBillowCells * kBillowCells; ++index) {
        const IVec2 corner{index % kBillowCells * cell, index / kBillowCells * cell};
        std::vector<bool>& mask = thick.emplace_back();
        int rim = 0;
        for (int y = 0; y < cell; ++y) {
            for (int x = 0; x < cell; ++x) {
                const std::uint8_t alpha = picture.at(corner.x + x, corner.y + y).a;
                mask.push_back(alpha > 128);
                if (x == 0 || y == 0 || x == cell - 1 || y == cell - 1) rim = std::max<int>(rim, alpha);
            }
        }
        // Nothing at its edge to bleed into the next cloud, and a body thick enough to read.
        EXPECT_EQ(rim, 0) << index;
        EXPECT_GT(std::ranges::count(mask, true), cell * cell / 10) << index;
        // Never opaque, and thinning to its edge with no outline, so that puffs over one another run together into a
        // trail: solid cores and steep edges read as separate lumps.
        int densest = 0, steepest = 0;
        for (int y = 0; y + 1 < cell; ++y) {
            for (int x = 0; x + 1 < cell; ++x) {
                const int alpha = picture.at(corner.x + x, corner.y + y).a;
                densest = std::max(densest, alpha);
                for (const IVec2& next : {IVec2{x + 1, y}, IVec2{x, y + 1}})
                    steepest = std::max(steepest, std::abs(alpha - picture.at(corner.x + next.x, corner.y + next.y).a));
            }
        }
        EXPECT_LT(densest, 245) << index;
        EXPECT_LT(steepest, 40) << index; // the lumpy clouds' outlines stepped by 66 to 76 a pixel
    }
    for (std::size_t a = 0; a < thick.size(); ++a) {
        for (std::size_t b = a + 1; b < thick.size(); ++b) {
            const auto apart = std::ranges::count_if(std::views::iota(std::size_t{0}, thick[a].size()),
                                                     [&](std::size_t i) { return thick[a][i] != thick[b][i]; });
            EXPECT_GT(apart, cell * cell / 40) << a << " and " << b << " are one shape";
        }
    }

    // Drawn as billows, each square wears one cloud, over its bounds in its cell, and the clouds are shared out; with
    // a material of its own, a square wears the whole picture.
    const DrawQueue queue = billowsAndSparks(40, 3);
    ASSERT_EQ(queue.size(), 2u);
    std::set<std::pair<int, int>> worn;
    const auto& corners = queue[0].mesh->vertices;
    ASSERT_EQ(corners.size(), 40u * 4);
    for (std::size_t first = 0; first < corners.size(); first += 4) {
        Vec2 low{1}, high{0};
        for (std::size_t i = first; i < first + 4; ++i) {
            low = glm::min(low, corners[i].uv);
            high = glm::max(high, corners[i].uv);
        }
        const IVec2 cell = glm::floor((low + high) / 2.0f * static_cast<float>(kBillowCells));
        const BillowBounds& cloud = billowBounds()[static_cast<std::size_t>(cell.x + cell.y * kBillowCells)];
        EXPECT_LT(glm::distance(low, (cloud.low + Vec2(cell)) / static_cast<float>(kBillowCells)), 1e-5f);
        EXPECT_LT(glm::distance(high, (cloud.high + Vec2(cell)) / static_cast<float>(kBillowCells)), 1e-5f);
        worn.insert({cell.x, cell.y});
    }
    EXPECT_EQ(worn.size(), static_cast<std::size_t>(kBillowCells * kBillowCells));
    for (const Vertex& corner : queue[1].mesh->vertices) {
        EXPECT_TRUE(corner.uv.x == 0 || corner.uv.x == 1);
        EXPECT_TRUE(corner.uv.y == 0 || corner.uv.y == 1);
    }
}

// A puff is drawn only over its cloud's bounds in its cell: a read between the picture's texels anywhere in the cell
// outside them must find the picture clear, or the cloud's rim is cut off; and the cell's clear rim is left out.
TEST_F(Rendering, ABillowsBoundsHoldAllOfItsCloudAndLeaveOutTheClearRim) {
    const Image& picture = billowTexture()->image();
    const IVec2 size{picture.width(), picture.height()};
    const auto alphaAt = [&](int x, int y) {
        return picture.at(std::clamp(x, 0, size.x - 1), std::clamp(y, 0, size.y - 1)).a;
    };
    for (int cloud = 0; cloud < kBillowCells * kBillowCells; ++cloud) {
        const Vec2 cell(cloud % kBillowCells, cloud / kBillowCells);
        const BillowBounds& bounds = billowBounds()[static_cast<std::size_t>(cloud)];
        const Vec2 across = bounds.high - bounds.low;
        ASSERT_TRUE(across.x > 0 && across.y > 0) << cloud;
        EXPECT_LT(across.x * across.y, 0.85f) << cloud;
        constexpr int kSteps = 200;
        for (int i = 0; i < kSteps; ++i) {
            for (int j = 0; j < kSteps; ++j) {
                const Vec2 uv = (Vec2(i, j) + 0.5f) / static_cast<float>(kSteps);
                if (glm::all(glm::greaterThanEqual(uv, bounds.low)) && glm::all(glm::lessThanEqual(uv, bounds.high)))
                    continue;
                // The picture's rows run downwards, its places upwards; a read takes the four texels round it.
                const Vec2 read = Vec2((uv.x + cell.x) / kBillowCells * static_cast<float>(size.x),
                                       (1 - (uv.y + cell.y) / kBillowCells) * static_cast<float>(size.y)) -
                                  0.5f;
                const IVec2 at = glm::floor(read);
                const int most = std::max({alphaAt(at.x, at.y), alphaAt(at.x + 1, at.y), alphaAt(at.x, at.y + 1),
                                           alphaAt(at.x + 1, at.y + 1)});
                ASSERT_EQ(most, 0) << "cloud " << cloud << " cut off at " << uv.x << ", " << uv.y;
            }
        }
    }
}

// A billow is lit as a heap of smoke, brightest on its side towards the sun and never facing down, where a flat sheet
// facing up took the road's own light and read as a stain on it under a low sun. A square with a material of its own
// stays flat.
TEST_F(Rendering, BillowsAreLitRoundAndFromTheSunsSide) {
    const Environment kept = environment();
    environment().toSun = normalized(Vec3{1, 0.3f, 0});
    const DrawQueue queue = billowsAndSparks(
        1, 1, View::looking({0, 1, -10}, kForward, kUp, perspectiveProjection(60, 16.f / 9, 0.1f, 100)));
    environment() = kept;
    ASSERT_EQ(queue.size(), 2u);
    const auto& corners = queue[0].mesh->vertices;
    ASSERT_EQ(corners.size(), 4u);
    const Vec3 middle = (corners[0].position + corners[1].position + corners[2].position + corners[3].position) / 4.f;
    float sunward = -1, away = 1;
    for (const Vertex& corner : corners) {
        EXPECT_GT(corner.normal.y, 0.1f);
        const float facingSun = glm::dot(corner.normal, normalized(Vec3{1, 0.3f, 0}));
        if (corner.position.x > middle.x)
            sunward = std::max(sunward, facingSun);
        else
            away = std::min(away, facingSun);
    }
    EXPECT_GT(sunward - away, 0.5f) << "lit alike on both sides";
    for (const Vertex& corner : queue[1].mesh->vertices) EXPECT_EQ(corner.normal, kUp);
}

TEST_F(Rendering, AFlatRendererKeepsItsMaterialFromFrameToFrame) {
    auto& board = thing.add<FlatRenderer>();
    board.paint = [](DrawList& list) { list.addRect({{0, 0}, {1, 1}}, {255, 0, 0, 255}); };
    DrawQueue first, second;
    board.submit({}, first);
    board.alwaysOnTop = true;
    board.submit({}, second);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].material, first[0].material);
    EXPECT_TRUE(second[0].material->alwaysOnTop);
    EXPECT_EQ(second[0].material->blend, Blend::Transparent);
}

TEST_F(Rendering, ATrailHasGapsWhereItWasOffAndFadesAway) {
    auto& trail = thing.add<TrailRenderer>();
    trail.flat = true;
    for (int metre = 0; metre < 9; ++metre) {
        trail.emitting = metre / 3 != 1;
        thing.setPosition({0, 0, metre});
        runFrames();
    }
    DrawQueue queue;
    trail.submit({}, queue);
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0].mesh->triangleCount(), 8u); // 0..2 m and 6..8 m

    trail.emitting = false;
    runSeconds(trail.lifetime + 0.1);
    EXPECT_TRUE(trail.bounds().empty());
}

TEST(Image, SurvivesPngAndRefusesWhatIsNotAPicture) {
    Image image(3, 2, Color::hex(0xFFC21A));
    image.at(2, 0) = {1, 2, 3, 4};
    const std::string png = image.encodePng();
    const std::optional<Image> decoded = Image::decode(png);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(std::ranges::equal(decoded->pixels(), image.pixels()));
    EXPECT_FALSE(Image::decode(png.substr(0, png.size() / 2)));
    EXPECT_FALSE(Image::load("no/such/file.png"));
    EXPECT_FALSE(image.savePng("no/such/folder.png"));
}

} // namespace
} // namespace kb
