#include "art/city/buildings.hpp"
#include "art/city/landmarks.hpp"
#include "art/city/model.hpp"
#include "art/safari/park_art.hpp"
#include "engine/render/material.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

namespace kb::art {
namespace {

int facadeTriangles(const CompactMesh& mesh) {
    int count = 0;
    mesh.eachTriangle(slot::Facade, [&count](auto...) { ++count; });
    return count;
}

// The roofs that the walls' tests lay over a box, each as the town lays it.
void aGable(Sketch& s, const Rect& r, float y) { s.gableRoof(r, y, 3, RoofCover::RedTile, {}); }
void aGableFacingTheStreet(Sketch& s, const Rect& r, float y) { s.gableRoof(r, y, 3, RoofCover::RedTile, {}, true); }
void aHip(Sketch& s, const Rect& r, float y) { s.hipRoof(r, y, 3, RoofCover::Slate); }
void aHipOverLessThanItsPlan(Sketch& s, const Rect& r, float y) { s.hipRoof(grown(r, -3), y, 1, RoofCover::Slate); }

// A roof laid over a box's plan at its top, and what a test expects of the box under it.
struct RoofCase {
    const char* name;
    void (*roof)(Sketch&, const Rect&, float top);
    bool expected;
};

// A storey's wall wider than `kMostBaysAFace` bays is laid in equal lengths of at most that many, so that a lamp's
// light that reaches one end of a building's side is not drawn over all of it; its picture and shade run on across
// the lengths as over one face, and neighbouring lengths meet at the same corners.
TEST(Walls, AWideStoreyIsLaidInLengthsOfAFewBaysThatShowItAsOneFace) {
    const Vec3 left{2, 0, 1}, right{2 + 3 * 8.f, 0, -5};
    for (int bays = 1; bays <= 8; ++bays) {
        SCOPED_TRACE(testing::Message() << bays << " bays");
        const Vec3 end = glm::mix(left, right, static_cast<float>(bays) / 8);
        MeshBuilder b;
        addWall(b, left, end, kStoreyHeight, Facade::TownBrick, 1, bays, kWhite, kUnderEaves);
        const Mesh& mesh = b.mesh();
        const Mesh::Indices& indices = mesh.subMeshes[slot::Facade];
        const int lengths = (bays + kMostBaysAFace - 1) / kMostBaysAFace;
        ASSERT_EQ(indices.size(), 6u * static_cast<std::size_t>(lengths));
        const Vec2 rows = facadeRows(Facade::TownBrick);
        const float width = glm::distance(left, end);
        std::map<std::pair<float, float>, int> corners; // by where they lie, how many lengths have a corner there
        std::set<std::pair<float, float>> ofThisLength;
        for (std::size_t at = 0; at < indices.size(); at += 3) {
            const Vertex &a = mesh.vertices[indices[at]], &b2 = mesh.vertices[indices[at + 1]],
                         &c = mesh.vertices[indices[at + 2]];
            EXPECT_GT(glm::dot(glm::cross(b2.position - a.position, c.position - a.position), a.normal), 0);
            float fromShare = 1, toShare = 0;
            for (const Vertex* v : {&a, &b2, &c}) {
                const float share = glm::distance(Vec2(left.x, left.z), Vec2(v->position.x, v->position.z)) / width;
                const bool top = v->position.y > kStoreyHeight / 2;
                fromShare = std::min(fromShare, share);
                toShare = std::max(toShare, share);
                // The picture and the shade of the whole face at that point.
                EXPECT_NEAR(v->uv.x, (1 + share * static_cast<float>(bays)) / kBaysPerStrip, 1e-5f);
                EXPECT_FLOAT_EQ(v->uv.y, top ? rows.y : rows.x);
                EXPECT_NEAR(v->color.r, top ? kUnderEaves : 0.8f, 1e-5f);
                ofThisLength.insert({v->position.x, v->position.y});
            }
            EXPECT_LE(toShare - fromShare, static_cast<float>(kMostBaysAFace) / static_cast<float>(bays) + 1e-5f);
            if (at % 6 == 3) {
                for (const auto& point : ofThisLength) ++corners[point];
                ofThisLength.clear();
            }
        }
        // Where two lengths meet, both have the same corners: no crack opens between them.
        int shared = 0;
        for (const auto& [point, faces] : corners) shared += faces > 1 ? 1 : 0;
        EXPECT_EQ(shared, 2 * (lengths - 1));
    }
}

// Near by a wall has a face for each storey; far off the storeys above its ground floor are one face on each side,
// whose v counts them up its facade's strip, while a ground floor, darker at its foot, and a top storey darkened under
// its eaves stay faces of their own at both.
TEST(Storeys, AboveTheGroundFloorAreOneFaceASideFarOff) {
    const struct Case {
        float fromY;
        int count;
        float topShade;
        int farFaces; // on each side
        int stacked;  // storeys in the far face that stacks them, if any
    } cases[] = {{0, 6, 1, 2, 5},
                 {4.6f, 3, 1, 1, 3},
                 {0, 2, 1, 2, 0},
                 {4.6f, 1, 1, 1, 0},
                 {0, 1, 1, 1, 0},
                 {4.6f, 4, kUnderEaves, 2, 3},
                 {4.6f, 3, kUnderEaves, 2, 2},
                 {4.6f, 2, kUnderEaves, 2, 0},
                 {0, 5, kUnderEaves, 3, 3}};
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << each.count << " storeys from " << each.fromY << " m, shaded to "
                                        << each.topShade);
        Sketch s;
        const float top = s.storeys({{-6, 0}, {6, 9}}, each.fromY, Facade::FlatsSand, each.count, kStoreyHeight, kWhite,
                                    each.topShade);
        EXPECT_FLOAT_EQ(top, each.fromY + static_cast<float>(each.count) * kStoreyHeight);
        const Model model = s.finish({{-7, -1}, {7, 10}});
        // Each storey's long sides, four bays wide, are laid in two lengths, and its short sides, three bays wide, in
        // one; a face that stacks storeys far off is one face a side.
        constexpr int kTrianglesAStorey = 2 * (2 * 2 + 2 * 1);
        const int stackedFaces = each.stacked > 0 ? 1 : 0;
        EXPECT_EQ(facadeTriangles(*model.near), kTrianglesAStorey * each.count);
        EXPECT_EQ(facadeTriangles(*model.far), kTrianglesAStorey * (each.farFaces - stackedFaces) + 8 * stackedFaces);
        // Both levels are as tall, and as wide.
        for (const Vec3& apart :
             {model.near->bounds().max - model.far->bounds().max, model.near->bounds().min - model.far->bounds().min})
            EXPECT_LT(glm::length(apart), 1e-4f);
        float highestV = 0, darkestAtTop = 1;
        for (const CompactMesh::PartPtr& part : model.far->parts()) {
            part->eachCorner([&](const Vertex& corner) {
                highestV = std::max(highestV, corner.uv.y);
                if (corner.position.y > top - 1e-3f) darkestAtTop = std::min(darkestAtTop, corner.color.g);
            });
        }
        // Far off as near by, the wall is darkened under its eaves.
        EXPECT_NEAR(darkestAtTop, each.topShade, 0.01f);
        EXPECT_FLOAT_EQ(highestV, each.stacked ? stackedFacadeV(Facade::FlatsSand, static_cast<float>(each.stacked))
                                               : facadeRows(Facade::FlatsSand).y);
    }
}

// A flat roof's parapet, 70 cm high, is a fine part: seen from near and afar, not from the distance, where a lid on
// the walls closes the roof in its place. A model with no fine parts has no distant version; the far one stands in.
TEST(Storeys, AFlatRoofsParapetIsLeftOutFromTheDistance) {
    const Rect plan{{-6, 0}, {6, 9}};
    Sketch plain;
    plain.storeys(plan, 0, Facade::FlatsSand, 3);
    EXPECT_EQ(plain.finish(plan).distant, nullptr);
    Sketch roofed;
    const float top = roofed.storeys(plan, 0, Facade::FlatsSand, 3);
    roofed.flatRoof(plan, top, kWhite);
    const Model model = roofed.finish(plan);
    ASSERT_NE(model.distant, nullptr);
    const auto highest = [](const CompactMesh& mesh) { return mesh.bounds().max.y; };
    EXPECT_FLOAT_EQ(highest(*model.far), top + 0.7f);
    EXPECT_FLOAT_EQ(highest(*model.distant), top);
    const auto plainFaces = [](const CompactMesh& mesh) {
        int count = 0;
        mesh.eachTriangle(slot::Plain, [&count](auto...) { ++count; });
        return count;
    };
    EXPECT_EQ(plainFaces(*model.distant), 2) << "the lid";
    EXPECT_EQ(plainFaces(*model.far), 12 + 2);
    EXPECT_EQ(facadeTriangles(*model.distant), facadeTriangles(*model.far));
}

// A walls' box is roofed only where a roof is laid over its whole top at its height: then nothing behind it shows
// from above it either. A roof higher up, or over less than its plan, leaves it open, and so does a storey stacked on
// it after its roof.
TEST(Walled, IsRoofedOnlyByARoofOverItsWholeTop) {
    const Rect plan{{-6, 0}, {6, 9}};
    const RoofCase cases[] = {
        {"a gable", aGable, true},
        {"a gable facing the street", aGableFacingTheStreet, true},
        {"a hip", aHip, true},
        {"a flat roof", [](Sketch& s, const Rect& r, float y) { s.flatRoof(r, y, kWhite); }, true},
        {"a roof over its eaves' overhang",
         [](Sketch& s, const Rect& r, float y) { s.flatRoof(grown(r, 0.2f), y, kWhite); }, true},
        {"none", [](Sketch&, const Rect&, float) {}, false},
        {"one higher up", [](Sketch& s, const Rect& r, float y) { s.flatRoof(r, y + 2.4f, kWhite); }, false},
        {"one over less than its plan", aHipOverLessThanItsPlan, false},
        {"one with a storey stacked on it",
         [](Sketch& s, const Rect& r, float y) {
             s.flatRoof(r, y, kWhite);
             s.storeys(r, y, Facade::FlatsSand, 1);
         },
         false},
    };
    for (const RoofCase& each : cases) {
        SCOPED_TRACE(each.name);
        Sketch s;
        const float top = s.storeys(plan, 0, Facade::FlatsSand, 2);
        each.roof(s, plan, top);
        const Model model = s.finish(plan);
        std::vector<Walled> walls = model.walled;
        std::erase_if(walls, [](const Walled& box) { return box.nearOnly; });
        ASSERT_EQ(walls.size(), 1u);
        EXPECT_EQ(walls[0].roofed, each.expected);
    }
}

/// Of the lines from eyes all round the model, near and far, from just over the ground to high over `foot`, to each
/// of `points`, how many reach the point with no face of the near model that faces the eye before it.
int openLinesTo(const Model& model, float foot, std::span<const Vec3> points) {
    struct Face {
        Vec3 a, ab, ac;
        Bounds bounds;
    };
    std::vector<Vec3> corners;
    model.near->eachCorner([&corners](const Vertex& corner) { corners.push_back(corner.position); });
    std::vector<Face> faces;
    for (std::size_t slot = 0; slot < model.near->slotCount(); ++slot) {
        model.near->eachTriangle(slot, [&](std::uint32_t i, std::uint32_t j, std::uint32_t k) {
            Face face{corners[i], corners[j] - corners[i], corners[k] - corners[i], {}};
            for (const std::uint32_t corner : {i, j, k}) face.bounds.include(corners[corner]);
            faces.push_back(face);
        });
    }
    const auto meetsBefore = [&faces](Vec3 eye, Vec3 point) {
        const float distance = glm::distance(eye, point);
        const Vec3 along = (point - eye) / distance;
        Bounds line;
        line.include(eye);
        line.include(point);
        return std::ranges::any_of(faces, [&](const Face& face) {
            if (glm::any(glm::lessThan(face.bounds.max, line.min)) ||
                glm::any(glm::greaterThan(face.bounds.min, line.max)))
                return false;
            const Vec3 p = glm::cross(along, face.ac);
            const float det = glm::dot(face.ab, p);
            if (glm::dot(glm::cross(face.ab, face.ac), along) >= 0 || std::abs(det) < 1e-12f) return false;
            const Vec3 s = eye - face.a, q = glm::cross(s, face.ab);
            const float u = glm::dot(s, p) / det, v = glm::dot(along, q) / det, at = glm::dot(face.ac, q) / det;
            // A line through the edge that two faces share meets both, or one of them, however it is rounded.
            constexpr float kOnAnEdge = 1e-5f;
            return u >= -kOnAnEdge && v >= -kOnAnEdge && u + v <= 1 + kOnAnEdge && at > 0 && at < distance - 0.01f;
        });
    };
    // From outside the whole model.
    const Bounds& whole = model.near->bounds();
    const float reach = glm::length(Vec2{whole.size().x, whole.size().z}) / 2;
    int open = 0;
    for (int turn = 0; turn < 16; ++turn) {
        const float angle = glm::radians(22.5f * static_cast<float>(turn) + 5);
        for (const float out : {3.f, 12.f, 40.f}) {
            // From the ground as well: over walls that close its plan, a roof lays no underside over the rooms.
            for (const float up : {0.3f - foot, 0.05f, 1.f, 4.f, 25.f}) {
                const Vec3 eye = onGround(Vec2{whole.centre().x, whole.centre().z}, foot + up) +
                                 Vec3{std::cos(angle), 0, std::sin(angle)} * (reach + out);
                for (const Vec3& point : points) open += !meetsBefore(eye, point);
            }
        }
    }
    return open;
}

/// A box's corners, the middles of its faces and edges and its middle.
std::vector<Vec3> pointsOf(const Bounds& box) {
    std::vector<Vec3> points;
    for (int k = 0; k < 27; ++k) {
        const Vec3 share{static_cast<float>(k % 3) / 2, static_cast<float>(k / 3 % 3) / 2,
                         static_cast<float>(k / 9) / 2};
        points.push_back(box.min + box.size() * share);
    }
    return points;
}

/// To each box that a pitched roof's near model closes under it, how many lines from eyes all round, from over the
/// box's foot, reach one of its points with no face of the near model that faces the eye before it; and how many boxes
/// there are.
struct UnderRoofLines {
    int boxes = 0, open = 0;
};
UnderRoofLines linesIntoUnderRoof(const Model& model) {
    UnderRoofLines lines;
    for (const Walled& walled : model.walled) {
        if (!walled.nearOnly) continue;
        ++lines.boxes;
        lines.open += openLinesTo(model, walled.box.min.y, pointsOf(walled.box));
    }
    return lines;
}

// What a pitched roof's near model closes under it is closed: no line from outside to any point of those boxes, from
// over their foot, reaches it without meeting a face of the roof that faces the eye. So for each form of roof, and for
// every building of the town; each has a few such boxes, and the walls' boxes are as they were.
TEST(Walled, APitchedRoofsNearModelClosesTheBoxesUnderIt) {
    const Rect plan{{-6, 0}, {6, 9}};
    const struct Case {
        const char* name;
        void (*roof)(Sketch&, const Rect&, float top);
    } cases[] = {
        {"a gable", [](Sketch& s, const Rect& r, float y) { s.gableRoof(r, y, 3, RoofCover::RedTile, {}); }},
        {"a gable facing the street",
         [](Sketch& s, const Rect& r, float y) { s.gableRoof(r, y, 3, RoofCover::RedTile, {}, true); }},
        {"a low gable with deep eaves",
         [](Sketch& s, const Rect& r, float y) { s.gableRoof(r, y, 1.2f, RoofCover::Slate, {}, false, 0.9f); }},
        {"a hip", [](Sketch& s, const Rect& r, float y) { s.hipRoof(r, y, 3, RoofCover::Slate); }},
        {"a hip over less than its plan",
         [](Sketch& s, const Rect& r, float y) { s.hipRoof(grown(r, -3), y, 1, RoofCover::Slate); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Sketch s;
        each.roof(s, plan, s.storeys(plan, 0, Facade::FlatsSand, 2));
        const UnderRoofLines lines = linesIntoUnderRoof(s.finish(plan));
        EXPECT_GE(lines.boxes, 3);
        EXPECT_EQ(lines.open, 0);
    }
    int boxes = 0;
    for (int kind = 0; kind < static_cast<int>(BuildingKind::Count); ++kind) {
        for (const Model& building : buildings(static_cast<BuildingKind>(kind))) {
            SCOPED_TRACE(kind);
            const UnderRoofLines lines = linesIntoUnderRoof(building);
            boxes += lines.boxes;
            EXPECT_EQ(lines.open, 0);
        }
    }
    EXPECT_GT(boxes, 100);
}

// A step under a pitched roof is joined to the walls it stands on only where the two lie within one closed surface:
// no line from outside, from over the walls' foot, reaches a point between a corner of the walls' box and one of a
// joined step's without meeting a face that faces the eye. So for each form of roof and for every building of the
// town, where most houses' steps are joined; a hip over less than its plan leaves the walls' top open beside it, and
// joins none.
TEST(Walled, TheStepsUnderARoofJoinTheWallsOnlyWithinOneClosedSurface) {
    const Rect plan{{-6, 0}, {6, 9}};
    const RoofCase cases[] = {
        {"a gable", aGable, true},
        {"a gable facing the street", aGableFacingTheStreet, true},
        {"a low gable with deep eaves",
         [](Sketch& s, const Rect& r, float y) { s.gableRoof(r, y, 1.2f, RoofCover::Slate, {}, false, 0.9f); }, true},
        {"a hip", aHip, true},
        {"a hip over less than its plan", aHipOverLessThanItsPlan, false},
    };
    // Of each chain of joined boxes, the points between the first's corners and each other's; the boxes joined.
    const auto joined = [](const Model& model, std::vector<Vec3>& points) {
        int count = 0;
        for (std::size_t i = 0, first = 0; i < model.walled.size(); ++i) {
            const Walled& walled = model.walled[i];
            if (!walled.joinsBefore) {
                first = i;
                continue;
            }
            ++count;
            EXPECT_TRUE(walled.nearOnly && !model.walled[first].nearOnly && model.walled[first].roofed);
            for (const Vec3& from : pointsOf(model.walled[first].box))
                for (const Vec3& to : pointsOf(walled.box)) points.push_back((from + to) / 2.0f);
        }
        return count;
    };
    for (const RoofCase& each : cases) {
        SCOPED_TRACE(each.name);
        Sketch s;
        each.roof(s, plan, s.storeys(plan, 0, Facade::FlatsSand, 2));
        const Model model = s.finish(plan);
        std::vector<Vec3> points;
        EXPECT_EQ(joined(model, points) > 0, each.expected);
        EXPECT_EQ(openLinesTo(model, 0, points), 0);
    }
    int steps = 0, joinedSteps = 0;
    for (int kind = 0; kind < static_cast<int>(BuildingKind::Count); ++kind) {
        for (const Model& building : buildings(static_cast<BuildingKind>(kind))) {
            SCOPED_TRACE(kind);
            std::vector<Vec3> points;
            joinedSteps += joined(building, points);
            steps += static_cast<int>(std::ranges::count_if(building.walled, &Walled::nearOnly));
            // A few of each chain's points, spread over it, keep the town's lines within the test's time.
            std::vector<Vec3> some;
            for (std::size_t i = 0; i < points.size(); i += 7) some.push_back(points[i]);
            EXPECT_EQ(openLinesTo(building, 0, some), 0);
        }
    }
    EXPECT_GT(joinedSteps, steps / 2);
}

// A hip roof's slab under its eaves has no top: its slopes rise from the slab's edges and close over it. Every line
// from an eye all round, low under the eaves and high over the ridge, meets the same face first, at the same depth,
// as it does with the slab's top put back; and some of them meet the slab's edges.
TEST(Walled, AHipRoofsSlabHasNoTopAndTheRoofLooksTheSameFromOutside) {
    const Rect plan{{-6, 0}, {6, 9}};
    const struct Case {
        const char* name;
        Rect roof;
        float eaves;
    } cases[] = {{"a hip", plan, 0.5f},
                 {"a hip with deep eaves", plan, 0.9f},
                 {"a hip over less than its plan", grown(plan, -3), 0.5f}};
    struct Face {
        Vec3 a, ab, ac;
        Color color;
    };
    // The nearest face that faces the eye along the line, if any.
    const auto firstMet = [](const std::vector<Face>& faces, Vec3 eye, Vec3 along) {
        std::optional<std::pair<float, const Face*>> met;
        for (const Face& face : faces) {
            const Vec3 p = glm::cross(along, face.ac);
            const float det = glm::dot(face.ab, p);
            if (glm::dot(glm::cross(face.ab, face.ac), along) >= 0 || std::abs(det) < 1e-12f) continue;
            const Vec3 s = eye - face.a, q = glm::cross(s, face.ab);
            const float u = glm::dot(s, p) / det, v = glm::dot(along, q) / det, at = glm::dot(face.ac, q) / det;
            if (u >= 0 && v >= 0 && u + v <= 1 && at > 0 && (!met || at < met->first)) met = {{at, &face}};
        }
        return met;
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Sketch s;
        const float top = s.storeys(plan, 0, Facade::FlatsSand, 2);
        s.hipRoof(each.roof, top, 3, RoofCover::Slate, each.eaves);
        const Model model = s.finish(plan);
        std::vector<Vertex> corners;
        model.near->eachCorner([&corners](const Vertex& corner) { corners.push_back(corner); });
        std::vector<Face> faces;
        float slabTop = -kInfinity;
        int upward = 0;
        for (std::size_t slot = 0; slot < model.near->slotCount(); ++slot) {
            model.near->eachTriangle(slot, [&](std::uint32_t i, std::uint32_t j, std::uint32_t k) {
                const Vec3 a = corners[i].position;
                faces.push_back({a, corners[j].position - a, corners[k].position - a, corners[i].color});
                if (slot != slot::Plain || corners[i].color != colors::kChalk) return;
                const Vec3 normal = glm::normalize(glm::cross(faces.back().ab, faces.back().ac));
                if (std::abs(normal.y) < 0.01f) slabTop = std::max({slabTop, a.y, corners[j].position.y});
                upward += normal.y > 0.99f;
            });
        }
        EXPECT_EQ(upward, 0);
        ASSERT_GT(slabTop, top);
        // The top as it was laid: over the roof's plan and its eaves, facing up.
        const Rect outer = grown(each.roof, each.eaves);
        const Vec3 a{outer.min.x, slabTop, outer.min.y}, b{outer.min.x, slabTop, outer.max.y},
            c{outer.max.x, slabTop, outer.max.y}, d{outer.max.x, slabTop, outer.min.y};
        std::vector<Face> whole = faces;
        whole.push_back({a, b - a, c - a, colors::kChalk});
        whole.push_back({a, c - a, d - a, colors::kChalk});

        const Bounds& bounds = model.near->bounds();
        int lines = 0, differ = 0, slabMet = 0;
        for (int turn = 0; turn < 16; ++turn) {
            const float angle = glm::radians(22.5f * static_cast<float>(turn) + 5);
            for (const float out : {4.f, 15.f, 40.f}) {
                for (const float up : {0.3f, top - 0.5f, slabTop + 0.05f, slabTop + 3, 30.f}) {
                    const Vec3 eye = Vec3{bounds.centre().x, up, bounds.centre().z} +
                                     Vec3{std::cos(angle), 0, std::sin(angle)} * (glm::length(bounds.size()) / 2 + out);
                    for (int k = 0; k < 64; ++k) {
                        const Vec3 share{static_cast<float>(k % 4) / 3, static_cast<float>(k / 4 % 4) / 3,
                                         static_cast<float>(k / 16) / 3};
                        const Vec3 target =
                            Vec3{outer.min.x, top - 0.3f, outer.min.y} +
                            Vec3{outer.size().x, bounds.max.y - top, outer.size().y} * Vec3{share.x, share.y, share.z};
                        const Vec3 along = glm::normalize(target - eye);
                        const auto left = firstMet(faces, eye, along), full = firstMet(whole, eye, along);
                        ++lines;
                        if (!left || !full) {
                            differ += left.has_value() != full.has_value();
                            continue;
                        }
                        differ += std::abs(left->first - full->first) > 1e-3f || left->second->a != full->second->a ||
                                  left->second->ab != full->second->ab;
                        slabMet += left->second->color == colors::kChalk;
                    }
                }
            }
        }
        EXPECT_EQ(differ, 0) << "of " << lines;
        EXPECT_GT(slabMet, 20);
    }
}

// A chimney's stack starts up in the roof that it stands through, not on the walls' top: every line from an eye all
// round, low and high, to each corner of its foot meets a face of the building that faces the eye first, so none of
// what was left out could show; and the stack does start above the walls.
TEST(Walled, AChimneysStackStartsUnseenInTheRoofAboveTheWalls) {
    int stacks = 0, grounded = 0;
    for (int kind = 0; kind < static_cast<int>(BuildingKind::Count); ++kind) {
        for (const Model& building : buildings(static_cast<BuildingKind>(kind))) {
            SCOPED_TRACE(kind);
            const CompactMesh& near = *building.near;
            std::vector<Vertex> corners;
            near.eachCorner([&corners](const Vertex& corner) { corners.push_back(corner); });
            struct Face {
                Vec3 a, ab, ac;
            };
            std::vector<Face> faces;
            std::vector<Vec3> feet;
            for (std::size_t slot = 0; slot < near.slotCount(); ++slot) {
                near.eachTriangle(slot, [&](std::uint32_t i, std::uint32_t j, std::uint32_t k) {
                    const Vec3 a = corners[i].position;
                    faces.push_back({a, corners[j].position - a, corners[k].position - a});
                    if (slot != slot::Plain || corners[i].color != colors::kBrick) return;
                    const Vec3 normal = glm::normalize(glm::cross(faces.back().ab, faces.back().ac));
                    if (std::abs(normal.y) > 0.01f) return;
                    const float low = std::min({a.y, corners[j].position.y, corners[k].position.y});
                    for (const std::uint32_t corner : {i, j, k}) {
                        // Just off the face, so that the line does not end on it.
                        if (corners[corner].position.y == low)
                            feet.push_back(corners[corner].position + normal * 0.01f);
                    }
                });
            }
            if (feet.empty()) continue;
            ++stacks;
            const Bounds& bounds = near.bounds();
            int open = 0;
            for (const Vec3& foot : feet) {
                // Over walls that stand on the ground, the stack starts well above their top.
                for (const Walled& walled : building.walled) {
                    const Bounds& box = walled.box;
                    if (walled.nearOnly || box.min.y > 0.05f || foot.x < box.min.x || foot.x > box.max.x ||
                        foot.z < box.min.z || foot.z > box.max.z)
                        continue;
                    ++grounded;
                    EXPECT_GT(foot.y, box.max.y + 0.1f);
                }
                for (int turn = 0; turn < 16; ++turn) {
                    const float angle = glm::radians(22.5f * static_cast<float>(turn) + 5);
                    for (const float out : {3.f, 20.f}) {
                        for (const float up : {0.3f, foot.y - 1, foot.y + 1, bounds.max.y + 3, 40.f}) {
                            const Vec3 eye = Vec3{bounds.centre().x, up, bounds.centre().z} +
                                             Vec3{std::cos(angle), 0, std::sin(angle)} *
                                                 (glm::length(Vec2(bounds.size().x, bounds.size().z)) / 2 + out);
                            const float distance = glm::distance(eye, foot);
                            const Vec3 along = (foot - eye) / distance;
                            const bool seen = std::ranges::none_of(faces, [&](const Face& face) {
                                const Vec3 p = glm::cross(along, face.ac);
                                const float det = glm::dot(face.ab, p);
                                if (glm::dot(glm::cross(face.ab, face.ac), along) >= 0 || std::abs(det) < 1e-12f)
                                    return false;
                                const Vec3 s = eye - face.a, q = glm::cross(s, face.ab);
                                const float u = glm::dot(s, p) / det, v = glm::dot(along, q) / det,
                                            at = glm::dot(face.ac, q) / det;
                                return u >= 0 && v >= 0 && u + v <= 1 && at > 0 && at < distance;
                            });
                            open += seen;
                        }
                    }
                }
            }
            EXPECT_EQ(open, 0);
        }
    }
    EXPECT_GT(stacks, 10);
    EXPECT_GT(grounded, 40);
}

// The town's buildings seen from afar: their walls take under seven tenths of the triangles that they take near by,
// where a face a storey made them as many; most are houses of two storeys, whose ground floors and top storeys under
// the eaves stay their own.
TEST(Storeys, TakeTheTownsFarWallsToFewerTriangles) {
    int near = 0, far = 0;
    for (int kind = 0; kind < static_cast<int>(BuildingKind::Count); ++kind) {
        for (const Model& model : buildings(static_cast<BuildingKind>(kind))) {
            near += facadeTriangles(*model.near);
            far += facadeTriangles(*model.far);
        }
    }
    EXPECT_LT(far * 10, near * 7) << far << " far, " << near << " near";
}

// The huts by the park's gate stand round at the driving camera's distance: the wall's foot and the thatch's lip
// have a corner every 15 degrees or closer, where 12 of them read as polygons. The thatch faces out, its normals
// turned to the sky and away from the hut's middle, and its eaves face down: both were laid the wrong way round, so
// that from outside the inside of the cone's far half was drawn, lit as if from within, and the eaves' straw never.
// And the straw's ends along the lip hang to lengths of their own rather than in one clean ring.
TEST(Huts, AreRoundAndTheirThatchFacesOutWithARaggedLip) {
    const Model& gate = *parkModel("safari_gate");
    for (const Vec3& hut : {Vec3{-15, 0, 5}, Vec3{15, 0, 5}}) {
        SCOPED_TRACE(hut.x);
        const auto heading = [&](Vec3 p) {
            return static_cast<int>(std::lround(std::atan2(p.z - hut.z, p.x - hut.x) * kRadToDeg * 4));
        };
        const auto within = [&](Vec3 p, float reach) { return glm::length(Vec2{p.x - hut.x, p.z - hut.z}) < reach; };
        std::set<int> foot;
        for (const CompactMesh::PartPtr& part : gate.near->parts()) {
            part->eachCorner([&](const Vertex& corner) {
                if (corner.position.y < 0.01f && within(corner.position, 2.9f) && !within(corner.position, 2.7f))
                    foot.insert(heading(corner.position));
            });
        }
        EXPECT_GE(foot.size(), 24u) << "corners round the wall's foot";
        int roofFaces = 0, inward = 0, underside = 0, upward = 0;
        std::set<int> lip;
        std::set<int> drops;
        for (const int slot : {slot::Roof, slot::Plain}) {
            gate.near->eachTriangle(slot, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
                const Vertex corners[] = {gate.near->corner(a), gate.near->corner(b), gate.near->corner(c)};
                const Vec3 middle = (corners[0].position + corners[1].position + corners[2].position) / 3.f;
                if (!within(middle, 4) || middle.y < 2.6f) return;
                const Vec3 face =
                    glm::cross(corners[1].position - corners[0].position, corners[2].position - corners[0].position);
                if (glm::dot(corners[0].normal, Vec3{0, -1, 0}) > 0.9f) { // under the eaves
                    ++underside;
                    if (face.y >= 0) ++upward;
                    return;
                }
                if (slot != slot::Roof) return;
                ++roofFaces;
                const Vec3 out = glm::normalize(Vec3{middle.x - hut.x, 0, middle.z - hut.z}) + Vec3{0, 1, 0};
                if (glm::dot(face, out) <= 0 || glm::dot(corners[0].normal, out) <= 0) ++inward;
                for (const Vertex& corner : corners) {
                    constexpr float kLip = 2.8f * 1.3f * 1.04f; // the thatch's reach
                    if (std::abs(glm::length(Vec2{corner.position.x - hut.x, corner.position.z - hut.z}) - kLip) >
                        0.01f)
                        continue;
                    lip.insert(heading(corner.position));
                    drops.insert(static_cast<int>(std::lround(corner.position.y * 1000)));
                }
            });
        }
        EXPECT_GT(underside, 0);
        EXPECT_EQ(upward, 0) << "of " << underside << " faces under the eaves, seen from below";
        EXPECT_GT(roofFaces, 0);
        EXPECT_EQ(inward, 0) << "of " << roofFaces << " faces of thatch";
        EXPECT_GE(lip.size(), 24u) << "corners round the thatch's lip";
        EXPECT_GE(drops.size(), 6u) << "lengths of straw along the lip";
    }
}

// Seen from afar (95 m on, where a pixel is 14 cm), a portico's fluted columns and its flags' rippled cloths are
// finer than a pixel: each column is a plain shaft of eight sides and each cloth two folds, where near by the shafts
// have 24 and the cloths five, and they still fill the same room. The library: six columns from x = -5.45 to 5.45 m
// at z = 6.2 m, up to its entablature at 7.9 m, and a flag at x = -8.75 and 8.75 m, its cloth 7.55 to 8.85 m up; a
// face counts where its middle lies.
TEST(Landmarks, APorticoSeenFromAfarKeepsItsColumnsAndFlagsInFewerFaces) {
    const Model& library = *landmark("library");
    struct Region {
        const char* what;
        Bounds box;
        int mostFar; // triangles
    };
    const Region regions[] = {
        {"the columns' shafts", {{-6.2f, 1.5f, 5.5f}, {6.2f, 7, 6.9f}}, 6 * 16},
        {"the left flag's cloth and ball", {{-8.95f, 7.4f, 2.7f}, {-6.4f, 9.3f, 3.3f}}, 2 * 12 + 12},
        {"the right flag's cloth and ball", {{8.55f, 7.4f, 2.7f}, {11.1f, 9.3f, 3.3f}}, 2 * 12 + 12}};
    for (const Region& region : regions) {
        SCOPED_TRACE(region.what);
        const auto inside = [&](const CompactMesh& mesh, int& count) {
            Bounds reached;
            mesh.eachTriangle(slot::Plain, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
                const Vec3 corners[] = {mesh.corner(a).position, mesh.corner(b).position, mesh.corner(c).position};
                if (!region.box.contains((corners[0] + corners[1] + corners[2]) / 3.f)) return;
                ++count;
                for (const Vec3& corner : corners) reached.include(corner);
            });
            return reached;
        };
        int near = 0, far = 0;
        const Bounds nearReach = inside(*library.near, near), farReach = inside(*library.far, far);
        EXPECT_GT(near, 2 * region.mostFar);
        EXPECT_GT(far, 0);
        EXPECT_LE(far, region.mostFar);
        // A shaft of eight sides lies within 4 cm of a round one of 24, and the cloth's folds span it as before.
        for (const Vec3& apart : {nearReach.min - farReach.min, nearReach.max - farReach.max})
            EXPECT_LT(glm::length(apart), 0.06f) << apart.x << " " << apart.y << " " << apart.z;
    }
}

// A portico's flight of steps reads as steps from across the street: each riser in the shade of the nosing over it,
// darker than the treads that the sky lights, and each nosing worn pale along its middle, where feet have trodden
// it, beside its sharp ends.
TEST(Landmarks, APorticosStepsHaveShadedRisersAndWornNosings) {
    const Model& library = *landmark("library");
    const CompactMesh& near = *library.near;
    const auto middleOf = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        return (near.corner(a).position + near.corner(b).position + near.corner(c).position) / 3.f;
    };
    const auto light = [](Color color) { return (color.r + color.g + color.b) / 3; };
    // The flight stands before the walls, from 4 m to 10 m, up to 0.75 m.
    float risers = 0, treads = 0;
    int riserCount = 0, treadCount = 0;
    near.eachTriangle(slot::Facade, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 middle = middleOf(a, b, c);
        if (middle.z < 3.9f || middle.z > 9.9f || middle.y > 0.76f || std::abs(middle.x) > 7.3f) return;
        const Vertex corner = near.corner(a);
        if (corner.normal.z < -0.9f) risers += light(corner.color), ++riserCount;
        if (corner.normal.y > 0.9f) treads += light(corner.color), ++treadCount;
    });
    ASSERT_GT(riserCount, 0);
    ASSERT_GT(treadCount, 0);
    EXPECT_LT(risers / static_cast<float>(riserCount), 0.85f * treads / static_cast<float>(treadCount));
    // The lowest step's nosing, along the front of its tread at 4 m and a quarter of a metre up.
    float ends = 0, middle = 0;
    int endCount = 0, middleCount = 0;
    near.eachTriangle(slot::Plain, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 at = middleOf(a, b, c);
        if (at.z < 3.96f || at.z > 4.11f || at.y < 0.214f || at.y > 0.261f) return;
        const float seen = light(near.corner(a).color);
        if (std::abs(at.x) < 1)
            middle += seen, ++middleCount;
        else if (std::abs(at.x) > 5)
            ends += seen, ++endCount;
    });
    ASSERT_GT(middleCount, 0);
    ASSERT_GT(endCount, 0);
    EXPECT_GT(middle / static_cast<float>(middleCount), ends / static_cast<float>(endCount) + 0.02f);
}

// No two faces of a portico's flight that face up lie in one plane over each other: there the two fight over every
// pixel they share, and which wins changes with how each one's depth is rounded, as the nosings' worn middles, level
// with the treads under them, broke the nosings' lit line into specks.
TEST(Landmarks, APorticosStepsLayNoUpturnedFaceInThePlaneOfAnother) {
    struct Flat {
        std::array<Vec2, 3> corners; ///< x and z
        float y;
    };
    // The triangles' reaches along an axis overlap by more than a millimetre.
    const auto overlapAlong = [](const Flat& a, const Flat& b, Vec2 axis) {
        const auto reach = [axis](const Flat& flat) {
            Vec2 along{kInfinity, -kInfinity};
            for (const Vec2& corner : flat.corners)
                along = {std::min(along.x, glm::dot(corner, axis)), std::max(along.y, glm::dot(corner, axis))};
            return along;
        };
        const Vec2 first = reach(a), second = reach(b);
        return std::min(first.y, second.y) - std::max(first.x, second.x) > 0.001f;
    };
    const auto overlap = [&](const Flat& a, const Flat& b) {
        for (const Flat* each : {&a, &b}) {
            for (std::size_t i = 0; i < 3; ++i) {
                const Vec2 edge = each->corners[(i + 1) % 3] - each->corners[i];
                if (!overlapAlong(a, b, glm::normalize(Vec2(-edge.y, edge.x)))) return false;
            }
        }
        return true;
    };
    for (const char* name : {"library", "clinic", "bank", "theatre", "college", "museum", "city_hall"}) {
        const CompactMesh& near = *landmark(name)->near;
        std::vector<Flat> upturned;
        for (const std::size_t slot : {std::size_t{slot::Plain}, std::size_t{slot::Facade}}) {
            near.eachTriangle(slot, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
                const Vec3 corners[] = {near.corner(a).position, near.corner(b).position, near.corner(c).position};
                const Vec3 facing = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
                const Vec3 middle = (corners[0] + corners[1] + corners[2]) / 3.f;
                // The flight, before the walls from 4 m to 10 m and up to 0.75 m, above the ground it stands on.
                if (middle.z < 3.5f || middle.z > 10.f || middle.y < 0.1f || middle.y > 0.8f) return;
                if (glm::length(facing) < 1e-6f || glm::normalize(facing).y < 0.999f) return;
                upturned.push_back({{Vec2(corners[0].x, corners[0].z), Vec2(corners[1].x, corners[1].z),
                                     Vec2(corners[2].x, corners[2].z)},
                                    middle.y});
            });
        }
        ASSERT_GT(upturned.size(), 6u) << name;
        int fighting = 0;
        for (std::size_t i = 0; i < upturned.size(); ++i)
            for (std::size_t j = i + 1; j < upturned.size(); ++j)
                fighting += std::abs(upturned[i].y - upturned[j].y) < 0.0005f && overlap(upturned[i], upturned[j]);
        EXPECT_EQ(fighting, 0) << name;
    }
}

// The hill's grass takes its picture as broad one way as the other over every slope, its repeats a few metres across:
// laid round and up the lathe that makes it, the picture was squeezed round towards the crown, several times finer
// round than up, and its swells read as stains run down the slopes.
TEST(Hill, LaysItsGrassAsBroadRoundAsUpItsSlopes) {
    const Model& hill = *landmark("hill");
    int faces = 0;
    float mostSquashed = 1, coarsest = 0;
    hill.near->eachTriangle(slot::Grass, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vertex corners[] = {hill.near->corner(a), hill.near->corner(b), hill.near->corner(c)};
        const Vec3 along = corners[1].position - corners[0].position;
        const Vec3 across = corners[2].position - corners[0].position;
        const Vec2 uvAlong = corners[1].uv - corners[0].uv, uvAcross = corners[2].uv - corners[0].uv;
        const float area = glm::length(glm::cross(along, across));
        if (area < 1) return;
        ++faces;
        // Metres of slope that a repeat of the picture spans along each of two of the face's sides, the longer over
        // the shorter, and across the face as a whole.
        const float perRepeatAlong = glm::length(along) / glm::length(uvAlong);
        const float perRepeatAcross = glm::length(across) / glm::length(uvAcross);
        mostSquashed = std::max(mostSquashed,
                                std::max(perRepeatAlong, perRepeatAcross) / std::min(perRepeatAlong, perRepeatAcross));
        coarsest = std::max(coarsest, std::sqrt(area / std::abs(uvAlong.x * uvAcross.y - uvAlong.y * uvAcross.x)));
    });
    EXPECT_GT(faces, 100);
    EXPECT_LT(mostSquashed, 1.3f) << "a repeat as broad round as up";
    EXPECT_LT(coarsest, 8.f) << "m of slope a repeat, at most";
}

// From the distance, where a pixel is 0.8 m or more across, parts a fifth of a metre across or less are left out, as
// they cover a pixel's centre or not by chance: the crane's jib chords, with the proxy's one beam standing in for
// them, and the zoo gate's log fence. Near by and far off they are all there.
TEST(Landmarks, PartsAFifthOfAMetreAcrossAreLeftOutFromTheDistance) {
    const struct Case {
        const char* name;
        Bounds box; // holds corners of the fine parts, and of nothing else
    } cases[] = {
        {"crane", {{0.6f, 18.4f, 1.25f}, {1, 19.2f, 1.7f}}}, // a chord's root, beside the proxy's jib
        {"zoo_gate", {{19, 0, 4.4f}, {41, 2, 5.4f}}},        // the fence off one side
        {"zoo_gate", {{-41, 0, 4.4f}, {-19, 2, 5.4f}}},      // and the other
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const Model& model = *landmark(each.name);
        ASSERT_NE(model.distant, nullptr);
        const auto cornersIn = [&](const CompactMesh& mesh) {
            int count = 0;
            mesh.eachCorner([&](const Vertex& corner) { count += each.box.contains(corner.position) ? 1 : 0; });
            return count;
        };
        EXPECT_GT(cornersIn(*model.near), 0);
        EXPECT_GT(cornersIn(*model.far), 0);
        EXPECT_EQ(cornersIn(*model.distant), 0);
    }
}

} // namespace
} // namespace kb::art
