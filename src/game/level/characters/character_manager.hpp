#pragma once

#include "engine/core/template.hpp"
#include "engine/render/fwd.hpp"

namespace kb {

class Collider;

enum class VehicleSide { LEFT, RIGHT };
/// What the passengers do at a parking spot.
enum class ParkingType { ENTER, EXIT, NONE };

/// 1 on the right, -1 on the left.
constexpr float signOf(VehicleSide side) { return side == VehicleSide::RIGHT ? 1.0f : -1.0f; }

/// Makes a parking spot a stop: it knows the point beside the spot where passengers wait or get out.
/// The spot's right axis points against the parked car's heading, so its forward axis is the car's right.
class PSCharacterAnimationSettings : public Component {
public:
    VehicleSide Entry_Exit_side = VehicleSide::LEFT;
    ParkingType parkType = ParkingType::NONE;
    float CAR_distanceFromSpot = 1.5f;
    float BUS_distanceFromSpot = 3;
    float UpDistance = 0.1f;
    /// The two versions of the spot's markings; both optional.
    Ref<Object> CarParking;
    Ref<Object> BusParking;
    /// A trigger that is moved to the point.
    Ref<Collider> CharCollider;
    /// Passengers who have already walked somewhere are first put back in their places.
    bool isSecondEntrySpot = false;
    /// The layers of the ground.
    LayerMask mask = kAllLayers;

    /// The point, in the world, just above the ground.
    Vec3 EntryExitPos();
    /// Just above the ground below a point; both are in the spot's own space.
    Vec3 GetGroundHitPoint(Vec3 point) const;
    void SetOnGround();
    void SetParkingByCategory();

private:
    void onStart() override;
};

/// Says which characters a level uses, and how they meet the car.
class CharacterManager : public Component {
public:
    static inline Ref<CharacterManager> instance;

    /// The passenger group; empty in a companion's level.
    Template InGameCharacter;
    Template IntroCharacter;
    VehicleSide StartVehicleSide = VehicleSide::LEFT;
    bool isCharacterVisibleatStart = true;
    bool isCharacterAlreadyInside = false;
    /// The instructor's faces: happy, sad, angry.
    std::vector<TexturePtr> CharacterSprites;
    /// Where a school trip's students walk to; optional.
    Ref<Object> characterWalkingEndpoint;
    /// The stop in use; the level manager writes it.
    Ref<PSCharacterAnimationSettings> currentSettingsFromParking;
    int IntroAnimationNumber = 0;

    /// `LEFT` when there is no manager.
    static VehicleSide startSide() { return instance ? instance->StartVehicleSide : VehicleSide::LEFT; }

    /// Starts the level's opening: boarding, or straight to driving. For when the intro is dismissed.
    void CheckForCharacterAnimation();
    /// Makes `CharacterSprites` the faces of the instructor in charge.
    void useInstructorInCharge();
    /// The first face if there is none at `index`.
    TexturePtr GetCharacterSprite(int index) const;
    TexturePtr GetRandomCharacterSprite() const;

private:
    void onAwake() override { instance = this; }
    void onStart() override;
};

} // namespace kb
