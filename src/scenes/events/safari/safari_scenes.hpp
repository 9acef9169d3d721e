#pragma once

#include "engine/core/json.hpp"
#include "engine/render/environment.hpp"
#include "engine/ui/node.hpp"
#include "game/data/game_enums.hpp"

namespace kb {
class UIManager;
class Pack;
struct Place;
struct RoadMap;
class Scene;
} // namespace kb

namespace kb::scenes {

struct SafariPark;

/// The park's sky in that light: the engine's, with the savannah's haze.
Environment parkSky(LightMode light);

/// The reader of the safari pack's documents, which defines the park's scenes from them.
void registerSafariScenes();
/// The developer's grids of the park's kinds: an intro of each event, and the end of the mission.
void addSafariCheats();
/// The park's minimap, the scene "Safari_MiniMap" and its template.
void registerSafariMinimap();

/// The city's zoo gate, which offers the trip to the park, at the kerb of that place.
void addZooSafariMarker(Scene& scene, const RoadMap& map, const Place& place);
/// The HUD opens the park's question when the zoo gate's marker is hit.
void linkZooSafariMarker();
/// The park's event list: its jobs and tours, its bus parking, and the way to the city.
ui::Node safariEventList(UIManager& hud);
/// The HUD's questions whether to go to the park: after the zoo gate, and from anywhere else.
ui::Node safariQuestions(UIManager& hud);

/// The scene of a document of the safari pack, by its "scene" field. The park's scenes are rows of this table, so
/// that each part of the park brings its own.
using ParkSceneBuilder = void (*)(Scene& scene, const SafariPark& park, const Json& document);
void defineParkScene(const std::string& kind, ParkSceneBuilder builder);

/// Reads one document of the safari pack: defines its scene, and builds it aside so that a document that
/// couldn't be played refuses the pack. Throws a `DocumentError` that names the file and the field.
void readSafariDocument(Pack* pack, const std::string& name, const Json& document);

} // namespace kb::scenes
