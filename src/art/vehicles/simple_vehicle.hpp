#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/render/fwd.hpp"

namespace kb::art {

class MeshBuilder;

/// The material slots of a simple vehicle's meshes, in order.
enum class SimpleSlot { Paint, Trim, Glass, HeadLamps, TailLamps, LeftIndicators, RightIndicators, Lettering };
inline constexpr int kSimpleSlotCount = 8;

/// How far a far wheel's round parts may lie from the wheel's: half a pixel through the driving camera's lens of 55
/// degrees at 1280 x 720 from 45 m, where traffic takes it.
inline constexpr float kFarWheelTolerance = 0.032f;

/// A cheap vehicle for traffic and kerbsides. It faces +z, with its origin on the ground under its middle.
struct SimpleVehicle {
    MeshPtr whole; ///< body and wheels in one
    MeshPtr body;  ///< the same without wheels
    /// Its axle lies along x and it serves either side. It has one slot: draw it with the `Trim` material.
    MeshPtr wheel;
    /// The same in as few sides as keep within `kFarWheelTolerance` of it.
    MeshPtr farWheel;
    std::vector<Vec3> hubs; ///< front right, front left, back right, back left
    float wheelRadius = 0;
    Vec3 size{0}; ///< width, height and length, without mirrors
    /// The words that it wears, such as a police car's or a taxi's sign, for the `Lettering` slot; empty if none.
    MaterialPtr lettering;
};

/// Everyday cars, none over 5.2 m long: "hatchback", "saloon", "estate", "suv", "coupe", "pickup", "van", "taxi".
std::span<const std::string_view> townCarKinds();
/// Believable paints for them. A taxi or a police car takes whatever paint it is given, too.
std::span<const Color> townPaints();

/// Built once and shared. Takes a town car's kind, "police", or any body shape, such as "city_bus" or "lorry".
const SimpleVehicle& simpleVehicle(std::string_view kind);

/// The body's outline alone, in its slots, without the patches laid over it (panes, lamps, writing): what the sun's
/// map takes its shadow from. Built once and shared, when first asked for.
const MeshPtr& simpleVehicleShadow(std::string_view kind);

/// One material for each slot, with the lamps off. All but the paint are shared.
std::vector<MaterialPtr> simpleVehicleMaterials(const SimpleVehicle& vehicle, Color paint);
/// The shared material to put in a lamp slot.
const MaterialPtr& simpleLampMaterial(bool lit);

/// Adds the vehicle to the builder's current slot in vertex colours alone, for merging into scenery. It wears no
/// lettering there.
void addParkedVehicle(MeshBuilder& builder, std::string_view kind, Color paint);

} // namespace kb::art
