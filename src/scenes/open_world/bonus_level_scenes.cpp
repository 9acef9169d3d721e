// The bonus levels' scenes: a lesson with items to collect along the way, or a finish line and one AI car to
// beat to it; and the rig that every bonus level's car carries.
#include "art/geometry/mesh_builder.hpp"
#include "art/sound/sounds.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/template.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/level/parking/route_markers.hpp"
#include "game/level/traffic/ai_routes.hpp"
#include "game/level/traffic/smart_ai_car.hpp"
#include "game/open_world/bonus_levels/bonus_level_car.hpp"
#include "game/open_world/bonus_levels/bonus_race.hpp"
#include "kits/camera_rig/virtual_camera.hpp"
#include "scenes/level/effects.hpp"
#include "scenes/level/lesson/course.hpp"
#include "scenes/level/lesson/lesson.hpp"
#include "scenes/level/lesson/lesson_draft.hpp"
#include "scenes/level/lesson/lesson_markers.hpp"
#include "scenes/level/traffic/traffic.hpp"
#include "scenes/open_world/open_world.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

// Metres.
constexpr float kItemHover = 1.6f;
constexpr float kItemReach = 2.2f;
constexpr float kFinishWidth = 12;
/// The rival's place on the grid: on the player's left, its nose by the player's doors.
constexpr float kRivalAside = 2.4f;
constexpr float kRivalBack = 4;
/// From a kerb it keeps its own line this far, then moves into the lane over the next stretch, behind a player who
/// has already gone, or ahead of one who has not. From a lot it moves in behind the gate.
constexpr float kRivalOwnLine = 35;
constexpr float kRivalMerge = 25;
/// It drives on past the line, so that its route does not end before it.
constexpr float kRivalOverrun = 30;
/// Metres a second.
constexpr float kRivalSpeed = 7.5f;
constexpr Color kBlue = Color::hex(0x3BA7F0);

struct ItemLook {
    std::string_view theme;
    Color color;
};

constexpr ItemLook kLooks[] = {
    {"balloon", Color::hex(0xE5484D)}, {"medal", Color::hex(0xFFC21A)}, {"gift", Color::hex(0x9B5DE5)},
    {"puzzle", Color::hex(0x3BA7F0)},  {"star", Color::hex(0xFFC21A)},
};

Color colorOf(std::string_view theme) {
    const auto found = std::ranges::find(kLooks, theme, &ItemLook::theme);
    return found == std::end(kLooks) ? kLooks[0].color : found->color;
}

/// A balloon on its string, a medal on its ribbon, a wrapped gift, a puzzle piece or a star, shaped from a few
/// solids so that it reads from the driver's seat.
MeshPtr itemMesh(std::string_view theme, Color color) {
    art::MeshBuilder b;
    b.color(color).smooth();
    if (theme == "balloon") {
        b.sphere({0, 0.25f, 0}, 0.75f, 14).color(kWhite).cylinder({0, -0.5f, 0}, {0, -1.4f, 0}, 0.03f, 4);
    } else if (theme == "medal") {
        b.cylinder({0, 0, -0.08f}, {0, 0, 0.08f}, 0.7f, 20).color(kBlue).box({0, 0.95f, 0}, {0.35f, 0.6f, 0.05f});
    } else if (theme == "gift") {
        b.box({0, 0, 0}, Vec3{1.1f})
            .color(kWhite)
            .box({0, 0, 0}, {1.14f, 1.14f, 0.2f})
            .box({0, 0, 0}, {0.2f, 1.14f, 1.14f});
    } else if (theme == "puzzle") {
        b.box({0, 0, 0}, {1.1f, 1.1f, 0.3f}).sphere({0.55f, 0, 0}, 0.28f, 10).sphere({0, 0.55f, 0}, 0.28f, 10);
    } else {
        for (int arm = 0; arm < 5; ++arm) {
            const auto turned = b.scope();
            b.rotateZ(72.0f * static_cast<float>(arm)).box({0, 0.45f, 0}, {0.36f, 0.9f, 0.3f});
        }
    }
    return b.build();
}

void addItem(Object& parent, const RoadPose& pose, std::string_view theme, int number) {
    Object& item = parent.addChild(fmt::format("Item{}", number), pose.position + kItemHover * kUp, pose.rotation());
    item.add<SphereCollider>(kItemReach).setTrigger(true);
    item.add<BonusCollectible>().particleEffect = pickUpBurst();
    // The model bobs and spins about the item's place.
    Object& model = item.addChild("Model");
    model.add<MeshRenderer>(itemMesh(theme, colorOf(theme)), Material::lit());
    model.add<Hover>();
}

void addItems(Scene& scene, const Course& course, const Json& hunt) {
    hunt.allowOnly({"theme", "items"});
    const std::string theme = hunt["theme"].asText("star");
    Object& items = scene.add("Bonus Items");
    int number = 1;
    for (const Json& where : hunt["items"].items())
        addItem(items, course.poseAt(course.locate(where)), theme, number++);
    if (number == 1) hunt["items"].fail("a hunt needs at least one item");
}

void tagAll(Object& object, std::string_view tag) {
    object.setTag(std::string(tag));
    for (Object* child : object.children()) tagAll(*child, tag);
}

/// The rival's way from its place beside the player's start, along the course and on past the finish.
Polyline rivalPath(const Course& course, const Pose& playerStart, float finish) {
    const RoadPose start = RoadPose::facing(playerStart.position, playerStart.rotation * kForward);
    // Where the player stands from the lane's middle: by the kerb, or on the gate's line in a lot.
    const float playerAside = course.route.path.project(start.position).lateral;
    const float ownLine = course.startLot ? 0 : playerAside;
    const float ownLineEnds = course.startLot ? 0 : kRivalOwnLine;
    Polyline path;
    path.add(start.moved(-kRivalAside, -kRivalBack).position);
    constexpr float kStep = 5;
    for (float along = kStep; along < finish + kRivalOverrun; along += kStep) {
        const float merged = std::clamp((along - ownLineEnds) / kRivalMerge, 0.0f, 1.0f);
        const float aside = (ownLine - kRivalAside) * (1 - merged * merged * (3 - 2 * merged));
        path.add(course.poseAt(along).moved(aside, 0).position);
    }
    return path;
}

/// The finish line across the road, and the rival beside the player on the grid, held until the countdown ends.
void addRace(Scene& scene, const Course& course, const Json& race) {
    race.allowOnly({"finish"});
    const float finishAlong = course.locate(race["finish"]);
    const RoadPose finish = course.poseAt(finishAlong);
    Object& line = addTrigger(scene.add("Finish Line"), "Line", finish, {kFinishWidth, 2});
    line.setPosition(finish.position + 2.0f * kUp);
    addGateMarkings(line, kFinishWidth, 2);
    line.add<BonusRaceWinnerDetector>();

    const auto cars = std::ranges::find(scene.roots(), "AllCars", &Object::name);
    const Object* start = cars == scene.roots().end() ? nullptr : (*cars)->findChild("Start");
    if (!start) race.fail("the lesson has no start");
    const Polyline path = rivalPath(course, start->pose(), finishAlong);
    Object& rival = addAiCar(scene.add("Rival"), path, 3);
    tagAll(rival, kRaceCarTag);
    rival.require<SAICSmartAICar>().setEnabled(false);
    rival.require<RigidBody>().setKinematic(true);

    // The rival keeps to a town speed over the whole course, so that a careful driver who keeps going wins.
    Vec3 low = path.pointAt(0), high = low;
    for (const Vec3& point : path.points()) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    constexpr float kMargin = 30, kHeight = 20;
    Object& limit = scene.add("Rival Speed", (low + high) / 2.0f);
    limit.add<BoxCollider>(Vec3{high.x - low.x + kMargin, kHeight, high.z - low.z + kMargin}).setTrigger(true);
    limit.add<SAICBrakeZone>().targetSpeed = kRivalSpeed * SAICSmartAICar::kSpeedUnits;
}

} // namespace

void buildBonusLevel(Scene& scene, GameMode chapter, int number, const Json& document) {
    document.allowOnly({"lesson", "hunt", "race"});
    const Json lesson = document["lesson"];
    buildLesson(scene, chapter, number, lesson);
    const Course course(lesson);
    if (document.has("hunt") == document.has("race")) document.fail("a bonus level is a hunt or a race");
    if (document.has("hunt")) addItems(scene, course, document["hunt"]);
    if (document.has("race")) addRace(scene, course, document["race"]);
}

namespace {

/// A swing round the car, above any car's roof, with the door sound for those that have none.
void buildBonusLevelCar(Object& root) {
    auto& car = root.add<BonusLevelCar>();
    Object& rig = root.addChild("Bonus Camera");
    auto& shots = rig.add<BonusCameraRig>();
    auto& camera = rig.add<VirtualCamera>();
    camera.priority = 100;
    camera.fieldOfView = 50;
    camera.follow = Follow{.offset = {0, 3.2f, -10}, .binding = Follow::Binding::Heading, .turn = 160};
    camera.framing = Framing{.offset = {0, 1.2f, 0}};
    shots.shotCamera = camera;
    car.animateCameraObject = rig;
    root.addChild("Door").add<AudioSource>().clip = AudioClip::named(art::sounds::kCarDoorOpen);
}

} // namespace

void registerBonusLevelScenes() {
    constexpr std::string_view kFolder = "bonus_levels/levels/";
    for (const std::string& file : Assets::names(kFolder)) {
        // "Bonus_<Chapter>_<n>"
        const std::string name = file.substr(kFolder.size(), file.rfind('.') - kFolder.size());
        const Json document = Assets::json(file);
        const std::vector<std::string> words = split(name, '_');
        const std::optional<GameMode> chapter = words.size() == 3 ? parseEnum<GameMode>(words[1]) : std::nullopt;
        const auto number = static_cast<int>(parseInteger(words.back()).value_or(0));
        if (!chapter || number < 1) document.fail("a bonus level's name is Bonus_<Chapter>_<number>");
        SceneManager::define(name, [=](Scene& scene) { buildBonusLevel(scene, *chapter, number, document); });
    }
    Template::define(BonusLevelCar::kTemplate, buildBonusLevelCar);
}

} // namespace kb::scenes
