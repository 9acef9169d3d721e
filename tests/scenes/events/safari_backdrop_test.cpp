#include "art/city/materials.hpp"
#include "art/safari/park_art.hpp"
#include "engine/core/application.hpp"
#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "scenes/events/safari/safari_scenes.hpp"
#include "scenes/level/city/scenery_batches.hpp"
#include "support/engine_test.hpp"
#include "support/picture.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace kb::scenes {
namespace {

float brightnessOf(Pixel pixel) { return (0.3f * pixel.r + 0.59f * pixel.g + 0.11f * pixel.b) / 255; }

class ParkBackdrop : public EngineTest {
protected:
    ParkBackdrop() {
        Screen::setSize({320, 180});
        environment() = parkSky(LightMode::Day);
        Object& world = Object::create("World");
        world.addChild("Plain")
            .add<MeshRenderer>(planeMesh(), Material::lit(art::kSavannahGrass))
            .object()
            .setLocalScale(Vec3(4000));
        world.addChild("Sun", {}, lookRotation({1, -1.4f, 0.6f})).add<Light>(LightType::Sun);
        addSceneryBatches(hill, std::vector<Placement>{{&art::distantRange(0), {{0, 0, kAway}}}});
        // Narrow, so that the hill fills the picture's width as it would a wider picture's middle.
        camera = &addCamera({0, 3, 0}, {0, 20, kAway});
        camera->fieldOfView = 8;
    }

    static constexpr float kAway = 900; // m, as the hills round the park stand from its middle
    Object& hill = Object::create("Hill");
    Camera* camera = nullptr;
};

// The flat-topped hills round the park stand 500 m to 1.2 km off, where the haze over the plain leaves a tenth of its
// colour or less: in it the hills were flat pale shapes. They keep more of theirs, so that their ledges of red and pale
// rock read as bands from the foot up to the cap, while their foot still fades into the plain's haze and stands on it
// with no dark rim.
TEST_F(ParkBackdrop, AFarHillKeepsItsBandsOfRockWhileItsFootFadesIntoThePlain) {
    runFrames();
    const Image with = takePicture();
    hill.setActive(false);
    const Image without = takePicture();
    // The hill's pixels, row by row: the brightness of each row it covers, and its lowest row.
    std::vector<float> rows;
    int lowest = -1;
    for (int y = 0; y < with.height(); ++y) {
        float sum = 0;
        int count = 0;
        for (int x = 0; x < with.width(); ++x) {
            const Pixel a = with.at(x, y), b = without.at(x, y);
            if (std::abs(brightnessOf(a) - brightnessOf(b)) < 0.01f && a.r == b.r && a.b == b.b) continue;
            sum += brightnessOf(a);
            ++count;
        }
        if (count < with.width() / 10) continue;
        rows.push_back(sum / static_cast<float>(count));
        lowest = y;
    }
    ASSERT_GE(rows.size(), 8u) << "the hill is not in view";
    const auto [darkest, brightest] = std::ranges::minmax(rows);
    EXPECT_GT(brightest - darkest, 0.15f) << "its rock has no bands";
    // Its foot against the plain beside it.
    const int foot = lowest;
    float hillFoot = 0, plain = 0;
    int hillCount = 0, plainCount = 0;
    for (int x = 0; x < with.width(); ++x) {
        const Pixel a = with.at(x, foot), b = without.at(x, foot);
        if (a == b) {
            plain += brightnessOf(a);
            ++plainCount;
        } else {
            hillFoot += brightnessOf(a);
            ++hillCount;
        }
    }
    ASSERT_GT(hillCount, 0);
    ASSERT_GT(plainCount, 0);
    EXPECT_NEAR(hillFoot / static_cast<float>(hillCount), plain / static_cast<float>(plainCount), 0.04f)
        << "its foot stands out from the plain";
}

// From the distance, a hill's fourteen acacias are a dozen pixels across and their trunks a pixel wide: drawn there on
// one straight length of three sides, in place of three kinked lengths of five, they take fewer triangles for the
// same picture, their crowns as they were. The same hill in its far form at every distance draws the picture that
// the block drew before it had the distant one.
TEST_F(ParkBackdrop, FromTheDistanceAHillsAcaciasTakeFewerTrianglesForTheSamePicture) {
    const auto look = [&] {
        runFrames();
        renderStats() = {};
        Image picture = takePicture();
        return std::pair{std::move(picture), renderStats().triangles - renderStats().shadowTriangles};
    };
    const auto [distant, distantTriangles] = look();
    ASSERT_TRUE(art::distantRange(0).distant) << "the hill has no distant form";
    // Outlives the objects, which the fixture destroys after the test.
    static const art::Model farOnly = [] {
        art::Model model = art::distantRange(0);
        model.distant = nullptr;
        return model;
    }();
    hill.setActive(false);
    Object& inOneForm = Object::create("Hill in one form");
    addSceneryBatches(inOneForm, std::vector<Placement>{{&farOnly, {{0, 0, kAway}}}});
    const auto [far, farTriangles] = look();
    inOneForm.setActive(false);
    const auto [plain, plainTriangles] = look();
    EXPECT_LT((distantTriangles - plainTriangles) * 20, (farTriangles - plainTriangles) * 19);
    int hillPixels = 0, apart = 0;
    for (std::size_t i = 0; i < far.pixels().size(); ++i) {
        const Pixel was = far.pixels()[i], is = distant.pixels()[i];
        hillPixels += was != plain.pixels()[i];
        apart += std::max({std::abs(was.r - is.r), std::abs(was.g - is.g), std::abs(was.b - is.b)}) > 7;
    }
    ASSERT_GT(hillPixels, 2000) << "the hill is not in view";
    EXPECT_LT(apart, hillPixels / 100) << apart << " of " << hillPixels;
}

// A far hill's rock hides what stands behind it from the plain: the land beyond it, a hill further off, the lower parts
// of the acacias on its far side. The box that it closes all round keeps those out of the picture before they are
// drawn, and leaves the picture as it was: a hill with a row of balls behind it, under its cap, and another hill 400 m
// further off, drawn with the hills' boxes and with them taken away, make the same picture from the plain, from
// further round and from higher up; from the plain straight on, none of the balls is drawn.
TEST_F(ParkBackdrop, WhatAFarHillHidesIsLeftOutAndThePictureIsTheSame) {
    // Still clouds, so that pictures taken a frame apart can be the same.
    environment().cloudCover = 0;
    addSceneryBatches(hill, std::vector<Placement>{{&art::distantRange(1), {{60, 0, kAway + 400}, 40}}});
    // Under its cap from the plain, a little way past its far side: a row of balls, each of its own.
    Object& behind = Object::create("Behind");
    for (int i = 0; i < 8; ++i) {
        behind.addChild("Ball", {-21.f + 6.f * static_cast<float>(i), 7, kAway + 60})
            .add<MeshRenderer>(sphereMesh(), Material::lit(Color::hex(0x3060C0)))
            .object()
            .setLocalScale(Vec3(5));
    }
    // Outlive the objects, which the fixture destroys after the test.
    static const std::array<art::Model, 2> open = [] {
        std::array<art::Model, 2> models{art::distantRange(0), art::distantRange(1)};
        for (art::Model& model : models) model.walled.clear();
        return models;
    }();
    ASSERT_FALSE(art::distantRange(0).walled.empty()) << "the hill closes nothing";
    Object& openHills = Object::create("Open hills");
    addSceneryBatches(openHills,
                      std::vector<Placement>{{&open[0], {{0, 0, kAway}}}, {&open[1], {{60, 0, kAway + 400}, 40}}});
    for (const Vec3& eye : {Vec3{0, 3, 0}, Vec3{-250, 3, 120}, Vec3{200, 40, 60}}) {
        SCOPED_TRACE(testing::Message() << "from " << eye.x << ", " << eye.y << ", " << eye.z);
        camera->object().setPosition(eye);
        camera->object().lookAt({0, 20, kAway});
        const auto look = [&](bool closed, bool balls = true) {
            hill.setActive(closed);
            openHills.setActive(!closed);
            behind.setActive(balls);
            runFrames();
            renderStats() = {};
            Image picture = takePicture();
            return std::pair{std::move(picture), renderStats().triangles - renderStats().shadowTriangles};
        };
        const auto [closed, closedTriangles] = look(true);
        const auto [open, openTriangles] = look(false);
        int apart = 0;
        for (std::size_t i = 0; i < closed.pixels().size(); ++i) apart += closed.pixels()[i] != open.pixels()[i];
        EXPECT_EQ(apart, 0);
        EXPECT_LE(closedTriangles, openTriangles);
        if (eye.x == 0) {
            // From the plain straight on, the balls lie wholly behind the hill: none of them is drawn.
            EXPECT_EQ(closedTriangles, look(true, false).second);
            EXPECT_LT(closedTriangles, openTriangles);
        }
    }
}

// Whatever a far hill closes all round lies within its rock: every point of its boxes, from the foot of the rock to
// their tops, lies under an odd number of the rock's faces straight above it. A box wider than the hill's cliffs
// where they narrow, or higher than its cap where it dips, would hide what stands beside it or over it.
TEST(ParkHills, WhatAFarHillClosesLiesWithinItsRock) {
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        const art::Model& model = art::distantRange(variant);
        ASSERT_FALSE(model.walled.empty());
        const MeshPtr mesh = model.far->whole();
        const Mesh::Indices& rock = mesh->subMeshes.at(art::slot::FarRock);
        const auto facesOver = [&](Vec3 p) {
            int crossed = 0;
            for (std::size_t i = 0; i + 2 < rock.size(); i += 3) {
                const Vec3 a = mesh->vertices[rock[i]].position, b = mesh->vertices[rock[i + 1]].position,
                           c = mesh->vertices[rock[i + 2]].position;
                // Where the upright through p meets the face's plane, and whether within its corners, seen from above.
                const auto side = [&](Vec3 from, Vec3 to) {
                    return (to.x - from.x) * (p.z - from.z) - (to.z - from.z) * (p.x - from.x);
                };
                const float ab = side(a, b), bc = side(b, c), ca = side(c, a);
                if (!((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0))) continue;
                const Vec3 normal = glm::cross(b - a, c - a);
                if (std::abs(normal.y) < 1e-6f) continue;
                const float y = a.y - (normal.x * (p.x - a.x) + normal.z * (p.z - a.z)) / normal.y;
                crossed += y > p.y;
            }
            return crossed;
        };
        int points = 0;
        for (const art::Walled& walled : model.walled) {
            const Bounds& box = walled.box;
            constexpr int kSteps = 8;
            for (int x = 0; x <= kSteps; ++x) {
                for (int y = 0; y <= kSteps; ++y) {
                    for (int z = 0; z <= kSteps; ++z) {
                        // A hair inside, so that no point falls on the line between two faces.
                        const Vec3 share = (Vec3(x, y, z) / static_cast<float>(kSteps)) * 0.999f + 0.0003f;
                        const Vec3 p = box.min + (box.max - box.min) * share;
                        ASSERT_EQ(facesOver(p) % 2, 1) << "out of the rock at " << p.x << ", " << p.y << ", " << p.z;
                        ++points;
                    }
                }
            }
        }
        EXPECT_GT(points, 0);
    }
}

// The corners of a far hill's rock, once for each time its triangles name one, and the height of its top.
struct FarRock {
    std::vector<Vertex> corners;
    float height = 0;
};
FarRock farRock(int variant) {
    const MeshPtr mesh = art::distantRange(variant).far->whole();
    FarRock rock;
    for (const std::uint32_t index : mesh->subMeshes.at(art::slot::FarRock)) {
        rock.corners.push_back(mesh->vertices[index]);
        rock.height = std::max(rock.height, mesh->vertices[index].position.y);
    }
    return rock;
}

// A far hill's layers of rock meet in crisp lines, each band in its own rock from its foot to its top: where two bands
// meet, each has a corner of its own there, in its own colour. The bands were blended from one ring's colour to the
// next over their whole height, and read at their distance as airbrushed stripes.
TEST(ParkHills, AFarHillsLayersMeetInCrispLines) {
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        std::map<std::tuple<int, int, int>, std::vector<float>> byPlace; // brightness of the corners at each place
        for (const Vertex& corner : farRock(variant).corners) {
            const Vec3 at = glm::round(corner.position * 100.f);
            byPlace[{static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(at.z)}].push_back(
                glm::dot(corner.color.rgb(), Vec3(1 / 3.f)));
        }
        int crisp = 0;
        for (const auto& [place, shades] : byPlace) {
            const auto [darkest, brightest] = std::ranges::minmax(shades);
            crisp += brightest - darkest > 0.05f;
        }
        // Of its eight lines between bands, each of thirty-six corners, five whole ones at least.
        EXPECT_GE(crisp, 5 * 36);
    }
}

// A far hill's cliffs are cut by gullies and stand on scree that climbs up under each: its cap's rim is notched,
// every so often a corner standing in from those either side of it, and the cliffs' foot wanders up and down round
// the hill. Both ran level round it, so that its layers read as flat bands stacked one on another.
TEST(ParkHills, AFarHillsCliffsAreCutByGulliesOverFansOfScree) {
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        Bounds bounds;
        std::map<std::tuple<int, int, int>, Vec3> corners; // each place once
        for (const Vertex& corner : farRock(variant).corners) {
            const Vec3 p = corner.position;
            bounds.include(p);
            const Vec3 at = glm::round(p * 100.f);
            corners[{static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(at.z)}] = p;
        }
        // Its foot is the widest ring, on the ellipse of its plan; its top's middle the highest corner.
        const Vec2 radii = Vec2{bounds.size().x, bounds.size().z} / 2.f;
        const float height = bounds.max.y;
        std::vector<std::pair<float, float>> rim; // round the cap's rim: the angle, and how far out of the ellipse
        float lowestFoot = height, highestFoot = 0;
        for (const auto& [place, p] : corners) {
            const float up = p.y / height;
            if (std::abs(up - 0.985f / 1.01f) < 0.004f)
                rim.emplace_back(std::atan2(p.z, p.x), glm::length(Vec2{p.x, p.z} / radii));
            // The cliffs' foot, the scree's top, between a fifth and a half of the way up.
            if (up > 0.2f && up < 0.48f)
                lowestFoot = std::min(lowestFoot, p.y), highestFoot = std::max(highestFoot, p.y);
        }
        std::ranges::sort(rim);
        ASSERT_GE(rim.size(), 18u);
        int notches = 0;
        for (std::size_t i = 0; i < rim.size(); ++i) {
            const float before = rim[(i + rim.size() - 1) % rim.size()].second;
            const float after = rim[(i + 1) % rim.size()].second;
            notches += rim[i].second < 0.97f * std::min(before, after);
        }
        EXPECT_GE(notches, 6) << "its cap's rim runs round it unbroken";
        EXPECT_GT((highestFoot - lowestFoot) / height, 0.06f) << "its cliffs stand on a level line";
    }
}

// A far hill's cap rock breaks over from its level top into the cliff in a lit edge: the top's corners round its rim
// are a quarter brighter than those at its middle, where they were of one colour and the cap read as a flat band.
TEST(ParkHills, AFarHillsCapHasALitRim) {
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        const FarRock rock = farRock(variant);
        float rim = 0, middle = 0;
        int rimCorners = 0, middleCorners = 0;
        for (const Vertex& corner : rock.corners) {
            if (corner.normal.y < 0.99f) continue; // the level top's corners only
            const float up = corner.position.y / rock.height, shade = glm::dot(corner.color.rgb(), Vec3(1 / 3.f));
            if (std::abs(up - 0.985f / 1.01f) < 0.004f) rim += shade, ++rimCorners;
            if (up > 0.999f) middle += shade, ++middleCorners;
        }
        ASSERT_GE(rimCorners, 36);
        ASSERT_GT(middleCorners, 0);
        EXPECT_GT(rim / static_cast<float>(rimCorners), 1.25f * middle / static_cast<float>(middleCorners));
    }
}

// A far hill's layers are courses of rock that rise and fall round it, each line between two of them at a height of
// its own at every column: they ran round it level, five heights in all over its cliffs, and read as flat bands.
TEST(ParkHills, AFarHillsLayersRiseAndFallFromColumnToColumn) {
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        const FarRock rock = farRock(variant);
        std::set<int> heights; // of the corners on the cliffs, to a centimetre
        for (const Vertex& corner : rock.corners) {
            const float y = corner.position.y;
            if (y > 0.45f * rock.height && y < 0.95f * rock.height)
                heights.insert(static_cast<int>(std::round(y * 100)));
        }
        EXPECT_GE(heights.size(), 3u * 36u);
    }
}

// A far hill's skin is lit from outside: every corner off its level top faces away from the hill's middle, and the
// cap's face, which leans out over the cliff under it, faces down into its own shade. Its normals were turned up
// wherever they pointed down, so that the cap's face was lit from inside the hill, as bright as the top.
TEST(ParkHills, AFarHillsFacesLookOutwardsAndTheCapsFaceDown) {
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        int inwards = 0, downwards = 0;
        for (const Vertex& corner : farRock(variant).corners) {
            if (corner.normal.y > 0.99f) continue; // the level top's corners
            inwards +=
                glm::dot(Vec2{corner.normal.x, corner.normal.z}, Vec2{corner.position.x, corner.position.z}) <= 0;
            downwards += corner.normal.y < -0.05f;
        }
        EXPECT_EQ(inwards, 0);
        EXPECT_GE(downwards, 36) << "no face leans out over the rock under it";
    }
}

// In the park's day the sun's shadow on the plain is a deeper, cooler earth: the gold grass in shade is no greener
// beside its red than it is in the sun, and bluer. With the town's fill, greener than it is red, the grass in the
// truck's shadow came out olive.
TEST(ParkLight, ShadeOnThePlainIsADeeperEarthNotOlive) {
    const Vec3 share = shadowedShare(parkSky(LightMode::Day));
    const Vec3 lit = art::kSavannahGrass.rgb(), shaded = lit * share;
    EXPECT_LT(glm::dot(share, Vec3(1 / 3.f)), 0.85f) << "no shadow to speak of";
    EXPECT_LE(shaded.g / shaded.r, lit.g / lit.r) << "the shade turns the grass green";
    EXPECT_GT(shaded.b / shaded.r, lit.b / lit.r * 1.1f) << "the shade is no cooler than the sun";
}

} // namespace
} // namespace kb::scenes
