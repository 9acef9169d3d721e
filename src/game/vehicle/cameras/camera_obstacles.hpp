#pragma once

#include "engine/core/object.hpp"
#include "engine/render/fwd.hpp"

namespace kb {

/// How something in the camera's way fades.
struct FadeSettings {
    MaterialPtr TransparentMaterial;
    /// Seconds to become solid again, and to fade.
    float FadeInTimeout = 0.6f;
    float FadeOutTimeout = 0.2f;
    float TargetTransparency = 0.3f;
};

/// On a camera: fades whatever stands just in front of it.
class ClearSight : public Component {
public:
    /// Metres of the sweep, which stops at the car.
    float DistanceToPlayer = 5;
    /// The radius of the sweep.
    float sightArea = 5;
    LayerMask _layermask = 0;
    FadeSettings fade;
    /// Seconds from leaving an inside view to the first sweep.
    float XrayActivateDelay = 3;

private:
    void onUpdate() override;

    bool isXRayOn = false;
    bool isNormalCamMode = false;
};

/// Fades its object's mesh for as long as it is asked to in every frame, then brings it back and goes.
class AutoTransparent : public Component {
public:
    explicit AutoTransparent(FadeSettings settings) : fade(std::move(settings)) {}

    void BeTransparent() { shouldBeTransparent = true; }

private:
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    FadeSettings fade;
    Ref<MeshRenderer> renderer_;
    std::vector<MaterialPtr> oldMaterials;
    float m_Transparency = 1;
    bool shouldBeTransparent = true;
};

/// On a trigger: pulls the older follow camera in and down while obstacles are inside.
class CameraDuck : public Component {
private:
    struct Stance {
        float distance;
        float height;
        float pitch;
    };
    static constexpr Stance kNormal{13.33f, 6.5f, -4.93f};
    static constexpr Stance kDucked{6, 2.5f, -1};

    void onEnable() override { run(settle()); }
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    Routine settle();
    void easeTo(Stance stance);
    void take(Stance stance);

    bool canChangeCam = true;
    int obstructors = 0;
    RoutineHandle heightChange_;
    RoutineHandle pitchChange_;
};

/// On a trigger: lets the older follow camera move again when anything but the car passes.
class Chaser : public Component {
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

/// Ends its object's animation after five seconds.
class CamAutoStop : public Component {
public:
    void StartIenumeratoe();
    void Stop();

private:
    void onStart() override;
    Routine stopLater();
};

} // namespace kb
