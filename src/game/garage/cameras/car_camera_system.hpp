#pragma once

#include "engine/core/object.hpp"

namespace kb {

class FreeLookCamera;
class FreeLookMode;
class ShotSource;
class VirtualCamera;

/// The cameras that show a car off rather than follow it: one operation a view, each enabling its camera and
/// disabling the rest, so that the camera brain blends to it. The garage's classic camera, which the camera
/// switcher holds, stands outside the set; give the others a higher priority, since most views leave it on.
class CarCameraSystem : public Component {
public:
    static inline Ref<CarCameraSystem> instance;
    /// The layer of the rig that opens a bonus level.
    static constexpr int kIntroCharacterLayer = 11;

    Ref<FreeLookCamera> FreeLookCam;
    /// The VIP car reveal's view; its look-at target is lent to the classic camera.
    Ref<VirtualCamera> DefaultCam;
    Ref<VirtualCamera> WheelCam;
    Ref<VirtualCamera> SpoilerCam;
    Ref<VirtualCamera> DecalCam;
    Ref<VirtualCamera> defaultUpsellCam;
    Ref<VirtualCamera> decalUpsellCam;
    Ref<VirtualCamera> neonUpsellCam;
    /// May be missing.
    Ref<VirtualCamera> BonusLevelCam;

    void EnableFreeLookCamera();
    /// The garage's classic camera, aimed at the default camera's target; nothing without one.
    void EnableClassicCam();
    void EnableDefaultCamera() { EnableClassicCam(); }
    void EnableVIPCarCamera();
    void EnableWheelCam();
    void EnableSpoilerCam();
    void EnableDecalCam();
    void EnableDefaultUpsellCam();
    void EnableDecalUpsellCam();
    void EnableNeonUpsellCam();
    void EnableBonusLevelCam();
    /// Takes the free look when it is wanted, and hands back to the view before it.
    void followFreeLook(FreeLookMode& mode);

private:
    void onAwake() override;
    Routine bonusLevelSetUp();

    /// The eight cameras of the set, and the bonus camera when there is one.
    std::vector<ShotSource*> cameras() const;
    /// `on` first, then every camera of the set but it off.
    void only(ShotSource& on);
    static void switchOn(ShotSource& camera);
};

/// Keeps the points that the showcase cameras follow and look at on the garage's car: its middle, its front wheel on
/// the camera's side and the top of its tail; and sizes the free look's orbits to it. Without a garage, the car is
/// the first child of `stage`, the stage of a level-end screen.
class ShowcaseTargets : public Component {
public:
    Ref<Object> stage;
    Ref<Object> centre;
    Ref<Object> wheel;
    Ref<Object> tail;
    Ref<FreeLookCamera> freeLook;

private:
    void onLateUpdate() override;
    Object* shownCar() const;

    Ref<Object> placedOn_;
};

/// Widens a showcase camera on a screen larger than a phone's.
class AdaptiveFOV : public Component {
public:
    /// Degrees; taken from the camera each time this is enabled.
    float defaultFOV = 55;
    float busFOV = 65;
    Ref<VirtualCamera> vcam;

private:
    void onEnable() override;
    void widen();
};

} // namespace kb
