#include "scenes/vehicle/cameras/camera_rig.hpp"

#include "art/sound/sounds.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/material.hpp"
#include "game/data/constants.hpp"
#include "game/vehicle/cameras/camera_obstacles.hpp"
#include "game/vehicle/cameras/custom_camera.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/level_link.hpp"
#include "kits/camera_rig/composite_cameras.hpp"

namespace kb::scenes {
namespace {

using enum CarViews;

/// Street props, which may be made see-through.
constexpr int kPropLayer = 3;

/// A view from outside. Places are metres from the car's origin.
struct OutsideView {
    Vec3 eye;
    Vec3 subject;
    float fieldOfView = 50;
    /// Seconds by which the camera trails the car's heading.
    float yawDamping = 1.1f;
    /// Degrees by which `eye` is swung round the car.
    float turn = 0;
};

/// Lays out the rig round the player's car, so that a coach and a hatchback are framed alike.
class RigBuilder {
public:
    explicit RigBuilder(Object& root) : root_(root), rig_(root.add<MyCarCamera>()) {
        const Cars* car = LevelLink::currentCar();
        const Bounds box = car && !car->localBounds().empty() ? car->localBounds() : Bounds{{-1, 0, -2}, {1, 1.5f, 2}};
        nose_ = box.max.z;
        tail_ = box.min.z;
        roof_ = box.max.y;
        length_ = nose_ - tail_;
        if (car) cabinFieldOfView_ = car->camFOV;
    }

    void build() {
        addDrivingViews();
        addSeatView(INTERIOR, cabinFieldOfView_);
        addSeatView(BONET, 60);
        addSequences();
        addOrbits();
        rig_.ReverseCameraActive = true;
    }

private:
    /// High enough to see the road over the roof, and far enough back to see the tail lamps.
    OutsideView chase() const {
        return {.eye = {0, 1.3f + roof_ * 1.85f, tail_ - 3.4f - roof_ * 1.75f},
                .subject = {0, roof_ * 0.75f, nose_},
                .fieldOfView = 55};
    }

    VirtualCamera& addCamera(const std::string& name, const OutsideView& view) {
        auto& camera = root_.addChild(name).add<VirtualCamera>();
        camera.setEnabled(false);
        camera.fieldOfView = view.fieldOfView;
        camera.follow = Follow{.offset = view.eye,
                               .binding = Follow::Binding::Slope,
                               .turn = view.turn,
                               .damping = {0.25f, 0.7f, 0.2f},
                               .yawDamping = view.yawDamping,
                               .pitchDamping = 4};
        camera.framing = Framing{.offset = view.subject};
        camera.keepClearFrom = Vec3{0, roof_ + 0.8f, 0};
        return camera;
    }

    VirtualCamera& addView(CarViews view, const std::string& name, const OutsideView& layout) {
        VirtualCamera& camera = addCamera(name, layout);
        rig_.MyGameCameras.push_back({.CarView = view, .GameCamera = camera});
        return camera;
    }

    void addDrivingViews() {
        const OutsideView behind = chase();
        const float reach = -behind.eye.z;
        auto& custom = root_.add<CustomCamera>();
        custom.DefaultCamera = addView(DEFAULT, "Default", behind);
        custom.virtualCamera = addView(CUSTOM_CAMERA, "Custom", behind);
        custom.ThresholdX = {-reach * 0.6f, reach * 0.6f};
        custom.ThresholdY = {1.2f, behind.eye.y * 1.8f};

        // Steep, so that the ground behind the tail shows while parking.
        addView(REAR, "Rear",
                {.eye = {0, 3 + roof_ * 2.6f + length_ * 0.25f, nose_ + 3},
                 .subject = {0, 0, tail_ - 1},
                 .fieldOfView = 58});
        // The rig puts an unmirrored camera at negative x; turned round, that is ahead and on the kerb side.
        addView(TOP, "Passengers",
                {.eye = {-3.2f - length_ * 0.2f, 1.6f + roof_ * 0.6f, -nose_ - 4.5f - roof_},
                 .subject = {0, roof_ * 0.4f, nose_ * 0.3f},
                 .fieldOfView = 45,
                 .turn = 180});
        // A level opens on this one, so it must do for driving too.
        addView(SIDE, "Side",
                {.eye = behind.eye * Vec3{0, 0.75f, 0.95f} - kRight * reach * 0.45f,
                 .subject = {0, roof_ * 0.6f, nose_ * 0.6f}});
        addView(TOPDOWN, "TopDown", {.eye = {0, 13 + length_ * 1.3f, -5}, .subject = {0, 0, 2.5f}, .yawDamping = 1.6f});
        addView(BIRD, "Bird",
                {.eye = {0, 6 + roof_ * 2 + length_ * 0.5f, tail_ - 6 - length_ * 0.4f},
                 .subject = {0, 0, nose_ + 1},
                 .yawDamping = 1.4f});
        // Listed, as every view is, but never shown.
        rig_.MyGameCameras.push_back({.CarView = ATTACHED, .CarState = MyCarCamera::ATTACHED});
    }

    void addSeatView(CarViews view, float fieldOfView) {
        auto& camera = root_.addChild(view == INTERIOR ? "Interior" : "Bonnet").add<VirtualCamera>();
        camera.setEnabled(false);
        camera.follow = Follow{.binding = Follow::Binding::Rigid};
        camera.fieldOfView = fieldOfView;
        camera.nearClip = 0.1f;
        camera.cuts = true;
        rig_.MyGameCameras.push_back({.CarView = view, .GameCamera = camera});
    }

    void addSequence(CarViews view, const std::string& name, const std::vector<OutsideView>& shots) {
        auto& sequence = root_.addChild(name).add<SequenceCamera>();
        sequence.setEnabled(false);
        for (const OutsideView& shot : shots) {
            VirtualCamera& camera = addCamera(name + "Shot", shot);
            camera.takesClearerSide = true;
            sequence.shots.emplace_back(camera);
        }
        rig_.MyGameCameras.push_back({.CarView = view, .GameCameraBase = sequence});
    }

    void addSequences() {
        const OutsideView behind = chase();
        const float side = 2.5f + length_ * 0.35f;
        rig_.dynamicFollow = {.damping = {0.8f, 0.7f, 0.5f}, .yawDamping = 2.2f};
        rig_.followOffset = {behind.eye * Vec3{0, 0.7f, 1} + kRight * side, behind.eye * Vec3{0, 1.6f, 1.25f},
                             behind.eye * Vec3{0, 0.7f, 1} - kRight * side};
        addSequence(DYNAMIC, "Dynamic", {behind, behind, behind});

        const Vec3 middle{0, roof_ * 0.5f, 0};
        addSequence(
            CINEMATIC, "Cinematic",
            {{.eye = {-side, 1.1f, nose_ + 4 + roof_}, .subject = middle, .fieldOfView = 42, .yawDamping = 2.5f},
             {.eye = {-2.4f, 0.8f, tail_ - 2.5f},
              .subject = {-1, roof_ * 0.45f, nose_},
              .fieldOfView = 62,
              .yawDamping = 0.4f},
             {.eye = {side * 1.5f, 9 + length_, tail_ - 10}, .subject = middle, .fieldOfView = 40, .yawDamping = 5}});
    }

    void addOrbits() {
        OutsideView round = chase();
        round.eye *= Vec3{0, 0.7f, 1};
        round.subject = {0, roof_ * 0.4f, 0};
        VirtualCamera& orbit = addCamera("Orbit", round);
        orbit.setEnabled(true);
        orbit.priority = 1;
        orbit.orbit = OrbitAim{};
        orbit.orbit->horizontal.input.gain = 3;
        orbit.orbit->vertical.input.gain = -1.5f;
        orbit.object().setActive(false);
        rig_.sphericalCam = orbit;
        rig_.boundingAnchors = root_.addChild("Wheels").add<TargetGroup>();
        rig_.freeLookCam = root_.addChild("FreeLook").add<FreeLookCamera>();
        rig_.freeLookCam->object().setActive(false);
    }

    Object& root_;
    MyCarCamera& rig_;
    float nose_, tail_, roof_, length_;
    float cabinFieldOfView_ = 60;
};

} // namespace

void registerCameraRig() {
    Template::define("CAMERA_SET_INGAME", [](Object& root) { RigBuilder(root).build(); });
    keepCamerasOutOfTriggers(layerBit(kPropLayer));
    Template::define("XRayVision", [](Object& root) {
        auto& sight = root.add<ClearSight>();
        // A lamp's arm and a sign's plate are shapes of the sight-only layer on their prop, which fades whole.
        sight._layermask = layerBit(kPropLayer) | layerBit(ZivGameConstants::AI_LAYER) |
                           layerBit(ZivGameConstants::PEOPLE_LAYER) | layerBit(kSightOnlyLayer);
        sight.sightArea = 2;
        // All the way to the car, from the farthest of the views behind it.
        sight.DistanceToPlayer = 40;
        sight.fade.TransparentMaterial = Material::transparent(Color::hex(0xB8C4D6));
        // What stands in the way is given it in the middle of a drive: its shaders are made behind the loading screen.
        rehearseAlso(sight.fade.TransparentMaterial);
    });
    Template::define("HonkAudioSource", [](Object& root) { root.add<AudioSource>(); });
    Template::define("SpecialVehicleSound", [](Object& root) {
        auto& siren = root.add<AudioSource>();
        siren.clip = AudioClip::named(art::sounds::kSiren);
        siren.loop = true;
    });
}

} // namespace kb::scenes
