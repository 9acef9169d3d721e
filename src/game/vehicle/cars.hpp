#pragma once

#include "engine/core/event.hpp"
#include "engine/render/fwd.hpp"
#include "game/vehicle/cameras/car_views.hpp"
#include "game/vehicle/car_profile.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

class LensFlare;

using MaterialList = std::vector<MaterialPtr>;

/// A material slot that differs between the garage and the road.
struct MaterialsSwitch {
    MaterialPtr garageMaterial;
    MaterialPtr gameplayMaterial;
    int materialIndex = 0;
};

/// What is particular to one car model: its id, meshes, cabin, camera anchors, horn and gauges.
/// It sits beside the `VehicleControl`. Every part is optional.
class Cars : public Component {
public:
    /// The view positions of the older follow camera.
    enum class allCamPos { interior, bonet, normal, far, top };

    /// The first car to wake while there is no other.
    static inline Ref<Cars> instance;

    std::string carName;
    int carUnlockCost = 0;
    bool unlockedByDefualt = true;
    /// Scenery of the cop chase, which skips most of the set-up.
    bool copBustingCar = false;

    Ref<MeshRenderer> body;
    /// Each becomes `body` when empty.
    Ref<MeshRenderer> leftDoor;
    Ref<MeshRenderer> rightDoor;
    Ref<MeshRenderer> zivLogo_1;
    Ref<MeshRenderer> zivLogo_2;
    MaterialList myMaterials;
    MaterialPtr DefaultStopSignMaterial;
    std::vector<MaterialsSwitch> materialsSwitch;
    std::vector<MaterialsSwitch> leftDoorMaterialSwitch;
    std::vector<MaterialsSwitch> rightDoorMaterialSwitch;
    Ref<Object> policeLights;
    /// The driver's figure.
    Ref<Object> character;

    /// The cabin, shown in place of `body` from the driver's seat.
    Ref<Object> interior;
    bool dontHideInterior = false;
    /// Hidden from the driver's seat.
    ObjectList ToHide;
    Ref<Object> extraObjectsToHideInInterior;
    /// Needles, which turn from 0 to -220 degrees about their own z axis.
    Ref<Object> speedometer;
    Ref<Object> tacometer;
    Ref<Object> steeringWheel;

    /// Camera anchors: the driver's eye, the bonnet and the roof.
    Ref<Object> interiorPoint;
    Ref<Object> interiorPoint2;
    Ref<Object> roofTopViewPoint;
    float camFOV = 60;
    float CameraDistanceOffset = 0;
    bool isClearSightRequired = true;
    std::string gameCameraRig = "CAMERA_SET_INGAME";

    /// Made from the templates "SpecialVehicleSound" and "HonkAudioSource" when empty.
    Ref<Object> specialVehicleSound;
    Ref<AudioSource> honkAudioSourceObject;
    Ref<AudioSource> PoliceSiren;

    Ref<VehicleControl> myCar;
    allCamPos currentCamPosmain = allCamPos::normal;
    /// Raised by the older follow camera once it has set `currentCamPosmain`.
    Event<> OnCamPosSet;
    std::optional<Orv::CarProfileSystem::CarProfileHandler> carProfileHandler;

    /// The box round the car's solid colliders, in its own space.
    Bounds localBounds() const;
    bool isCarUnlocked() const;
    void setCarUnlocked(bool unlocked);
    void SetPoliceLightsActive(bool active);

    void InitialiseMaterials();
    /// The lists that the meshes had on waking, with the switches applied.
    const MaterialList& BodyMaterials() const { return _bodyMaterials; }
    const MaterialList& DoorLeftMaterials() const { return _doorLeftMaterials; }
    const MaterialList& DoorRightMaterials() const { return _doorRightMaterials; }
    /// The same, for the customisation to edit before it hands them to the setters.
    MaterialList& BodyMaterials() { return _bodyMaterials; }
    MaterialList& DoorLeftMaterials() { return _doorLeftMaterials; }
    MaterialList& DoorRightMaterials() { return _doorRightMaterials; }
    /// These change the mesh, not the lists above.
    void setBodyMaterials(MaterialList materials);
    void setDoorLeftMaterials(MaterialList materials);
    void setDoorRightMaterials(MaterialList materials);
    Routine SetMaterialSwitch();

    void ToggleSiren(bool sirenOn);
    void Honk();
    void CollideSoundPlay();
    /// The indicator's tick; the lamps are the `VehicleControl`'s.
    void StartBlinker();
    void StopBlinker();

    /// Replaces the camera rig, and picks the level's first view once the new one is ready.
    void AddMyCarCamera();
    /// Shows the cabin or the body, and dims the flares, as the view needs.
    void OnCameraChanged(CarViews view);
    /// Applies `currentCamPosmain` to the main camera.
    void ChangeCamera();
    Routine AttemptToSetCarProfileforCopBust(std::optional<Orv::CarProfileSystem::CarProfileType> profile);

private:
    struct Flare {
        Ref<LensFlare> flare;
        float designedBrightness;
    };

    void onAwake() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;

    void UpdateGuages();
    void setUpSounds();
    Routine chooseFirstView();
    Routine SetupForInteriorMode(bool on);
    Routine GetLensFlares();
    void ChangeCameraLensDepedningUponCamera(CarViews view);
    void showDoors(bool show);
    void showOutside(bool outside);
    void SetCubeMapsOfNoColorMats(const TexturePtr& cubeMap);

    MaterialList _bodyMaterials;
    MaterialList _doorLeftMaterials;
    MaterialList _doorRightMaterials;
    std::vector<Flare> lensFlares;
    Ref<AudioSource> blinkerAudio;
    RoutineHandle interiorSetUp_;
    float originalFov = 60;
};

} // namespace kb
