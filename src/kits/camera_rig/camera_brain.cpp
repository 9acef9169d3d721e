#include "kits/camera_rig/camera_brain.hpp"

#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"

namespace kb {
namespace {

/// A camera that was live for fewer frames was only passed through while a scene was set up.
constexpr int kFramesWorthBlending = 3;

/// A shot as seen from its subject, turned so that the camera is due south of it.
struct Bearing {
    explicit Bearing(const Shot& shot) : degrees(headingOf(shot.subject - shot.pose.position)) {
        const Quat unturn = angleAxis(-degrees, kUp);
        pose = {unturn * (shot.pose.position - shot.subject), unturn * shot.pose.rotation};
    }
    float degrees;
    Pose pose;
};

} // namespace

Camera* CameraBrain::outputCamera() const { return object().get<Camera>(); }

void CameraBrain::onDisable() {
    live_ = nullptr;
    blend_.reset();
}

void CameraBrain::switchTo(ShotSource& source) {
    if (live_ && liveFrames_ >= kFramesWorthBlending && !live_->cuts && !source.cuts && blendSeconds > 0)
        blend_ = Blend{.from = blend_ ? nullptr : live_, .shot = shown_};
    else
        blend_.reset();
    live_ = source;
    liveFrames_ = 0;
}

void CameraBrain::onLateUpdate() {
    ShotSource* source = ShotSource::best();
    if (!source) return onDisable();
    const bool fresh = !isLive(*source);
    if (fresh) switchTo(*source);
    liveFrames_ = std::min(liveFrames_ + 1, kFramesWorthBlending);

    shown_ = source->shoot(Time::deltaTime(), fresh);
    if (blend_) shown_ = blended(shown_);
    object().setPose(shown_.pose);
    if (Camera* camera = outputCamera()) {
        camera->fieldOfView = shown_.fieldOfView;
        camera->nearClip = shown_.nearClip;
    }
}

Shot CameraBrain::blended(const Shot& to) {
    Blend& blend = *blend_;
    blend.elapsed += Time::unscaledDeltaTime();
    if (blend.elapsed >= blendSeconds) {
        blend_.reset();
        return to;
    }
    if (blend.from) blend.shot = blend.from->shoot(Time::deltaTime(), false);

    const Shot& from = blend.shot;
    const Bearing start(from);
    const Bearing end(to);
    blend.swing += deltaAngle(blend.swing, end.degrees - start.degrees);
    const float t = smoothStep(0, 1, blend.elapsed / blendSeconds);
    const Quat turn = angleAxis(start.degrees + blend.swing * t, kUp);
    const Vec3 subject = lerp(from.subject, to.subject, t);
    Shot shot{{subject + turn * lerp(start.pose.position, end.pose.position, t),
               turn * slerp(start.pose.rotation, end.pose.rotation, t)},
              subject,
              lerp(from.fieldOfView, to.fieldOfView, t),
              std::min(from.nearClip, to.nearClip),
              from.clearFrom && to.clearFrom ? lerp(*from.clearFrom, *to.clearFrom, t) : to.clearFrom,
              to.followed};
    // Swinging round the subject may pass through a wall that neither end of the blend is near.
    if (shot.clearFrom)
        shot.pose.position = lerp(*shot.clearFrom, shot.pose.position,
                                  clearShare(*shot.clearFrom, shot.pose.position, kCameraRoom, shot.followed.get()));
    return shot;
}

} // namespace kb
