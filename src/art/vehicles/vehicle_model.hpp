#pragma once

#include <array>
#include <string>
#include <vector>

#include "art/vehicles/vehicle_design.hpp"
#include "engine/core/math.hpp"
#include "engine/render/fwd.hpp"

namespace kb::art::vehicles {

/// The material slots of a body, its doors and its wheels. The paint is mapped from the side, for decals: u runs from
/// the rear to the front and v from the ground to the roof. The stand-in's lettering has a slot of its own, for the
/// same sheet mipmapped.
enum BodySlot : int {
    kPaintSlot,
    kMatteSlot,
    kEnamelSlot,
    kChromeSlot,
    kGlassSlot,
    kLetteringSlot,
    kStopSignSlot,
    kFarLetteringSlot
};
inline constexpr int kBodySlotCount = kFarLetteringSlot + 1;

enum Lamp { kHeadLamp, kBrakeLamp, kLeftIndicator, kRightIndicator, kReverseLamp, kLeftBeacon, kRightBeacon };
inline constexpr int kLampCount = kRightBeacon + 1;

struct WheelLayout {
    float radius = 0.34f;
    float width = 0.24f;
    float frontZ = 0, rearZ = 0;
    float halfTrack = 0;    ///< from the centre line to the middle of a tyre
    float rimShare = 0.66f; ///< of the radius
    std::vector<float> extraAxles;

    float archRadius() const { return radius * 1.16f; }
    float archTop() const { return radius + archRadius(); }
};

struct DoorModel {
    MeshPtr mesh; ///< relative to the hinge
    Vec3 hinge{0};
    float openYaw = 0;
};

/// Where the driver sits.
struct Cockpit {
    Vec3 eye{0};
    Vec3 steeringHub{0};
    float steeringTilt = 0; ///< degrees back from upright
    float steeringRadius = 0;
    Vec3 gauges{0}; ///< midway between the two dials
    float gaugeRadius = 0;
};

/// One piece of writing on a vehicle.
struct Label {
    std::string text;
    Rect area; ///< on the lettering sheet, in pixels from its bottom left; also the texture coordinates that show it
};

/// Every mesh and measure of a drivable vehicle. It faces +z, with its origin on the ground under its middle.
struct VehicleModel {
    MeshPtr body;
    /// The body again with its round parts and rounded edges in fewer sides, each within `roundTolerance` of the
    /// body's: half a pixel through the driving camera's lens at 1280 x 720 where that camera follows the vehicle. It
    /// is seen from `drivingFrom` metres on, reckoned as through that lens; the close cameras, nearer or with narrower
    /// lenses, see the body.
    MeshPtr drivingBody;
    float drivingFrom = 0, roundTolerance = 0;
    /// Whether the driving body's windows carry what they show of the cabin, which it leaves out: their glass is then
    /// drawn opaque, as a stand-in's is.
    bool drivingCabinOnGlass = false;
    std::array<DoorModel, 2> doors; ///< left and right; a bus's are the two leaves of its entrance
    /// What each group adds to the body when lit: a glow in slot 0 and the lenses in slot 1. Empty if there are none.
    std::array<MeshPtr, kLampCount> litLamps;
    MeshPtr spoiler;                 ///< the factory one, relative to `spoilerAnchor`; may be empty
    MeshPtr tyre, rim;               ///< for the right side
    MeshPtr drivingTyre, drivingRim; ///< the same as `drivingBody` is the body
    /// The body with its doors shut and its wheels in place, made as simply as traffic's cars but lettered as this
    /// one is, in the body's slots: what casts its shadow.
    MeshPtr standInShadow;
    /// The same without its front wheels, which steer: what is seen of it from afar, with `standInWheel` at each
    /// front hub.
    MeshPtr standIn;
    /// A wheel of a few dozen triangles in one slot, for the matte material. Its axle lies along x.
    MeshPtr standInWheel;
    /// Metres that the stand-in's wheels sit further out than the near ones, clear of its simpler arches.
    float standInWheelsOut = 0;
    std::vector<Label> labels;

    WheelLayout wheels;
    Cockpit cockpit;
    Vec3 size{0}; ///< width, height and length, without mirrors
    Vec3 bonnetView{0};
    Vec3 headLamps{0};            ///< midway between them
    std::vector<Vec3> brakeLamps; ///< the middle of each brake lamp, where its glow stands by night
    Vec3 spoilerAnchor{0};
    Vec3 entrance{0};        ///< on the ground at the passengers' door, on the right
    std::vector<Vec3> seats; ///< the middle of each passenger's cushion
};

/// Throws std::invalid_argument, naming the field, for a shape, face, rim or extra that does not exist.
VehicleModel buildVehicleModel(const VehicleDesign& design);

} // namespace kb::art::vehicles
