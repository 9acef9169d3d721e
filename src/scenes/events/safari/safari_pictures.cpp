/*
 * Sets up small stages for the menus' pictures: grass, a dirt track, trees, the safari bus and a
 * few animals, seen from a given eye. `kShots` holds the fixed views, and `buildStage` turns one
 * of them into objects when the picture's callback is run. Animals are placed relative to the eye
 * and its view, not to the bus. `defineSafariPicture` relies on that: it swings a fixed view's eye
 * round its focus, and the animals come along.
 */
#include "scenes/events/safari/safari_pictures.hpp"

#include "art/animals/animals.hpp"
#include "art/city/model.hpp"
#include "art/safari/park_art.hpp"
#include "engine/core/random.hpp"
#include "engine/core/template.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "scenes/events/core/events.hpp"
#include "scenes/events/safari/safari_scenes.hpp"
#include "scenes/level/city/town_pictures.hpp"

#include <algorithm>
#include <span>

namespace kb::scenes {
namespace {

using art::Model;

/// An animal in the picture: metres from the eye along the view, and to its right (negative: to its left), turned
/// by `heading` from facing the eye.
struct Sighting {
    // Serves twice, as the name of the animal's object and as the species handed to
    // `art::buildAnimal`.
    const char* species;
    float along;
    float across;
    float heading;
    int variant = 0;
};

/// A picture of the safari bus on a track of the savannah, with some of the park's animals about it.
struct SafariShot {
    // Both the picture's name and the key by which `defineSafariPicture` finds a view to vary.
    const char* name;
    LightMode light;
    Vec3 eye;
    Vec3 focus;
    // Only a view of one of the constant arrays below, which last as long as the program, so a
    // copied shot stays valid.
    std::span<const Sighting> animals;
    /// The bus stands in a marked bay.
    bool bay = false;
};

constexpr IVec2 kSize{720, 480};
constexpr float kTrackHalfWidth = 3.6f;
/// Acacias stand this far from the track at least, so that none hides the bus.
constexpr float kClearOfTrack = 14;

constexpr Sighting kGrazers[] = {
    {"giraffe", 22, 7.5f, 60}, {"giraffe", 27, 11, 100, 1}, {"zebra", 15, -6.5f, 80}, {"zebra", 17, -8.5f, 110, 1}};
constexpr Sighting kHerd[] = {
    {"elephant", 20, -7.5f, 70}, {"elephant", 25, -10.5f, 100, 1}, {"antelope", 14, 6.5f, 250}};
constexpr Sighting kEvening[] = {
    {"giraffe", 24, -8.5f, 80}, {"zebra", 16, 6.5f, 260}, {"zebra", 18, 8.5f, 240, 1}, {"antelope", 13, -6.5f, 120}};
constexpr Sighting kByTheBay[] = {{"rhino", 18, 7.5f, 250}, {"antelope", 15, -7.5f, 100}};

constexpr SafariShot kShots[] = {
    {"DrillDownImage/safari", LightMode::Day, {-7.5f, 3, 8}, {0.8f, 1.6f, 0}, kGrazers},
    {"DrillDownImage/safari_job", LightMode::Day, {7.5f, 2.4f, 7}, {-0.8f, 1.6f, 0}, kHerd},
    {"DrillDownImage/safari_tours", LightMode::Dusk, {-6, 2.2f, -8}, {0.8f, 1.8f, 2}, kEvening},
    {"DrillDownImage/safari_bus_parking", LightMode::Day, {-8, 4.5f, 9}, {0.6f, 0.8f, 0}, kByTheBay, true},
    // The park before its first visit: the bus alone on the track.
    {"DrillDownImage/safari_unvisited", LightMode::Day, {-7.5f, 3, 8}, {0.8f, 1.6f, 0}, {}},
};

// `yaw` is in degrees. The model's near form is used however far off the piece stands.
void addModel(Object& parent, const Model& model, Vec3 position, float yaw, float scale = 1) {
    Object& piece = parent.addChild("Scenery", position, Quat(glm::radians(Vec3{0, yaw, 0})));
    piece.setLocalScale(Vec3(scale));
    piece.add<MeshRenderer>(model.near->whole(), art::cityMaterials());
}

/// The savannah round a straight dirt track along z, and a bay's lines when asked for.
void addLand(Object& stage, bool bay) {
    // The dirt lies `kLift` above the grass, and a bay's paint higher still at 0.04, since
    // surfaces at one height would flicker through each other.
    constexpr float kReach = 400, kLift = 0.02f;
    art::MeshBuilder ground;
    ground.slot(art::slot::Plain).color(art::kSavannahGrass);
    // The quads here list their corners in the same order round, so that they all face the same
    // way, up.
    ground.quad({-kReach, 0, -kReach}, {-kReach, 0, kReach}, {kReach, 0, kReach}, {kReach, 0, -kReach});
    ground.color(art::kDirt);
    ground.quad({-kTrackHalfWidth, kLift, -kReach}, {-kTrackHalfWidth, kLift, kReach}, {kTrackHalfWidth, kLift, kReach},
                {kTrackHalfWidth, kLift, -kReach});
    if (bay) {
        // A bay a little wider and longer than the bus, its lines yellow.
        constexpr float kHalfWidth = 1.95f, kHalfLength = 7.5f, kLine = 0.15f, kPaint = 0.04f;
        ground.color(art::colors::kYellow);
        for (const float side : {-1.f, 1.f}) {
            // `kLine` is half a line's width: the line at x = 1.95 runs from 1.8 to 2.1. Each pass
            // draws one long side and one end, and the two passes close a bay of 3.9 by 15, the
            // size that `addBusBays` gives the park's own bays.
            const float x = side * kHalfWidth;
            ground.quad({x - kLine, kPaint, -kHalfLength}, {x - kLine, kPaint, kHalfLength},
                        {x + kLine, kPaint, kHalfLength}, {x + kLine, kPaint, -kHalfLength});
            const float z = side * kHalfLength;
            ground.quad({-kHalfWidth, kPaint, z - kLine}, {-kHalfWidth, kPaint, z + kLine},
                        {kHalfWidth, kPaint, z + kLine}, {kHalfWidth, kPaint, z - kLine});
        }
    }
    stage.addChild("Ground").add<MeshRenderer>(ground.build(art::slot::Count), art::cityMaterials());
}

void addTrees(Object& stage) {
    // The fixed seed repeats the same sequence for each stage, so the pictures share one
    // landscape.
    Random random(23);
    for (int i = 0; i < 40; ++i) {
        const Vec2 at{random.range(-160.f, 160.f), random.range(-60.f, 220.f)};
        // Skips the tree rather than trying another spot, so 40 is the most there can be. A
        // skipped tree draws no model, turn or size, so a change to `kClearOfTrack` also shifts
        // the trees and bushes after it.
        if (std::abs(at.x) < kClearOfTrack) continue;
        addModel(stage, art::acacia(random.range(0, 3)), {at.x, 0, at.y}, random.range(0.f, 360.f),
                 random.range(0.85f, 1.2f));
    }
    for (int i = 0; i < 30; ++i) {
        const Vec2 at{random.range(-60.f, 60.f), random.range(-40.f, 80.f)};
        // Bushes may come closer than trees, to 5.6 from the track's middle, which is 2 beyond its
        // edge.
        if (std::abs(at.x) < kTrackHalfWidth + 2) continue;
        addModel(stage, art::savannahBush(random.range(0, 2)), {at.x, 0, at.y}, random.range(0.f, 360.f));
    }
    // Six pieces ring the stage 60 degrees apart, at 20, 80 and so on to 320. Each of the three
    // models comes twice, on opposite sides and with a different turn.
    for (int i = 0; i < 6; ++i) {
        const float angle = glm::radians(static_cast<float>(i) * 60 + 20);
        addModel(stage, art::distantRange(i % 3), {std::cos(angle) * 520, 0, std::sin(angle) * 520},
                 static_cast<float>(i) * 47);
    }
}

Object& buildStage(Object& stage, const SafariShot& shot) {
    addLand(stage, shot.bay);
    addTrees(stage);
    Template::load("CarsShowpiece/HM_SAFARIBUS_001").instantiate(&stage);
    const Vec2 eye{shot.eye.x, shot.eye.z};
    // The view is flattened to the ground, so `along` is not shortened by the eye's tilt. Eye and
    // focus must differ in x or z, or there is no direction to normalize.
    const Vec2 ahead = glm::normalize(Vec2{shot.focus.x, shot.focus.z} - eye);
    // A quarter turn from `ahead`: looking along +z, right is +x.
    const Vec2 right{ahead.y, -ahead.x};
    // The yaw that points an animal back along the view. Looking along +x it is -90, which faces
    // -x; the animal's own heading is added to it.
    const float facingEye = glm::degrees(std::atan2(-ahead.x, -ahead.y));
    for (const Sighting& animal : shot.animals) {
        // For "DrillDownImage/safari", `ahead` is about (0.72, -0.69) and `right` about (-0.69,
        // -0.72), so the giraffe at 22 along and 7.5 across stands near x = 3.1, z = -12.7.
        const Vec2 at = eye + ahead * animal.along + right * animal.across;
        Object& root =
            stage.addChild(animal.species, {at.x, 0, at.y}, Quat(glm::radians(Vec3{0, facingEye + animal.heading, 0})));
        art::buildAnimal(root, animal.species, animal.variant);
    }
    return stage;
}

} // namespace

void defineSafariPictures() {
    defineDrillDownThumbnail(
        {"safari", "DrillDownImage/safari", "Safari.Confirm.Title", "DrillDown.Safari.Text", ui::theme::kGreen});
    defineDrillDownThumbnail({"safari_job", "DrillDownImage/safari_job", "Safari.Jobs.Title",
                              "DrillDown.SafariJobs.Text", ui::theme::kGreen});
    defineDrillDownThumbnail({"safari_tours", "DrillDownImage/safari_tours", "Safari.Tours.Title",
                              "DrillDown.SafariTours.Text", ui::theme::kSky});
    defineDrillDownThumbnail({"safari_bus_parking", "DrillDownImage/safari_bus_parking", "SafariBusParking.Intro.Title",
                              "DrillDown.SafariBusParking.Text", ui::theme::kYellow});
    // The callback keeps a reference to its shot, which holds because `kShots` outlives this call;
    // a copied table would not do.
    for (const SafariShot& shot : kShots)
        defineStagePicture(shot.name, {kSize, shot.eye, shot.focus, 44, parkSky(shot.light)},
                           [&shot](Object& stage) -> Object& { return buildStage(stage, shot); });
}

void defineSafariPicture(std::string_view name, std::string_view like, float turn, IVec2 size) {
    const auto* found = std::ranges::find(kShots, like, &SafariShot::name);
    // An unknown `like` defines no picture and reports nothing.
    if (found == std::end(kShots)) return;
    SafariShot shot = *found;
    const Quat round(glm::radians(Vec3{0, turn, 0}));
    // Turns the eye about the vertical through the focus, keeping its height and distance. For
    // "DrillDownImage/safari", a turn of 90 takes the offset (-8.3, 1.4, 8) to (8, 1.4, 8.3), and
    // so the eye to (8.8, 3, 8.3).
    shot.eye = shot.focus + round * (shot.eye - shot.focus);
    // The changed shot is local, so the callback takes a copy, unlike the one in
    // `defineSafariPictures`.
    defineStagePicture(name, {size, shot.eye, shot.focus, 44, parkSky(shot.light)},
                       [shot](Object& stage) -> Object& { return buildStage(stage, shot); });
}

} // namespace kb::scenes
