#pragma once

#include "art/city/model.hpp"
#include "engine/render/fwd.hpp"
#include "engine/render/image.hpp"

#include <array>
#include <string_view>
#include <vector>

// The safari park's own buildings, trees and rocks, in the city's materials.
namespace kb::art {

/// The savannah's grass, straw-gold, which tints the grass slot.
inline constexpr Color kSavannahGrass = Color::hex(0xE3C46E);
/// Dry earth: the tracks, the banks and the bare ground round the water.
inline constexpr Color kDirt = Color::hex(0xC48A52);
inline constexpr Color kThatch = Color::hex(0xC9A35A);

/// By its name in the park's document: "safari_gate", "lodge", "vet_clinic", "lookout_tower", "baobab",
/// "termite_mound", "rock_outcrop". Null for a name that isn't one. Made on first use and shared.
const Model* parkModel(std::string_view name);

/// Shared, standing on the origin.
const Model& acacia(int variant);
/// A green thicket for an even `variant`, a sparse dry scrub for an odd one.
const Model& savannahBush(int variant);
inline bool isThicket(int variant) { return variant % 2 == 0; }
const Model& reeds();
/// A flat-topped hill of rock and scrub on the far side of the park's fence, some 120 m across.
const Model& distantRange(int variant);

/// Dry grass seen from a driver's seat, 8 m across: tufts of pale straw over soft swells of bare sand and thicker
/// grass, all about white so that the land's colours show through. Tiles.
Image paintSavannahGround();
/// Metres of ground that the savannah's picture is laid across, from above.
inline constexpr float kSavannahGroundMetres = 8;
/// The savannah's swells, laid over its ground sixteen times larger (`Material::swells`): soft swells of shade and hue
/// with patches of bare sand and of darker tussocks 14 to 30 m across and smaller, fainter ones of 3 to 6 m, and
/// between them spots of tussock, bare earth and dark dung a metre or so across, in pixels of half a metre, about mid
/// grey.
Image paintSavannahSwells();
/// The savannah's swells at one of their smaller levels, from 1 to `kSavannahSwellsLevels`: halved that many times,
/// and with only the patches left that stay several rows of the screen high where that level is read.
Image smallerSavannahSwells(int level);
inline constexpr int kSavannahSwellsLevels = 8;
/// How far across the track's picture reaches from a track's middle, and how far along it repeats, in metres.
inline constexpr float kTrackPictureMetres = 8;
/// Where a lane's two ruts run in the track's picture, in metres from the track's middle.
inline constexpr std::array<float, 2> kTrackRuts{1.25f, 3.15f};
/// A dirt track's earth, laid along it: across from its middle (the picture's left edge) out past its shoulders, and
/// along it, repeating. Each lane's two ruts, packed smooth and worn with tyres' lines, stones and loose earth along
/// their lips, the grassy crown between them, and loose sand and stones over its shoulders, tufts coming in towards
/// the plain; about the earth's own colour.
Image paintParkTrack();
/// The city's materials, but for the grass slot, which is the park's dry ground: fine tufts and patches in a light
/// grey that the land's vertex colours tint, repeating every 8 m.
const std::vector<MaterialPtr>& parkMaterials();
/// The same for the land's own tiles, whose grass lies level: far off, its picture is read at smaller levels of one
/// colour (`Material::evenFrom`), which the grass of the tracks, that rises and falls a little, is not drawn with.
const std::vector<MaterialPtr>& parkLandMaterials();

/// The pictures that the city's zoo marker shows in turn: a giraffe, an elephant and a paw, each on a green disc.
std::vector<TexturePtr> zooMarkerPictures();

} // namespace kb::art
