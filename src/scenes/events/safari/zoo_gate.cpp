#include "art/safari/park_art.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/theme.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/safari/zoo_safari_marker.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/events/core/markers.hpp"
#include "scenes/events/safari/safari_scenes.hpp"

// The city's zoo gate: a marker at the kerb before it, with a sign whose animals take turns.
namespace kb::scenes {
namespace {

/// Over a bus's length at the stop, and the lane's width.
constexpr Vec3 kTriggerSize{4.2f, 4, 14};
constexpr float kSignHeight = 5.2f;
constexpr float kSignSize = 2.2f;

MaterialPtr picture(float alpha) {
    MaterialPtr material = Material::transparent(kWhite.withAlpha(alpha));
    material->doubleSided = true;
    return material;
}

MeshRenderer& addPicture(Object& sign, const char* name, float lift) {
    Object& image = sign.addChild(name, {0, 0, lift});
    image.setLocalScale(Vec3(kSignSize));
    auto& renderer = image.add<MeshRenderer>(quadMesh(), std::vector<MaterialPtr>{picture(1)});
    renderer.castShadows = false;
    return renderer;
}

} // namespace

void addZooSafariMarker(Scene& scene, const RoadMap& map, const Place& place) {
    const RoadPose pose = place.kerbside;
    Object& marker = scene.add("ZooSafariMarker_" + place.name, pose.position, pose.rotation());
    marker.add<BoxCollider>(kTriggerSize, Vec3{0, kTriggerSize.y / 2, 0}).setTrigger(true);
    Object& visuals = marker.addChild(place.name + " Visuals");
    Object& shown = visuals.addChild("Default");
    // The bay that every marker lays, with its lit rim, halo and curtain of light, in the park's green: its own
    // sheet, laid over a near-opaque one of the same green, read as a block of flat paint.
    static const MaterialPtr pad = glow(ui::theme::kGreen);
    shown.addChild("Pad", 0.04f * kUp)
        .add<MeshRenderer>(markerPad(markerBend(map, place.lane, place.along)), pad)
        .castShadows = false;
    Object& sign = shown.addChild("Sign", kSignHeight * kUp);
    auto& icon = sign.add<ZooSafariMarkerAnimation>();
    icon.imageTransition = addPicture(sign, "Transition", 0.01f);
    icon.imageSlot = addPicture(sign, "Image", 0);
    icon.spriteList = art::zooMarkerPictures();
    icon.imageSlot->materials.front()->texture = icon.spriteList.front();
    icon.imageTransition->materials.front()->color = icon.transparentColor;
    icon.index = 0;

    auto& common = marker.add<SpecialEventMarker>();
    common.markerrenderer = visuals;
    common.hailingTransform = sign;
    marker.add<SpecialEventMarkerIdentifier>();
    auto& zoo = marker.add<ZooSafariMarker>();
    zoo.specialEventMarker = common;
    visuals.setActive(false);
}

void linkZooSafariMarker() {
    ZooSafariMarker::MarkerHit.subscribeUnowned([](const std::string& source) {
        if (UIManager::ui) UIManager::ui->DisplayZooSafariConfirmationPopup(source);
    });
}

} // namespace kb::scenes
