#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "art/geometry/mesh_builder.hpp"
#include "art/vehicles/coachwork.hpp"
#include "art/vehicles/shell.hpp"
#include "art/vehicles/simple_vehicle.hpp"
#include "art/vehicles/vehicle_materials.hpp"
#include "art/vehicles/vehicle_model.hpp"
#include "engine/render/image.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/triangle_sieve.hpp"
#include "engine/render/view.hpp"

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <set>

namespace kb::art::vehicles {
namespace {

float areaOf(const Shell& shell) {
    float area = 0;
    for (const auto& [corners, finish] : shell.facets()) {
        for (size_t i = 2; i < corners.size(); ++i) {
            area += glm::length(glm::cross(corners[i - 1].position - corners[0].position,
                                           corners[i].position - corners[0].position)) /
                    2;
        }
    }
    return area;
}

/// How far `p` lies from the triangle (a, b, c).
float pointTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return glm::distance(p, a);
    const Vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return glm::distance(p, b);
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return glm::distance(p, a + ab * (d1 / (d1 - d3)));
    const Vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return glm::distance(p, c);
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return glm::distance(p, a + ac * (d2 / (d2 - d6)));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return glm::distance(p, b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6))));
    const float denom = 1 / (va + vb + vc);
    return glm::distance(p, a + ab * (vb * denom) + ac * (vc * denom));
}
/// How far the corner of `from` that lies furthest from `to` lies from it, of those that `counts`.
float farthest(const Mesh& from, const Mesh& to, const std::function<bool(Vec3)>& counts = {}) {
    float worst = 0;
    for (const auto& fi : from.subMeshes)
        for (const auto i : fi) {
            const Vec3 p = from.vertices[i].position;
            if (counts && !counts(p)) continue;
            float best = 1e9f;
            for (const auto& ti : to.subMeshes)
                for (std::size_t t = 0; t < ti.size(); t += 3)
                    best = std::min(best, pointTriangle(p, to.vertices[ti[t]].position, to.vertices[ti[t + 1]].position,
                                                        to.vertices[ti[t + 2]].position));
            worst = std::max(worst, best);
        }
    return worst;
}
TEST(VehicleShell, CuttingAWindowOpensOneSideAndLosesNothing) {
    Shell body({.rear = -2, .front = 2, .top = {1.5f}}, {.up = 3, .along = 5}, {});
    const float whole = areaOf(body);
    const Outline window = ellipse({0.3f, 0.7f}, {0.9f, 0.4f});

    const Shell pane = body.cut({View::Right, window});

    EXPECT_NEAR(areaOf(pane), signedArea(window), 1e-3);
    EXPECT_NEAR(areaOf(pane) + areaOf(body), whole, 1e-3);
    EXPECT_FALSE(body.hit(View::Right, {0.3f, 0.7f}));
    EXPECT_NEAR(body.hit(View::Left, {0.3f, 0.7f}).value().position.x, -1, 1e-4);
}

// A window's frame laps a little over its pane, and no further: lifted off the body from the pane's very edge, it left
// the seam between them open at a slant, and the cabin glinted through it in a line of flickering pixels.
TEST(VehicleShell, AWindowsFrameLapsOverItsPane) {
    const VehicleDesign design{.shape = "saloon"};
    Coachwork work(design, Detail::Full);
    Shell body({.rear = -2, .front = 2, .top = {1.5f}}, {.up = 3, .along = 5}, {});
    const Rect window{{-0.6f, 0.5f}, {1.1f, 1.1f}};
    work.glaze(body, {View::Right, rectangle(window.min, window.max)}, 0.03f);
    const MeshPtr mesh = work.finishMesh();
    float reach = -1; // how far inside the window's edge the frame comes
    for (const std::uint32_t index : mesh->subMeshes[finish::kGlossBlack.slot]) {
        const Vec3 corner = mesh->vertices[index].position;
        if (corner.x < 0) continue;
        const Vec2 at{corner.z, corner.y};
        reach = std::max(
            reach, std::min({at.x - window.min.x, window.max.x - at.x, at.y - window.min.y, window.max.y - at.y}));
        EXPECT_GT(corner.x, 1) << "the frame stands proud of the glass";
    }
    EXPECT_GT(reach, 0.005f);
    EXPECT_LT(reach, 0.012f);
}

TEST(SimpleVehicle, TownCarsAreCheapAndHaveEachLampInItsPlace) {
    for (const std::string_view kind : townCarKinds()) {
        SCOPED_TRACE(kind);
        const SimpleVehicle& car = simpleVehicle(kind);
        EXPECT_LE(car.whole->triangleCount(), 900u);
        EXPECT_NEAR(car.whole->bounds().min.y, 0, 0.02);
        const auto cornerOf = [&](SimpleSlot slot) {
            return car.body->vertices[car.body->subMeshes.at(size_t(slot)).at(0)].position;
        };
        EXPECT_GT(cornerOf(SimpleSlot::HeadLamps).z, 1);
        EXPECT_LT(cornerOf(SimpleSlot::TailLamps).z, -1);
        EXPECT_LT(cornerOf(SimpleSlot::LeftIndicators).x, 0);
        EXPECT_GT(cornerOf(SimpleSlot::RightIndicators).x, 0);
        // What traffic shows of the wheels from afar.
        EXPECT_LE(car.farWheel->triangleCount() * 4, car.wheel->triangleCount() * 3);
        EXPECT_LT(farthest(*car.farWheel, *car.wheel), kFarWheelTolerance);
        EXPECT_LT(farthest(*car.wheel, *car.farWheel), kFarWheelTolerance);
    }
}

/// Of a mesh's triangles facing an eye `distance` m away towards `side` and `height` m up, drawn slot by slot in their
/// order at the pixels' centres of a small picture with a depth test that passes what is as near or nearer: the pixels
/// that pass and then pass again for a later triangle of the same slot, and those that pass in all.
std::pair<int, int> shadedAgainWithinSlots(const Mesh& mesh, Vec3 side, float height, float distance) {
    constexpr int kWidth = 160, kHeight = 120;
    const Vec3 centre = mesh.bounds().centre();
    const Vec3 eye = centre + glm::normalize(side) * distance + Vec3(0, height, 0);
    const Mat4 toClip = glm::perspective(glm::radians(40.0f), float(kWidth) / kHeight, 0.1f, 100.0f) *
                        glm::lookAt(eye, centre, Vec3(0, 1, 0));
    std::vector<float> depth(kWidth * kHeight, 1);
    std::vector<int> drawnBy(kWidth * kHeight, -1);
    int again = 0, passed = 0;
    for (std::size_t slot = 0; slot < mesh.subMeshes.size(); ++slot) {
        const Mesh::Indices& indices = mesh.subMeshes[slot];
        for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
            std::array<Vec3, 3> world, at;
            for (std::size_t corner = 0; corner < 3; ++corner) {
                world[corner] = mesh.vertices[indices[first + corner]].position;
                const Vec4 clip = toClip * Vec4(world[corner], 1);
                at[corner] = {(clip.x / clip.w + 1) * kWidth / 2, (clip.y / clip.w + 1) * kHeight / 2, clip.z / clip.w};
            }
            if (glm::dot(glm::cross(world[1] - world[0], world[2] - world[0]), eye - world[0]) <= 0) continue;
            const auto edge = [](Vec3 a, Vec3 b, Vec2 p) {
                return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            };
            const float area = edge(at[0], at[1], at[2]);
            if (area == 0) continue;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    const Vec2 p(x + 0.5f, y + 0.5f);
                    const float w0 = edge(at[1], at[2], p) / area, w1 = edge(at[2], at[0], p) / area,
                                w2 = edge(at[0], at[1], p) / area;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    const float z = w0 * at[0].z + w1 * at[1].z + w2 * at[2].z;
                    const std::size_t pixel = std::size_t(y) * kWidth + x;
                    if (z > depth[pixel]) continue;
                    ++passed;
                    if (drawnBy[pixel] == int(slot)) ++again;
                    depth[pixel] = z;
                    drawnBy[pixel] = int(slot);
                }
            }
        }
    }
    return {again, passed};
}

// A town car's triangles are written outermost first in each slot, so that from any side it shades little of itself
// that its nearer faces then hide. Seen from round it at a kerb's eye height and from a driver's behind it, written in
// the order its parts were built (the shell, then the bumpers, lamps and wheels laid over and round it), 13 to 18 % of
// the pixels a car's slots shaded were shaded again by a later triangle of the same slot; written so, 5 to 10 %.
TEST(SimpleVehicle, ATownCarShadesLittleOfItselfTwiceFromAnySide) {
    for (const std::string_view kind : townCarKinds()) {
        SCOPED_TRACE(kind);
        int again = 0, passed = 0;
        for (int turn = 0; turn < 8; ++turn) {
            const float angle = glm::radians(45.0f * turn + 10);
            for (const auto& [height, distance] : {std::pair{1.5f, 7.0f}, std::pair{5.0f, 12.0f}}) {
                const auto [shadedAgain, shaded] = shadedAgainWithinSlots(
                    *simpleVehicle(kind).whole, {std::sin(angle), 0, std::cos(angle)}, height, distance);
                again += shadedAgain;
                passed += shaded;
            }
        }
        EXPECT_GT(passed, 30000);
        EXPECT_LT(again * 8, passed);
    }
}

// The sun's map takes a vehicle's shadow from its outline alone: the patches laid a few millimetres over its shells,
// its panes, lamps and writing, are left out, far finer than a texel of the map, and nothing of the outline is lost.
TEST(SimpleVehicle, CastsItsShadowFromItsOutlineAloneInFewerTriangles) {
    static constexpr float kThickestPatch = 0.025f; // metres, the writing's layer over the shell
    const auto expectOutline = [](const Mesh& shown, const Mesh& shadow, std::size_t shownTriangles,
                                  const std::function<bool(Vec3)>& counts = {}) {
        EXPECT_LE(shadow.triangleCount() * 20, shownTriangles * 17);
        EXPECT_LT(farthest(shown, shadow), kThickestPatch) << "all that is shown lies on the shadow's outline";
        EXPECT_LT(farthest(shadow, shown, counts), 1e-3f) << "and the shadow's on what is shown";
    };
    std::vector<std::string_view> kinds(townCarKinds().begin(), townCarKinds().end());
    kinds.insert(kinds.end(), {"police", "city_bus"});
    for (const std::string_view kind : kinds) {
        SCOPED_TRACE(kind);
        const SimpleVehicle& car = simpleVehicle(kind);
        const MeshPtr& shadow = simpleVehicleShadow(kind);
        ASSERT_TRUE(shadow);
        expectOutline(*car.body, *shadow, car.body->triangleCount());
    }
    // A detailed vehicle's stand-in, which casts its shadow near by too; the shadow holds its front wheels as well.
    const VehicleModel bus = buildVehicleModel(
        {.shape = "school_bus", .lettering = "KERBSIDE SCHOOL DISTRICT", .sign = "SCHOOL BUS", .plate = "KRB 01"});
    const std::size_t frontWheels = 2 * bus.standInWheel->triangleCount();
    expectOutline(*bus.standIn, *bus.standInShadow, bus.standIn->triangleCount() + frontWheels,
                  [&](Vec3 corner) { return corner.z < bus.wheels.frontZ - bus.wheels.radius - 0.05f; });
}

/// The share of the sheet's painted pixels that the slot's triangles show; their texture coordinates are in pixels.
float shareOfWritingShown(const Mesh& mesh, std::size_t slot, const Image& sheet) {
    std::size_t painted = 0, shown = 0;
    const auto& corners = mesh.subMeshes[slot];
    for (int v = 0; v < sheet.height(); ++v) {
        for (int u = 0; u < sheet.width(); ++u) {
            if (sheet.at(u, sheet.height() - 1 - v).a < 128) continue;
            ++painted;
            const Vec2 pixel{float(u) + 0.5f, float(v) + 0.5f};
            for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
                const Vec2 a = mesh.vertices[corners[i]].uv, b = mesh.vertices[corners[i + 1]].uv,
                           c = mesh.vertices[corners[i + 2]].uv;
                const auto side = [&](Vec2 from, Vec2 to) {
                    return (to.x - from.x) * (pixel.y - from.y) - (to.y - from.y) * (pixel.x - from.x);
                };
                const float ab = side(a, b), bc = side(b, c), ca = side(c, a);
                if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0)) {
                    ++shown;
                    break;
                }
            }
        }
    }
    return painted ? float(shown) / float(painted) : 0;
}

// Traffic's police cars say so along both sides, and its taxis on the front and back of their roof signs; no other
// town car wears words, and a taxi parked in the scenery, which has no lettering's material, shows none.
TEST(SimpleVehicle, PoliceCarsAndTaxisWearTheirWords) {
    const std::size_t slot = std::size_t(SimpleSlot::Lettering);
    for (const std::string_view kind : {"hatchback", "van", "suv"}) {
        EXPECT_TRUE(simpleVehicle(kind).body->subMeshes[slot].empty()) << kind;
        EXPECT_FALSE(simpleVehicle(kind).lettering) << kind;
    }
    for (const std::string_view kind : {"police", "taxi"}) {
        SCOPED_TRACE(kind);
        const SimpleVehicle& car = simpleVehicle(kind);
        ASSERT_TRUE(car.lettering && car.lettering->texture);
        const Mesh& body = *car.body;
        const std::size_t triangles = body.subMeshes[slot].size() / 3;
        EXPECT_GT(shareOfWritingShown(body, slot, car.lettering->texture->image()), 0.99f);
        Bounds reach;
        Vec3 facing{0};
        for (const auto index : body.subMeshes[slot]) {
            reach.include(body.vertices[index].position);
            facing += glm::abs(body.vertices[index].normal);
        }
        if (kind == "police") {
            EXPECT_TRUE(reach.min.x < -0.8f && reach.max.x > 0.8f);
        } else {
            EXPECT_TRUE(reach.min.y > car.size.y - 0.1f && reach.size().z > 0.15f && reach.size().x < 0.6f);
            EXPECT_GT(facing.z, 10 * facing.x);
        }
        MeshBuilder parked;
        addParkedVehicle(parked, kind, kWhite);
        EXPECT_EQ(parked.mesh().triangleCount(), car.whole->triangleCount() - triangles);
    }
}

/// The words that the slot of a mesh shows, each from the cell of the lettering sheet that holds it; "?" for a letter
/// that reads from no cell, or from two.
std::set<std::string> writingOn(const Mesh& mesh, BodySlot slot, const std::vector<Label>& labels) {
    std::set<std::string> words;
    if (mesh.subMeshes.size() <= std::size_t(slot)) return words;
    const auto& corners = mesh.subMeshes[slot];
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        Rect reach{mesh.vertices[corners[i]].uv, mesh.vertices[corners[i]].uv};
        for (std::size_t corner = i + 1; corner < i + 3; ++corner) {
            reach.min = glm::min(reach.min, mesh.vertices[corners[corner]].uv);
            reach.max = glm::max(reach.max, mesh.vertices[corners[corner]].uv);
        }
        const auto holds = [&](const Label& label) {
            return glm::all(glm::greaterThanEqual(reach.min, label.area.min - 0.5f)) &&
                   glm::all(glm::lessThanEqual(reach.max, label.area.max + 0.5f));
        };
        const auto cell = std::ranges::find_if(labels, holds);
        words.insert(cell == labels.end() ? "?" : cell->text);
    }
    return words;
}

// From afar a vehicle keeps its name, its destination and its plates, read from the near model's own lettering
// sheet; only the small print of parts that the stand-in leaves out goes.
TEST(VehicleModel, TheStandInWearsTheWritingOfItsVehicle) {
    const VehicleDesign designs[] = {
        {.shape = "muscle",
         .face = "twin",
         .extras = {"door_panel", "light_bar"},
         .lettering = "POLICE",
         .plate = "KRB 45"},
        {.shape = "city_bus", .lettering = "METRO CITY LINES", .sign = "12  CITY CENTRE", .plate = "KRB 12"},
        {.shape = "school_bus", .lettering = "KERBSIDE SCHOOL DISTRICT", .sign = "SCHOOL BUS", .plate = "KRB 01"},
        {.shape = "double_decker",
         .face = "round",
         .extras = {"deck_band"},
         .lettering = "HIGH STREET",
         .sign = "7  HIGH STREET",
         .plate = "KRB 09"},
    };
    const std::set<std::string> smallPrint{"EMERGENCY DOOR", "STOP"};
    for (const VehicleDesign& design : designs) {
        SCOPED_TRACE(design.shape);
        const VehicleModel model = buildVehicleModel(design);
        std::set<std::string> near = writingOn(*model.body, kLetteringSlot, model.labels);
        for (const DoorModel& door : model.doors) near.merge(writingOn(*door.mesh, kLetteringSlot, model.labels));
        std::erase_if(near, [&](const std::string& words) { return smallPrint.contains(words); });
        EXPECT_TRUE(near.contains(design.lettering) && near.contains(design.plate));
        EXPECT_EQ(writingOn(*model.standIn, kFarLetteringSlot, model.labels), near);
    }
}

/// Whether a point lies within a bus's body, behind its skin and glass, from its wheels' tops to its roof.
bool withinBody(const VehicleModel& bus, Vec3 point) {
    const float front = bus.bonnetView.z - 0.1f;
    return std::abs(point.x) < bus.size.x / 2 - 0.015f && point.y > bus.wheels.radius && point.y < bus.size.y - 0.05f &&
           point.z > -bus.size.z / 2 + 0.05f && point.z < front;
}

/// Whether it lies in the middle of its cabin, over the aisle and the seats beside it.
bool overTheAisle(const VehicleModel& bus, Vec3 point) {
    return std::abs(point.x) < 0.4f && point.y > bus.wheels.archTop() + 0.15f && point.y < bus.size.y - 0.5f &&
           std::abs(point.z) < bus.size.z / 2 - 1.6f;
}

// What the driving camera sees of a vehicle is its body with the round parts in fewer sides: a share of its
// triangles, with the same writing, and no corner of either further from the other than half as much again as the
// tolerance it was made to (corners placed on its coarser shell move by a little more than the shell does). A bus
// is seen by that camera only through its windows, which carry its cabin: none of the cabin is built behind them.
TEST(VehicleModel, TheDrivingBodyIsTheBodyInFewerTrianglesAndWithinItsToleranceOfIt) {
    const struct {
        VehicleDesign design;
        float share; ///< the most of the body's triangles
    } cases[] = {
        {{.shape = "school_bus", .lettering = "KERBSIDE SCHOOL DISTRICT", .sign = "SCHOOL BUS", .plate = "KRB 01"},
         0.7f},
        {{.shape = "city_bus", .lettering = "METRO CITY LINES", .sign = "12  CITY CENTRE", .plate = "KRB 12"}, 0.7f},
        {{.shape = "hatchback", .face = "round", .plate = "KRB 33"}, 0.99f},
        {{.shape = "muscle", .face = "twin", .extras = {"light_bar"}, .lettering = "POLICE", .plate = "KRB 45"}, 0.99f},
    };
    for (const auto& [design, share] : cases) {
        SCOPED_TRACE(design.shape);
        const VehicleModel model = buildVehicleModel(design);
        ASSERT_TRUE(model.drivingBody && model.drivingTyre && model.drivingRim);
        EXPECT_GT(model.roundTolerance, 0.004f);
        EXPECT_LT(model.roundTolerance, 0.015f);
        EXPECT_GT(model.drivingFrom, model.size.z);
        EXPECT_LE(float(model.drivingBody->triangleCount()), share * float(model.body->triangleCount()));
        EXPECT_LT(model.drivingRim->triangleCount(), model.rim->triangleCount());
        EXPECT_EQ(writingOn(*model.drivingBody, kLetteringSlot, model.labels),
                  writingOn(*model.body, kLetteringSlot, model.labels));
        const float within = 1.5f * model.roundTolerance;
        const auto outside = [&](Vec3 point) { return !model.drivingCabinOnGlass || !withinBody(model, point); };
        EXPECT_LT(farthest(*model.drivingBody, *model.body), within);
        EXPECT_LT(farthest(*model.body, *model.drivingBody, outside), within);
        const auto inside = [&](const Mesh& mesh) {
            return std::ranges::count_if(mesh.vertices,
                                         [&](const Vertex& corner) { return overTheAisle(model, corner.position); });
        };
        EXPECT_EQ(model.drivingCabinOnGlass, design.shape != "hatchback" && design.shape != "muscle");
        if (model.drivingCabinOnGlass) {
            EXPECT_GT(inside(*model.body), 100);
            EXPECT_EQ(inside(*model.drivingBody), 0);
        }
        EXPECT_LT(farthest(*model.drivingTyre, *model.tyre), within);
        EXPECT_LT(farthest(*model.tyre, *model.drivingTyre), within);
    }
}

// A flat pane seen from above mirrors the ground alone, one flat colour. A bus's rear windows, seen from where the
// driving camera follows it, mirror the sky over their upper part and the ground at their foot, near by and as that
// camera sees them.
TEST(VehicleModel, ABusRearWindowsMirrorTheSkyOverTheGroundToTheDrivingCamera) {
    const VehicleModel bus = buildVehicleModel(
        {.shape = "school_bus", .lettering = "KERBSIDE SCHOOL DISTRICT", .sign = "SCHOOL BUS", .plate = "KRB 01"});
    const Vec3 size = bus.size, eye{0, 1.3f + 1.85f * size.y, -(size.z / 2 + 3.4f + 1.75f * size.y)};
    for (const Mesh* body : {bus.body.get(), bus.drivingBody.get()}) {
        float lowestAtTop = 1, highestAtFoot = -1;
        int tops = 0, feet = 0;
        for (const auto index : body->subMeshes[kGlassSlot]) {
            const Vertex& corner = body->vertices[index];
            if (corner.normal.z > -0.5f || corner.position.y < 1.8f) continue;
            const Vec3 view = glm::normalize(corner.position - eye);
            const float mirrored = view.y - 2 * glm::dot(view, corner.normal) * corner.normal.y;
            if (corner.position.y > 2.3f) {
                lowestAtTop = std::min(lowestAtTop, mirrored);
                ++tops;
            } else if (corner.position.y < 1.9f) {
                highestAtFoot = std::max(highestAtFoot, mirrored);
                ++feet;
            }
        }
        EXPECT_GE(tops, 6);
        EXPECT_GE(feet, 6);
        EXPECT_GT(lowestAtTop, 0.05f);
        EXPECT_LT(highestAtFoot, -0.1f);
    }
}

/// How far along the ray from `from` the nearest triangle of those slots that faces it lies, if one does.
std::optional<float> nearestFacing(const Mesh& mesh, Vec3 from, Vec3 along, std::initializer_list<int> slots = {}) {
    std::optional<float> nearest;
    for (std::size_t slot = 0; slot < mesh.subMeshes.size(); ++slot) {
        if (slots.size() > 0 && std::ranges::find(slots, int(slot)) == slots.end()) continue;
        const auto& indices = mesh.subMeshes[slot];
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            const Vec3 a = mesh.vertices[indices[t]].position, b = mesh.vertices[indices[t + 1]].position,
                       c = mesh.vertices[indices[t + 2]].position;
            const Vec3 ab = b - a, ac = c - a, p = glm::cross(along, ac);
            const float det = glm::dot(ab, p);
            if (glm::dot(glm::cross(ab, ac), along) >= 0 || std::abs(det) < 1e-12f) continue;
            const Vec3 s = from - a;
            const float u = glm::dot(s, p) / det;
            const Vec3 q = glm::cross(s, ab);
            const float v = glm::dot(along, q) / det, distance = glm::dot(ac, q) / det;
            if (u < 0 || v < 0 || u + v > 1 || distance <= 0) continue;
            if (!nearest || distance < *nearest) nearest = distance;
        }
    }
    return nearest;
}

/// The middle of each triangle of the slot whose first corner has about that colour.
std::vector<std::pair<Vec3, Vec3>> middlesOf(const Mesh& mesh, int slot, Color color) {
    std::vector<std::pair<Vec3, Vec3>> middles;
    const auto& indices = mesh.subMeshes[slot];
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vertex &a = mesh.vertices[indices[t]], &b = mesh.vertices[indices[t + 1]],
                     &c = mesh.vertices[indices[t + 2]];
        const Vec3 normal = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(normal) < 1e-6f ||
            glm::distance(Vec3(a.color.r, a.color.g, a.color.b), Vec3(color.r, color.g, color.b)) > 0.02f)
            continue;
        middles.emplace_back((a.position + b.position + c.position) / 3.f, glm::normalize(normal));
    }
    return middles;
}

// The driving body's roof panel and window frames take the place of the paint under them, which was shaded and then
// covered; the full body's lie over it.
TEST(VehicleModel, TheSchoolBusDrivingBodyPaintsNothingUnderItsRoofPanelAndFrames) {
    const VehicleDesign design{.shape = "school_bus",
                               .accent = Color::hex(0xF4F5F2),
                               .lettering = "KERBSIDE SCHOOL DISTRICT",
                               .sign = "SCHOOL BUS",
                               .plate = "KRB 01"};
    const VehicleModel bus = buildVehicleModel(design);
    const auto paintUnder = [](const Mesh& body, Color color, bool roof) {
        int covered = 0, seen = 0;
        for (const auto& [middle, normal] : middlesOf(body, kEnamelSlot, color)) {
            if (roof ? normal.y < 0.95f : std::abs(normal.x) < 0.9f) continue;
            ++seen;
            const auto paint = nearestFacing(body, middle + normal * 0.02f, -normal, {kPaintSlot});
            if (paint && *paint < 0.04f) ++covered;
        }
        return std::pair{covered, seen};
    };
    for (const auto& [color, roof] : {std::pair{design.accent, true}, std::pair{finish::kGlossBlack.color, false}}) {
        const auto [nearCovered, nearSeen] = paintUnder(*bus.body, color, roof);
        const auto [drivingCovered, drivingSeen] = paintUnder(*bus.drivingBody, color, roof);
        EXPECT_GE(nearSeen, 10);
        EXPECT_GT(nearCovered, nearSeen / 2);
        EXPECT_GE(drivingSeen, 10);
        EXPECT_EQ(drivingCovered, 0);
    }
}

// Behind glass that carries the cabin, only the doorway shows the inside: the driving body lays its floor only in
// front of a bulkhead behind the doorway, and whatever way a camera looks in at the doorway it meets the inside.
TEST(VehicleModel, ABusDrivingBodyFloorsOnlyWhatItsDoorwayShows) {
    const VehicleModel bus = buildVehicleModel(
        {.shape = "school_bus", .lettering = "KERBSIDE SCHOOL DISTRICT", .sign = "SCHOOL BUS", .plate = "KRB 01"});
    const float half = bus.size.x / 2, door = bus.entrance.z;
    const Color kFloorColor = Color::hex(0x535964); // which its steps share
    const auto floorBehind = [&](const Mesh& body, float z) {
        return std::ranges::count_if(middlesOf(body, kMatteSlot, kFloorColor), [&](const auto& middle) {
            return middle.second.y > 0.99f && middle.first.z < z && std::abs(middle.first.x) < half - 0.1f;
        });
    };
    EXPECT_GT(floorBehind(*bus.body, door - 3.5f), 0);
    EXPECT_EQ(floorBehind(*bus.drivingBody, door - 3.5f), 0);
    EXPECT_GT(floorBehind(*bus.drivingBody, door), 0);
    float floor = 0;
    for (const auto& [middle, normal] : middlesOf(*bus.body, kMatteSlot, kFloorColor))
        if (normal.y > 0.99f) floor = std::max(floor, middle.y);
    int rays = 0;
    for (const float yaw : {-65.f, -40.f, 0.f, 40.f, 65.f})
        for (const float pitch : {0.f, -10.f, -15.f, -35.f})
            for (const Vec2& through : {Vec2(-0.25f, 0.9f), Vec2(0, 1.5f), Vec2(0.25f, 2.1f)}) {
                SCOPED_TRACE(testing::Message() << yaw << " " << pitch << " " << through.y);
                const Vec3 along{-std::cos(glm::radians(pitch)) * std::cos(glm::radians(yaw)),
                                 std::sin(glm::radians(pitch)),
                                 std::cos(glm::radians(pitch)) * std::sin(glm::radians(yaw))};
                const Vec3 at{half - 0.02f, through.y, door + through.x};
                const auto hit = nearestFacing(*bus.drivingBody, at, along);
                ASSERT_TRUE(hit);
                const Vec3 met = at + along * *hit;
                EXPECT_GT(met.x, -half - 0.01f);
                // Below the floor lies only the step well, inside the doorway.
                const bool inWell = met.x > half - 0.6f && std::abs(met.z - door) < 0.5f;
                EXPECT_TRUE(met.y > floor - 0.03f || inWell) << met.x << " " << met.y << " " << met.z;
                ++rays;
            }
    EXPECT_EQ(rays, 60);
}

// A bus's chassis has no top, which its floor hides, and still closes the arches: a ray in through each, level or
// from a little above, meets the tyre, the chassis or the body, and no ray falls through under the floor.
TEST(VehicleModel, ABusChassisClosesItsArchesWithNoTopUnderTheFloor) {
    const VehicleModel bus = buildVehicleModel(
        {.shape = "school_bus", .lettering = "KERBSIDE SCHOOL DISTRICT", .sign = "SCHOOL BUS", .plate = "KRB 01"});
    const Color kUnderside = finish::kUnderside.color;
    for (const Mesh* body : {bus.body.get(), bus.drivingBody.get()}) {
        int ups = 0;
        for (const auto& [middle, normal] : middlesOf(*body, kMatteSlot, kUnderside))
            ups += normal.y > 0.99f && std::abs(middle.x) < 0.5f;
        EXPECT_EQ(ups, 0);
        for (const float z : {bus.wheels.frontZ, bus.wheels.rearZ}) {
            for (const float height : {0.6f, 0.8f, 1.0f}) {
                for (const float down : {0.f, 0.2f}) {
                    const Vec3 from{bus.size.x / 2 + 1, height + down, z + bus.wheels.radius * 0.7f};
                    const auto hit = nearestFacing(*body, from, glm::normalize(Vec3(-1, -down, 0)));
                    EXPECT_TRUE(hit) << z << " " << height << " " << down;
                }
            }
        }
    }
}

// What lies in front of a bus's lined cabin is left out of a view that sees it through the cabin's section, as from
// where the driving camera follows, and what lies within the cabin, its lining, floor and steps, of a view from the
// side away from its doorway or from behind or in front, as that camera's; and from every place round the bus,
// whatever a view leaves out so lies behind a surface of the body that faces the eye. From the kerb's side, where the
// doorway shows the cabin, nothing of it is left out.
TEST(VehicleModel, ABusDrivingBodyLeavesOutOnlyWhatItsCabinHides) {
    const VehicleModel bus = buildVehicleModel(
        {.shape = "school_bus", .lettering = "KERBSIDE SCHOOL DISTRICT", .sign = "SCHOOL BUS", .plate = "KRB 01"});
    const Mesh& body = *bus.drivingBody;
    ASSERT_TRUE(body.section);
    ASSERT_TRUE(body.enclosure);
    EXPECT_FALSE(bus.body->section) << "the full body, whose cabin shows through its glass";
    EXPECT_FALSE(bus.body->enclosure);
    Mesh open = body;
    open.hiddenRuns.clear();
    open.enclosedRuns.clear();
    Mesh sectionAlone = body;
    sectionAlone.enclosedRuns.clear();
    std::size_t hidden = 0, enclosed = 0, paintEnclosed = 0;
    for (const auto& run : body.hiddenRuns) hidden += run.count;
    EXPECT_GT(hidden, 400u);
    // Every triangle enclosed lies within the enclosure on the inner side of its opening.
    const Mesh::Enclosure& enclosure = *body.enclosure;
    for (const auto& run : body.enclosedRuns) {
        for (std::size_t i = 3 * run.first; i < 3 * (run.first + run.count); ++i) {
            const Vec3 point = body.vertices[body.subMeshes[run.slot][i]].position;
            EXPECT_LE(glm::dot(enclosure.opening, Vec4(point, 1)), 1e-4f);
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(point, enclosure.low - 1e-4f)) &&
                        glm::all(glm::lessThanEqual(point, enclosure.high + 1e-4f)))
                << point.x << " " << point.y << " " << point.z;
        }
        enclosed += run.count;
        if (run.slot == kPaintSlot) paintEnclosed += run.count;
    }
    EXPECT_GT(enclosed, 60u);
    EXPECT_GT(paintEnclosed, 10u) << "the bonnet's and the wings' tails, which stand within the body's front";
    // The triangles that a view from `eye` leaves out of `mesh` for the section and the enclosure alone, by slot.
    const auto leftOutOf = [&](const Mesh& mesh, Vec3 eye, Vec3 at) {
        const Mat4 toClip = kb::View::looking(eye, glm::normalize(at - eye), Vec3(0, 1, 0),
                                              perspectiveProjection(55, 16.f / 9, 0.3f, 500))
                                .worldToClip;
        std::vector<std::vector<std::array<Vec3, 3>>> out(body.subMeshes.size());
        for (std::size_t slot = 0; slot < body.subMeshes.size(); ++slot) {
            Mesh::Indices sifted, whole;
            TriangleSieve(mesh, slot).sift(toClip, {1280, 720}, TriangleSieve::Front::Clockwise, sifted);
            TriangleSieve(open, slot).sift(toClip, {1280, 720}, TriangleSieve::Front::Clockwise, whole);
            std::multiset<std::array<std::uint32_t, 3>> kept;
            for (std::size_t i = 0; i < sifted.size(); i += 3) kept.insert({sifted[i], sifted[i + 1], sifted[i + 2]});
            for (std::size_t i = 0; i < whole.size(); i += 3) {
                const auto found = kept.find({whole[i], whole[i + 1], whole[i + 2]});
                if (found != kept.end()) {
                    kept.erase(found);
                    continue;
                }
                out[slot].push_back({body.vertices[whole[i]].position, body.vertices[whole[i + 1]].position,
                                     body.vertices[whole[i + 2]].position});
            }
        }
        return out;
    };
    const auto leftOut = [&](Vec3 eye, Vec3 at) { return leftOutOf(body, eye, at); };
    const auto countOf = [](const auto& out) {
        std::size_t count = 0;
        for (const auto& slot : out) count += slot.size();
        return count;
    };
    // Behind and above, 0.6 m off the middle, as the driving camera follows.
    EXPECT_GT(countOf(leftOutOf(sectionAlone, {0.6f, 7, -13}, {0, 1, 6})), 150u);
    EXPECT_GT(countOf(leftOut({0.6f, 7, -13}, {0, 1, 6})),
              countOf(leftOutOf(sectionAlone, {0.6f, 7, -13}, {0, 1, 6})) + 40);
    // From the kerb, looking in at the doorway, level and from above.
    for (const Vec3& eye : {Vec3(6, 1.5f, bus.entrance.z + 2), Vec3(9, 5, bus.entrance.z - 3)}) {
        const Vec3 door{bus.size.x / 2, 1.2f, bus.entrance.z};
        EXPECT_EQ(countOf(leftOut(eye, door)), countOf(leftOutOf(sectionAlone, eye, door))) << eye.x << " " << eye.z;
    }
    std::size_t looked = 0;
    for (const float yaw : {0.f, 20.f, 45.f, 70.f, 90.f, 120.f, 160.f, 180.f, 220.f, 270.f, 320.f, 345.f}) {
        for (const float distance : {6.f, 14.5f, 40.f}) {
            for (const float height : {0.4f, 1.5f, 3.5f, 7.f, 20.f}) {
                const Vec3 eye{distance * std::sin(glm::radians(yaw)), height, -distance * std::cos(glm::radians(yaw))};
                const auto out = leftOut(eye, {0, 1.2f, 0});
                for (const auto& slot : out) {
                    for (const auto& corners : slot) {
                        // Each corner, drawn a little into the triangle, and its middle lie behind the body's surface.
                        const Vec3 middle = (corners[0] + corners[1] + corners[2]) / 3.f;
                        for (const Vec3& corner : corners) {
                            for (const Vec3& point : {glm::mix(corner, middle, 0.05f), middle}) {
                                const float far = glm::distance(eye, point);
                                const auto nearest = nearestFacing(body, eye, (point - eye) / far);
                                // The cabin's lining lies as little as 8 mm within the skin where its edges round
                                // over.
                                const bool within = glm::all(glm::lessThanEqual(point, enclosure.high)) &&
                                                    glm::all(glm::greaterThanEqual(point, enclosure.low));
                                ASSERT_TRUE(nearest && *nearest < far - (within ? 0.002f : 0.01f))
                                    << yaw << " " << distance << " " << height << " at " << point.x << " " << point.y
                                    << " " << point.z;
                            }
                        }
                        ++looked;
                    }
                }
            }
        }
    }
    EXPECT_GT(looked, 1000u);
}

// The muscle car's bonnet rounds over into its nose, and its boot into its tail, through a band some 6 cm or more
// tall, so that the paint's highlight lies along each edge as a soft band: across the middle of the body, the paint
// within 30 cm of each end that faces between a sixth and five sixths of the way from up to along the car spans that
// height. Folded over in a few centimetres, as before, the edge read hard from the chasing camera.
TEST(VehicleModel, AMuscleCarsBonnetAndBootRoundOverIntoItsEnds) {
    const auto bands = [](const VehicleDesign& design) {
        const VehicleModel model = buildVehicleModel(design);
        std::array<Vec2, 2> band{Vec2{kInfinity, -kInfinity}, Vec2{kInfinity, -kInfinity}};
        for (const auto index : model.body->subMeshes.at(kPaintSlot)) {
            const Vertex& corner = model.body->vertices[index];
            const float fromUp = std::acos(std::clamp(corner.normal.y, -1.f, 1.f)) * kRadToDeg;
            if (std::abs(corner.position.x) > 0.35f || std::abs(corner.position.z) < model.size.z / 2 - 0.3f ||
                fromUp < 15 || fromUp > 75)
                continue;
            Vec2& end = band[corner.position.z > 0 ? 0 : 1];
            end = {std::min(end.x, corner.position.y), std::max(end.y, corner.position.y)};
        }
        return std::array<float, 2>{band[0].y - band[0].x, band[1].y - band[1].x};
    };
    for (const auto& [nose, tail] :
         {bands({.shape = "muscle", .face = "twin", .plate = "KRB 45"}), bands({.shape = "muscle",
                                                                         .face = "twin",
                                                                         .extras = {"light_bar", "bull_bar"},
                                                                         .lettering = "POLICE",
                                                                         .plate = "KRB 45"})}) {
        EXPECT_GT(nose, 0.06f);
        EXPECT_GT(tail, 0.06f);
    }
}

// The muscle car's tail reads as a car's rather than a slab: its lamps set in a panel of the grille's black across
// the tail, in the grille's chrome surround above and below it, and its chrome bumper rounded in section, its face's
// light turning up towards its top and down towards its foot. The tail was one sheet of paint with lamps laid on it,
// over a bar of flat faces.
TEST(VehicleModel, AMuscleCarsTailSetsItsLampsInAPanelOverARoundedBumper) {
    for (const bool driving : {false, true}) {
        SCOPED_TRACE(driving);
        const VehicleModel model = buildVehicleModel(
            {.shape = "muscle", .face = "twin", .extras = {"light_bar"}, .lettering = "POLICE", .plate = "KRB 45"});
        const Mesh& body = driving ? *model.drivingBody : *model.body;
        const float tail = -model.size.z / 2;
        // The rear-facing corners of a slot within 15 cm of the tail, by height.
        const auto rearward = [&](int slot, const std::function<bool(const Vertex&)>& counts) {
            Vec2 across{kInfinity, -kInfinity}, height{kInfinity, -kInfinity};
            for (const auto index : body.subMeshes.at(slot)) {
                const Vertex& corner = body.vertices[index];
                if (corner.position.z > tail + 0.15f || !counts(corner)) continue;
                across = {std::min(across.x, corner.position.x), std::max(across.y, corner.position.x)};
                height = {std::min(height.x, corner.position.y), std::max(height.y, corner.position.y)};
            }
            return std::pair{across, height};
        };
        const auto [panelAcross, panelHeight] = rearward(kMatteSlot, [](const Vertex& corner) {
            // Clear of the plate, whose letters are of the same black.
            return corner.normal.z < -0.9f && corner.position.y > 0.5f && std::abs(corner.position.x) > 0.3f &&
                   glm::distance(Vec3(corner.color.r, corner.color.g, corner.color.b),
                                 Vec3(finish::kBlackTrim.color.r, finish::kBlackTrim.color.g,
                                      finish::kBlackTrim.color.b)) < 0.02f;
        });
        EXPECT_LT(panelAcross.x, -0.7f);
        EXPECT_GT(panelAcross.y, 0.7f);
        const auto [surroundAcross, surroundHeight] = rearward(kChromeSlot, [&](const Vertex& corner) {
            return corner.normal.z < -0.9f && corner.position.y > panelHeight.x - 0.05f;
        });
        EXPECT_LT(surroundHeight.x, panelHeight.x) << "no chrome under the panel";
        EXPECT_GT(surroundHeight.y, panelHeight.y) << "no chrome over the panel";
        // The plate is seated in the panel, between the lamps, not loose on the paint below it.
        const auto [plateAcross, plateHeight] = rearward(kEnamelSlot, [](const Vertex& corner) {
            return corner.normal.z < -0.9f && std::abs(corner.position.x) < 0.25f &&
                   std::min({corner.color.r, corner.color.g, corner.color.b}) > 0.6f;
        });
        ASSERT_LT(plateAcross.x, plateAcross.y) << "no plate on the tail";
        EXPECT_GE(plateHeight.x, panelHeight.x) << "the plate hangs below the panel";
        EXPECT_LE(plateHeight.y, panelHeight.y) << "the plate stands over the panel";
        // The bumper's face: the chrome below the panel that faces back.
        float top = -1, foot = 1;
        for (const auto index : body.subMeshes.at(kChromeSlot)) {
            const Vertex& corner = body.vertices[index];
            if (corner.position.z > tail + 0.15f || corner.position.y > panelHeight.x - 0.1f ||
                std::abs(corner.position.x) > 0.5f || corner.normal.z > -0.3f)
                continue;
            top = std::max(top, corner.normal.y), foot = std::min(foot, corner.normal.y);
        }
        EXPECT_GT(top, 0.3f);
        EXPECT_LT(foot, -0.3f);
    }
}

TEST(ContactShadow, DarkUnderEveryVehicleAndGoneTheSameWayBeyondEachSide) {
    for (const Vec3& size : {Vec3(1.8f, 1.4f, 4.2f), Vec3(2.5f, 3.2f, 10.5f)}) {
        const MeshPtr shadow = makeContactShadow(size);
        const Vec2 half = Vec2(size.x, size.z) / 2.f;
        Vec2 reach{0}, dark{0};
        for (const Vertex& corner : shadow->vertices) {
            const Vec2 at = glm::abs(Vec2(corner.position.x, corner.position.z));
            EXPECT_EQ(corner.position.y, 0);
            reach = glm::max(reach, at);
            if (corner.color.a > 0.5f) dark = glm::max(dark, at);
            // Beyond the body it fades from the side's very edge, which a band still dark some way out did not: far
            // ahead that read as a dark outline round the car.
            if (glm::any(glm::greaterThan(at, half + 0.05f))) {
                EXPECT_LT(corner.color.a, 0.3f) << size.z;
            }
        }
        // As far beyond the sides as beyond the ends, for a car and for a bus, and still dark where the body meets
        // the road.
        EXPECT_NEAR(reach.x - half.x, reach.y - half.y, 1e-4f) << size.z;
        EXPECT_GT(reach.x - half.x, 0.4f);
        EXPECT_LT(reach.x - half.x, 1.0f);
        EXPECT_GE(dark.x, half.x);
        EXPECT_GE(dark.y, half.y);
        float area = 0;
        for (std::size_t i = 0; i < shadow->subMeshes[0].size(); i += 3) {
            const Vec3 a = shadow->vertices[shadow->subMeshes[0][i]].position;
            const Vec3 b = shadow->vertices[shadow->subMeshes[0][i + 1]].position;
            const Vec3 c = shadow->vertices[shadow->subMeshes[0][i + 2]].position;
            const Vec3 facing = glm::cross(b - a, c - a);
            EXPECT_GT(facing.y, 0) << "a triangle faces down";
            area += facing.y / 2;
        }
        // Whole, without a gap: the rectangle out to its reach, less a little at its rounded corners.
        EXPECT_LT(area, 4 * reach.x * reach.y);
        EXPECT_GT(area, 4 * reach.x * reach.y - 1);
    }
}

} // namespace
} // namespace kb::art::vehicles
