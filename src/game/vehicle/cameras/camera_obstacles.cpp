/*
 * Keeps the view of the car clear, by fading what blocks it or by steering the follow camera.
 * ClearSight sweeps from the camera towards the car in every frame and puts an AutoTransparent on
 * each solid mesh in the way. That component needs a new request in every frame; without one it
 * fades back, restores the materials and removes itself. The trigger components work on the shared
 * CarCameras instance instead, changing its distance, height and pitch or clearing its stop flag.
 */
#include "game/vehicle/cameras/camera_obstacles.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/data/constants.hpp"
#include "game/vehicle/cameras/car_cameras.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "game/vehicle/level_link.hpp"

#include <algorithm>
#include <vector>

namespace kb {
namespace {

constexpr std::string_view kObstacleTag = "Obstacle";
constexpr float kDuckLockSeconds = 1.5f;
constexpr float kAnimationSeconds = 5;

/// Glass may stay as it is, and a glow must not become a pane.
bool isSolid(const MeshRenderer& renderer) {
    // One opaque or cutout slot is enough. Empty slots are skipped, and a mesh without materials
    // does not count as solid.
    return std::ranges::any_of(renderer.materials, [](const MaterialPtr& material) {
        return material && (material->blend == Blend::Opaque || material->blend == Blend::Cutout);
    });
}

void resumeFollowing(const Collider& passer) {
    if (CarCameras::instance && passer.object().layer() != ZivGameConstants::PLAYER_LAYER)
        CarCameras::instance->stopCameraUpdate = false;
}

} // namespace

void ClearSight::onUpdate() {
    const Cars* car = LevelLink::currentCar();
    if (!car || !MyCarCamera::instance) return;
    // Switching itself off stops later updates, but the rest of this one still runs.
    if (!car->isClearSightRequired) setEnabled(false);

    if (const CarViews view = MyCarCamera::instance->CurrentCarView();
        view == CarViews::INTERIOR || view == CarViews::BONET) {
        isXRayOn = isNormalCamMode = false;
        // Drops a pending activation. Otherwise a quick return to an outside view could start the
        // sweep on the older timer, before the full delay.
        cancelInvoke();
    } else if (!std::exchange(isNormalCamMode, true)) {
        // The exchange lets this run just in the first frame of an outside view, so the delay is
        // not started again in each frame.
        invoke("ActivateXRay", XrayActivateDelay, [this] { isXRayOn = true; });
    }
    if (!isXRayOn) return;

    // Street props are triggers, as a car knocks them over instead of stopping at them. What stands beyond the car is
    // not in the way of it.
    const Ray sight{object().position(), object().forward()};
    const QueryFilter inTheWay{.layers = _layermask, .triggers = true};
    // With DistanceToPlayer at 5 and the car 3 m away, the sweep goes 3 m.
    const float reach = std::min(DistanceToPlayer, glm::distance(sight.origin, car->object().position()));
    std::vector<const Object*> faded;
    for (const RaycastHit& hit : Physics::sphereCastAll(sight, sightArea, reach, inTheWay)) {
        // A person or a vehicle is a body of several parts; those who ride with the player are what is watched.
        const RigidBody* body = hit.collider->attachedBody();
        Object& blocker = body ? body->object() : hit.collider->object();
        // Each of a body's colliders in the way is a hit of its own: its parts are faded once.
        if (std::ranges::find(faded, &blocker) != faded.end()) continue;
        faded.push_back(&blocker);
        if (blocker.isUnder(car->object())) continue;
        for (MeshRenderer* part : blocker.getAllInChildren<MeshRenderer>()) {
            // Looks for a fader first, since a part that has one wears replacement materials and
            // isSolid could no longer judge the original ones.
            if (auto* fader = part->object().get<AutoTransparent>())
                fader->BeTransparent();
            else if (isSolid(*part))
                part->object().add<AutoTransparent>(fade).BeTransparent();
        }
    }
}

void AutoTransparent::onStart() {
    renderer_ = object().get<MeshRenderer>();
    if (!renderer_ || !fade.TransparentMaterial) return destroyComponentNow();
    // The originals are kept before the slots are replaced. Each slot gets its own clone, so that
    // changing its alpha leaves the shared material and other fading objects alone.
    oldMaterials = renderer_->materials;
    for (MaterialPtr& slot : renderer_->materials) slot = fade.TransparentMaterial->clone();
}

void AutoTransparent::onUpdate() {
    // Scaled so that a whole fade takes its timeout: from 1 to 0.3 in 0.2 s is a rate of 3.5 a
    // second.
    const float span = (1 - fade.TargetTransparency) * Time::deltaTime();
    // Uses up the request. It starts out true, so the first update fades instead of taking the
    // initial transparency of 1 for a finished return.
    if (std::exchange(shouldBeTransparent, false)) {
        m_Transparency = moveTowards(m_Transparency, fade.TargetTransparency, span / fade.FadeOutTimeout);
    } else {
        if (m_Transparency >= 1) destroyComponent();
        m_Transparency = moveTowards(m_Transparency, 1, span / fade.FadeInTimeout);
    }
    for (const MaterialPtr& material : renderer_->materials) material->color.a = m_Transparency;
}

void AutoTransparent::onDestroy() {
    // An empty list means that onStart replaced nothing.
    if (renderer_ && !oldMaterials.empty()) renderer_->materials = oldMaterials;
}

Routine CameraDuck::settle() {
    co_await seconds(0.05);
    CarCameras* camera = CarCameras::instance.get();
    if (!camera) co_return;
    run(camera->LerpDistance(camera->distance, kNormal.distance, 0.025f));
    easeTo(kNormal);
}

// Needs a CarCameras instance, which both callers check. The earlier changes are stopped first, or
// two routines would push the same field towards different goals.
void CameraDuck::easeTo(Stance stance) {
    CarCameras& camera = *CarCameras::instance;
    heightChange_.stop();
    pitchChange_.stop();
    heightChange_ = run(camera.LerpHeight(camera.height, stance.height));
    pitchChange_ = run(camera.LerpPitch(camera.pitchAngle, stance.pitch));
}

void CameraDuck::take(Stance stance) {
    if (!CarCameras::instance) return;
    CarCameras::instance->distance = stance.distance;
    easeTo(stance);
}

void CameraDuck::onTriggerEnter(Collider& other) {
    if (!other.hasTag(kObstacleTag)) return;
    // Counted before the lock is checked, because exits are counted regardless of it. A second
    // obstacle one second after the first makes the count 2 without ducking again.
    ++obstructors;
    if (!std::exchange(canChangeCam, false)) return;
    take(kDucked);
    invoke("AllowChange", kDuckLockSeconds, [this] { canChangeCam = true; });
}

void CameraDuck::onTriggerExit(Collider& other) {
    if (!other.hasTag(kObstacleTag)) return;
    // Stays at 0 if an exit comes without a counted entry. The return to normal waits for the last
    // obstacle, but not for the lock.
    obstructors = std::max(obstructors - 1, 0);
    if (obstructors == 0) take(kNormal);
}

void Chaser::onTriggerEnter(Collider& other) {
    // Entering a parking box changes nothing; leaving one is handled like any other exit.
    if (!LevelLink::isParkingBox(other.object())) resumeFollowing(other);
}

void Chaser::onTriggerExit(Collider& other) { resumeFollowing(other); }

void CamAutoStop::onStart() {
    invoke("Stop", kAnimationSeconds, [this] { Stop(); });
}

void CamAutoStop::Stop() {
    // After an early call by hand, the scheduled one must not stop a later animation.
    cancelInvoke("Stop");
    CarCameras::stopAnim(object());
}

void CamAutoStop::StartIenumeratoe() { run(stopLater()); }

Routine CamAutoStop::stopLater() {
    co_await seconds(kAnimationSeconds);
    CarCameras::stopAnim(object());
}

} // namespace kb
