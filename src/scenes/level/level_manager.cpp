/*
 * Builds the fixed objects of a level scene in code: the camera, the arrow over a spot, the
 * manager that ties them together, and the box beneath the map that catches fallen cars.
 * addGameManager makes its objects and returns the manager for the caller to finish filling in.
 * The compass and the level-unavailable dialog are handed over as build functions inside templates
 * instead of being built on the spot. registerLevelManager defines the dialog's template, along
 * with the level's links and the pull-over's templates.
 */
#include "scenes/level/level_manager.hpp"

#include "art/geometry/mesh_builder.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/template.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/constants.hpp"
#include "game/level/car_and_level_unlock_manager.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/level_links.hpp"
#include "game/level/parking/route_markers.hpp"
#include "game/level/rules/respawn.hpp"
#include "game/shell/dialog_back_key.hpp"
#include "game/vehicle/car_containers.hpp"
#include "kits/dialogs/dialog.hpp"
#include "scenes/level/city/town_pictures.hpp"
#include "scenes/level/pull_over.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

/// An arrow one unit long that points along +y, scaled by `size`.
art::Outline arrowOutline(float size) {
    // Seven points, clockwise from the tip: a head 0.9 wide on a shaft 0.36 wide. Tip and tail lie
    // at +0.5 and -0.5, so a size of 2 gives an arrow 2 long and 1.8 wide.
    art::Outline outline{{0, 0.5f},       {0.45f, -0.02f},  {0.18f, -0.02f}, {0.18f, -0.5f},
                         {-0.18f, -0.5f}, {-0.18f, -0.02f}, {-0.45f, -0.02f}};
    for (Vec2& point : outline) point *= size;
    return outline;
}

void buildCompass(Object& root) {
    constexpr float kLength = 0.11f, kThickness = 0.014f;
    art::MeshBuilder mesh;
    // The dark arrow is a quarter larger and lies under the yellow one, so its rim shows as an
    // outline. They meet at height 0: ink from -0.014 up to 0, yellow from there up to 0.0035.
    mesh.flat().color(ui::theme::kInk).extrudeUp(arrowOutline(1.25f * kLength), -kThickness, 0);
    mesh.color(ui::theme::kYellow).extrudeUp(arrowOutline(kLength), 0, kThickness / 4);
    const MaterialPtr material = Material::unlit();
    material->alwaysOnTop = true;
    material->fogged = false;

    root.add<CompassMount>();
    Object& compass = root.addChild("Compass");
    compass.add<MeshRenderer>(mesh.build(), material);
    compass.add<Compass>();
}

Object& addSpotArrow(Scene& scene) {
    constexpr float kLength = 2, kThickness = 0.4f;
    art::MeshBuilder mesh;
    // Half a turn makes the arrow point down, with its tip 1 below the model's origin.
    mesh.flat().rotateZ(180).extrude(arrowOutline(kLength), -kThickness / 2, kThickness / 2);
    const MaterialPtr material = Material::lit(ui::theme::kGreen);
    material->emission = Color::hex(0x14803F);

    Object& arrow = scene.add("SpotArrow");
    Object& model = arrow.addChild("Model");
    model.add<MeshRenderer>(mesh.build(), material);
    model.add<Hover>();
    // Out of sight until the level heads for a spot: a drive with no spots to reach has nothing for it to point at.
    arrow.setActive(false);
    return arrow;
}

void addCamera(Scene& scene) {
    constexpr float kPastTheHills = 1500;
    Object& eye = scene.add("Main Camera");
    eye.setTag(kMainCameraTag);
    auto& camera = eye.add<Camera>();
    camera.farClip = kPastTheHills;
    camera.cullingMask = ~layerBit(ZivGameConstants::MINIMAP_LAYER);
    eye.add<AudioListener>();
    // Fades the props, people and traffic that come just in front of the lens.
    Template::load("XRayVision").instantiate(&eye);
}

void buildUnavailableDialog(Object& root) {
    auto& dialog = root.add<Dialog>();
    // The dialog component has to exist before the nodes, which bind straight to its okButton and
    // content.
    const ui::Nodes parts{ui::emblem(ui::Icon::Warning, ui::theme::kRed), ui::paragraph("LevelUnavailable.Text"),
                          ui::primaryButton("Ok", "LevelUnavailable.Ok").bind(dialog.okButton)};
    ui::build(root, {ui::dialog("Content", "LevelUnavailable.Title", parts).bind(dialog.content)});
    answerBackKey(dialog, DialogBackKey{DialogResult::Ok});
}

} // namespace

GameManager& addGameManager(Scene& scene, int levelNumber, const Pose& start) {
    letGoOfMenuPictures();
    const BuildScope wiring;
    addCamera(scene);
    Object& cars = scene.add("AllCars");
    cars.add<AllCarsContainer>().allCars = {cars.addChild("Start", start.position, start.rotation)};

    auto& level = scene.add(GameManager::kObjectName).add<GameManager>();
    level.thisLevelNumber = levelNumber;
    level.nextLevelNumber = levelNumber + 1;
    // The manager gets a template for the compass, but for the spot arrow an object that is
    // already in the scene.
    level.ArrowCam = Template("ArrowCam", buildCompass);
    level.arrow = addSpotArrow(scene);
    return level;
}

void addRespawn(Scene& scene) {
    constexpr Vec3 kUnderTheMap{4000, 20, 4000};
    constexpr float kDeepestGround = 1.5f;
    // The box is 20 high and centred at -11.5, so its top face lies at -1.5; a car on ground lower
    // than that would be inside it. It reaches 2000 each way from the origin.
    Object& respawn = scene.add("Respawn", -(kDeepestGround + kUnderTheMap.y / 2) * kUp);
    respawn.add<BoxCollider>(kUnderTheMap).setTrigger(true);
    respawn.add<AutomaticRespawn>();
    respawn.add<SavePointRespawn>();
}

void addLevelServices(Scene& scene) {
    scene.add("LevelDataManager").add<LevelDataManager>();
    scene.add("CarAndLevelUnlockManager").add<CarAndLevelUnlockManager>();
}

void registerLevelManager() {
    linkLevel();
    registerPullOver();
    // The key is joined from the two classes' own constants, so a change to either carries over
    // here.
    Template::define(fmt::format("{}{}", Dialogs::kTemplateFolder, LevelDataManager::kUnavailableDialog),
                     buildUnavailableDialog);
}

} // namespace kb::scenes
