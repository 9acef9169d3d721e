#pragma once

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/ui/node.hpp"
#include "kits/roads/polyline.hpp"
#include "scenes/shell/parts.hpp"

#include <functional>
#include <string>

namespace kb {
class Object;
struct RoadMap;
class Scene;
class UIManager;
struct Place;
class Json;
} // namespace kb

namespace kb::art {
class MeshBuilder;
}

namespace kb::scenes {

/// The scene of the open world's event markers, which free drive loads.
void registerEventMarkers();

/// Each kind's markers, named after its key in assets/events/markers.json, which hands it the kind's entry.
Parts<void(Scene&, const RoadMap&, const Json&)>& eventMarkers();
/// The tiles of the city's event list, left to right.
Parts<ui::Node(UIManager&)>& eventListTiles();
/// The toasts about the events, each placed at its number among the toasts' manager's.
Parts<ui::Node()>& eventToastParts();

/// A marker by the kerb at the place: a trigger, its pad and sign, dark until the car comes near.
/// Its sign is the bus stop's unless another is given; its pad follows a lane that turns by `bend` there
/// (`markerBend`).
Object& addMarker(Scene& scene, const std::string& name, const std::string& placeName, const RoadPose& pose,
                  const MaterialPtr& pad, const MeshPtr& signShape = nullptr, float bend = 0);
/// How the lane turns under a marker so far along it, for `addMarker`.
float markerBend(const RoadMap& map, int lane, float along);
/// Points on the lane behind a marker, 12 m apart and the last 12 m short of it, added to `parent` (the marker or
/// its first child) farthest first: the developers' marker skip sets the car down on the last.
void addApproach(Object& parent, int points);
/// Draws a sign's picture on one face of its board, `z` out from the board towards that face's side.
using SignGlyph = std::function<void(art::MeshBuilder&, float z)>;
/// A marker's sign: a board of `color` with a white rim, over the chevron that points down at the stop, with the
/// glyph on both faces. The board's face spans -0.8 to 0.8.
MeshPtr boardSign(Color color, const SignGlyph& glyph);
/// The shape of a marker's pad, on the ground, following a lane that turns by `bend` (`markerBend`).
const MeshPtr& markerPad(float bend = 0);
/// The paint of a bus stop's pad, the markers' own yellow.
const MaterialPtr& stopPad();
/// The place of the map that a marker's entry names; a name of none throws, naming its field.
const Place& markerPlace(const RoadMap& map, const Json& name);
/// The glowing paint of a marker's pad.
MaterialPtr glow(Color color);
bool isInSecondTown(const RoadMap& map, const Place& place);

/// Where a marker stands by the kerb: at a place, "church", or at a share of a lane between two junctions,
/// {"road": ["high_2", "high_3"], "at": 0.68}. A wrong entry throws, naming its field.
struct MarkerSpot {
    std::string name;
    RoadPose pose;
    int lane = -1;
    float along = 0;
    /// The region of the map, as `MapConfig` numbers them.
    int region = 0;
};
MarkerSpot markerSpotAt(const RoadMap& map, const Json& where);

/// The HUD's first child, whose own first child is the marker prompt: it asks the player to stop in a marker.
ui::Node markerPromptGroup();
/// The button that opens the city's event list, among the driving controls.
ui::Node eventButton(UIManager& hud);
/// The city's event list.
ui::Node eventList(UIManager& hud);
/// The toasts about the events, with their manager.
ui::Node eventToasts(UIManager& hud);
/// One toast about an event kind, hidden until its manager shows it: its picture, a title and a line, and a
/// button to play it now. `eventType` is the kind's name in the toast's reports.
ui::Node eventToast(const char* name, const char* eventType, const ui::Node& picture, const char* title,
                    const char* text, const char* playNowButton, void (*playNow)());

} // namespace kb::scenes
