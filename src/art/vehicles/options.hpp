#pragma once

#include <string_view>

#include "art/vehicles/vehicle_model.hpp"
#include "engine/core/color.hpp"
#include "engine/render/image.hpp"

// What the garage puts on a vehicle besides its own paint: decals, police liveries, spoilers and neon. Rims are in
// wheels.hpp. Textures are made once, when first asked for.
namespace kb::art::vehicles {

// Decals and police decals are whole-body wraps for the paint's side-on texture coordinates (vehicle_model.hpp):
// u from the rear to the front, v from the ground to the roof. Both sides wear the same picture, so whatever they
// show reads the same either way round.

inline constexpr int kDecalCount = 4;
inline constexpr int kPoliceDecalCount = 12;
TexturePtr decalTexture(int number);
TexturePtr policeDecalTexture(int number);
/// A car in side view wearing the wrap, for its option button.
TexturePtr decalIcon(int number);
TexturePtr policeDecalIcon(int number);
/// The badge beside the police decal's name.
TexturePtr policeBadge(int number);

/// Spoilers sit on their anchor and span x from -1 to 1, to be stretched to a vehicle's width. Slot 0 takes the
/// spoiler's own material; the others are the body's slots.
inline constexpr int kSpoilerPresetCount = 3;
MeshPtr makeSpoilerPreset(int number);
/// The gloss of every spoiler that the garage fits.
const MaterialPtr& spoilerMaterial();

/// The neon presets' colours, and their option buttons.
inline constexpr int kNeonPresetCount = 4;
Color neonPresetColor(int number);
TexturePtr neonIcon(int number);
/// The light of neon on the road, in any colour; "_NeonIntensity" 10 shows it as it is.
MaterialPtr makeNeonMaterial(Color color);

/// Shared materials for parts that carry none of a vehicle's own paint: rims and brakes. One for each body slot.
const std::vector<MaterialPtr>& partMaterials();

/// The two pictures from which the player picks a free colour: the paint's and the neon's. Their pixels stay
/// readable, for the pickers.
TexturePtr colourSpectrumTexture();
TexturePtr neonSpectrumTexture();

/// What paint reflects, as panoramas: longitude across, from straight up at the top to straight down at the bottom.
/// The garage's has its lamps; the road's a skyline, to be seen against the sky of the hour.
TexturePtr garageReflectionMap();
TexturePtr gameplayReflectionMap();

} // namespace kb::art::vehicles
