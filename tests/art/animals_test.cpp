#include "art/animals/animals.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/studio.hpp"
#include "engine/render/texture.hpp"
#include "support/engine_test.hpp"
#include "support/picture.hpp"

#include <gmock/gmock.h>

namespace kb::art {
namespace {

class AnimalModels : public EngineTest {
protected:
    Image pictureOf(Object& animal, float yaw = 60) {
        return photograph(animal, {.size = {384, 288}, .yaw = yaw, .pitch = 8})->read();
    }
};

Bounds boundsOf(const Object& root) {
    Bounds bounds;
    for (const MeshRenderer* renderer : root.getAllInChildren<MeshRenderer>())
        for (const Vertex& vertex : renderer->mesh()->vertices)
            bounds.include(Vec3(renderer->object().worldMatrix() * Vec4(vertex.position, 1)));
    return bounds;
}

TEST_F(AnimalModels, EveryKindStandsOnTheGroundAtItsOwnSizeAndLooksUnlikeTheOthers) {
    std::vector<Image> pictures;
    std::vector<Thumbnail> thumbnails;
    for (const AnimalFigures& kind : animalKinds()) {
        SCOPED_TRACE(kind.species);
        Object& animal = Object::create(std::string(kind.species));
        buildAnimal(animal, kind.species);
        runFrames();
        const Bounds bounds = boundsOf(animal);
        EXPECT_NEAR(bounds.min.y, 0, 0.12f);
        EXPECT_NEAR(bounds.max.y, kind.height, 0.25f * kind.height);
        EXPECT_NEAR(bounds.max.z - bounds.min.z, 2 * kind.halfLength, 0.6f * kind.halfLength);
        std::size_t triangles = 0; // near by, where the most are drawn
        for (const MeshRenderer* renderer : animal.getAllInChildren<MeshRenderer>())
            if (renderer->visibleRange().contains(0)) triangles += renderer->mesh()->triangleCount();
        EXPECT_LT(triangles, 2500u) << "a herd must stay within the budget of a view";
        pictures.push_back(pictureOf(animal));
        thumbnails.push_back(thumbnail(pictures.back()));
        animal.destroyNow();
    }
    saveSheet("animals", pictures, 4);
    for (std::size_t i = 0; i < thumbnails.size(); ++i)
        for (std::size_t j = i + 1; j < thumbnails.size(); ++j)
            EXPECT_GT(difference(thumbnails[i], thumbnails[j]), 3)
                << animalKinds()[i].species << " and " << animalKinds()[j].species;
}

// Every animal that walks has a soft shade on the ground under it, for where the sun's shadow map does not reach: an
// oval just over the ground along most of its length, darkest under its middle and gone at its rim. The herds
// grazing 40 m and more from the track stood on the plain with none. One that swims has none on the water.
TEST_F(AnimalModels, EveryKindOnLandHasASoftShadeOnTheGroundUnderIt) {
    for (const AnimalFigures& kind : animalKinds()) {
        SCOPED_TRACE(kind.species);
        Object& animal = Object::create(std::string(kind.species));
        buildAnimal(animal, kind.species);
        const Object* shade = animal.findChild("GroundShade");
        if (kind.swims) {
            EXPECT_EQ(shade, nullptr);
            animal.destroyNow();
            continue;
        }
        ASSERT_NE(shade, nullptr);
        const MeshRenderer* renderer = shade->get<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_FALSE(renderer->castShadows);
        EXPECT_TRUE(renderer->visibleRange().contains(100));
        Bounds bounds;
        float middle = 0, rim = 1;
        for (const Vertex& corner : renderer->mesh()->vertices) {
            const Vec3 at = Vec3(shade->worldMatrix() * Vec4(corner.position, 1));
            bounds.include(at);
            if (glm::length(Vec2{at.x, at.z}) < 0.01f)
                middle = corner.color.a;
            else
                rim = std::min(rim, corner.color.a);
            EXPECT_NEAR(at.y, 0.05f, 0.03f);
        }
        EXPECT_GT(middle, 0.5f);
        EXPECT_LT(rim, 0.05f);
        EXPECT_GT(bounds.max.z - bounds.min.z, 0.8f * 2 * kind.halfLength);
        EXPECT_GT(bounds.max.x - bounds.min.x, 2 * kind.halfWidth);
        animal.destroyNow();
    }
}

Color averageColor(const Object& part) {
    const auto& vertices = part.get<MeshRenderer>()->mesh()->vertices;
    Color sum{0, 0, 0, 0};
    for (const Vertex& vertex : vertices)
        sum = {sum.r + vertex.color.r, sum.g + vertex.color.g, sum.b + vertex.color.b, 0};
    const auto count = static_cast<float>(vertices.size());
    return {sum.r / count, sum.g / count, sum.b / count, 1};
}

/// The largest difference in brightness between two corners of one triangle, and the average brightness.
std::pair<float, float> cornerSteps(const Mesh& mesh) {
    const auto brightness = [&](std::uint32_t i) { return glm::dot(mesh.vertices[i].color.rgb(), Vec3(1 / 3.f)); };
    float steps = 0, sum = 0;
    for (const Mesh::Indices& indices : mesh.subMeshes) {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const float a = brightness(indices[i]), b = brightness(indices[i + 1]), c = brightness(indices[i + 2]);
            steps = std::max(steps, std::max({a, b, c}) - std::min({a, b, c}));
        }
    }
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) sum += brightness(static_cast<std::uint32_t>(i));
    return {steps, sum / static_cast<float>(mesh.vertices.size())};
}

// A zebra's stripes are hard near by, each face one colour; from the distance where a stripe is a few pixels across
// another body and neck take over, whose stripes run softly from ring to ring, as hard ones a pixel or two across
// shimmered into grey noise. The two meet, and the far coat is about as bright on the whole.
TEST_F(AnimalModels, AZebrasStripesSoftenFarOff) {
    Object& zebra = Object::create("Zebra");
    buildAnimal(zebra, "zebra");
    for (const char* part : {"Body", "Body/Neck"}) {
        SCOPED_TRACE(part);
        const MeshRenderer& near = *zebra.findChild(part)->get<MeshRenderer>();
        const MeshRenderer& far = *zebra.findChild(std::string(part) + "/Far")->get<MeshRenderer>();
        EXPECT_EQ(near.visibleRange().nearest, 0);
        EXPECT_EQ(near.visibleRange().farthest, far.visibleRange().nearest);
        EXPECT_GT(far.visibleRange().farthest, 200);
        const auto [nearSteps, nearBrightness] = cornerSteps(*near.mesh());
        const auto [farSteps, farBrightness] = cornerSteps(*far.mesh());
        EXPECT_LT(nearSteps, 0.01f);
        EXPECT_GT(farSteps, 0.4f);
        EXPECT_NEAR(farBrightness, nearBrightness, 0.1f);
    }
    // A plain coat has no far body of its own.
    Object& lion = Object::create("Lion");
    buildAnimal(lion, "lion");
    EXPECT_EQ(lion.findChild("Body/Far"), nullptr);
}

// A zebra's legs taper from a thigh or shoulder long fore and aft where it leaves the body to a slim shank over the
// hoof, three times slimmer or more: as posts of two girths at most they stood under the body as blocks. Its neck is
// deeper than wide by half at its foot, mane and all, as a horse's is: a round tube with its mane came to 1.3.
TEST_F(AnimalModels, AZebraStandsOnTaperingLegsWithADeepNeck) {
    Object& zebra = Object::create("Zebra");
    buildAnimal(zebra, "zebra");
    const auto meshOf = [&](const std::string& part) -> const Mesh& {
        return *zebra.findChild(part)->get<MeshRenderer>()->mesh();
    };
    for (const char* leg : {"Body/FrontLeft", "Body/BackLeft"}) {
        SCOPED_TRACE(leg);
        float thigh = 0, shank = 9;
        for (const Vertex& corner : meshOf(leg).vertices)
            if (corner.position.y > -0.05f) thigh = std::max(thigh, std::abs(corner.position.z));
        const Mesh& lower = meshOf(std::string(leg) + "/Lower");
        Bounds bounds;
        for (const Vertex& corner : lower.vertices) bounds.include(corner.position);
        // The shank's girth halfway down, between the knee and the fetlock.
        const float halfway = lerp(bounds.max.y, bounds.min.y, 0.45f);
        for (const Vertex& corner : lower.vertices)
            if (std::abs(corner.position.y - halfway) < 0.02f)
                shank = std::min(shank, glm::length(Vec2{corner.position.x, corner.position.z}));
        ASSERT_LT(shank, 9);
        EXPECT_GT(thigh, 3 * shank);
    }
    // Across the neck at its foot, in the upright plane through it and to the side.
    const Mesh& neck = meshOf("Body/Neck");
    Bounds bounds;
    for (const Vertex& corner : neck.vertices) bounds.include(corner.position);
    const Vec3 size = bounds.max - bounds.min;
    const Vec3 way = normalized(Vec3{0, size.y, size.z}), across{0, way.z, -way.y}; // from its foot up to the head
    const float length = glm::dot(size, way);
    float wide = 0, deep = 0;
    for (const Vertex& corner : neck.vertices) {
        if (glm::dot(corner.position - bounds.min, way) > 0.3f * length) continue;
        wide = std::max(wide, std::abs(corner.position.x));
        deep = std::max(deep, std::abs(glm::dot(corner.position, across)));
    }
    EXPECT_GT(deep, 1.45f * wide);
    zebra.destroyNow();
}

// The kinds of one colour wear it down their legs, whatever the parts drawn before them were drawn in.
TEST_F(AnimalModels, APlainCoatRunsDownTheLegs) {
    for (const char* species : {"elephant", "lion", "rhino", "hippo"}) {
        SCOPED_TRACE(species);
        Object& animal = Object::create(species);
        buildAnimal(animal, species);
        const Color body = averageColor(*animal.findChild("Body"));
        for (const char* leg : {"Body/FrontLeft", "Body/BackRight"}) {
            const Color color = averageColor(*animal.findChild(leg));
            EXPECT_NEAR(color.r, body.r, 0.12f) << leg;
            EXPECT_NEAR(color.g, body.g, 0.12f) << leg;
            EXPECT_NEAR(color.b, body.b, 0.12f) << leg;
        }
        animal.destroyNow();
    }
}

TEST_F(AnimalModels, TheirLegsAndHeadsMoveInEveryClipAndARestingAnimalLiesDown) {
    struct Check {
        std::string_view clip;
        bool legsMove, headMoves;
    };
    constexpr Check kChecks[] = {{"Stand", false, true}, {"Graze", false, true}, {"Walk", true, false},
                                 {"Run", true, false},   {"Swim", true, false},  {"Float", false, true},
                                 {"Rest", false, false}};
    std::vector<Image> pictures;
    for (const AnimalFigures& kind : animalKinds()) {
        SCOPED_TRACE(kind.species);
        Object& animal = Object::create(std::string(kind.species));
        Animator& animator = buildAnimal(animal, kind.species, 1);
        const Object& body = *animal.findChild("Body");
        const Object& leg = *animal.findChild("Body/FrontLeft");
        const Object& head = *animal.findChild("Body/Neck/Head");
        runFrames();
        const float standing = body.position().y;
        for (const Check& check : kChecks) {
            animator.play(check.clip);
            runFrames(3);
            const Quat legBefore = leg.rotation(), headBefore = head.rotation();
            float legSwing = 0, headTurn = 0;
            for (int frame = 0; frame < 45; ++frame) {
                runFrames();
                legSwing = std::max(legSwing, angleBetween(legBefore, leg.rotation()));
                headTurn = std::max(headTurn, angleBetween(headBefore, head.rotation()));
            }
            if (check.legsMove) {
                EXPECT_GT(legSwing, 10) << check.clip;
            }
            if (check.headMoves) {
                EXPECT_GT(headTurn, 2) << check.clip;
            }
            if (check.clip == "Walk" || check.clip == "Graze" || check.clip == "Rest")
                pictures.push_back(pictureOf(animal, 80));
        }
        EXPECT_LT(body.position().y, 0.6f * standing) << "resting";
        animal.destroyNow();
    }
    saveSheet("animal_clips", pictures, 6);
}

} // namespace
} // namespace kb::art
