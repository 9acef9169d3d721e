#pragma once

#include "engine/core/json.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/node.hpp"
#include "game/data/game_enums.hpp"
#include "scenes/shell/parts.hpp"

#include <functional>

namespace kb {
class Object;
class Scene;
struct RoadMap;
class UIManager;
} // namespace kb

namespace kb::scenes {

/// The open world's models and templates: route navigation's arrows, checkpoint and overlays, and the minimap.
void registerOpenWorld();
/// The scene "MiniMapScene", and the map's templates.
void registerMinimap();
/// The bars that the events show along the foot of the open map, such as the seasonal event's, each added when its
/// event is registered and hidden until the map shows it.
Parts<ui::Node()>& minimapBars();
/// An icon of the map: its disc, its picture and the label that a tap shows.
void buildMiniMapIcon(Object& root);
/// A map's minimap: the kit, its screen and its first lesson, over the world that `addWorld` lays under `map` on
/// the minimap's layer (with "SM_Minimap" colliders where a tap counts, and a `MiniMapItem` for each place). It
/// returns the part of that world, x east and y north, that holds the places: the full-screen map shows it whole.
void buildMinimap(Object& root, const std::function<Rect(Object& map)>& addWorld);

/// The HUD's floater of the coins that a pick-up in free drive pays.
ui::Node coinFloater();

/// A bonus level's part of the HUD: its intro, item counter, race position, countdown and instructions.
ui::Node bonusLevelHud(UIManager& hud);
/// A lesson with the items of a hunt, or the finish line and the rival of a race. Throws a `DocumentError` that
/// names the file and the field.
void buildBonusLevel(Scene& scene, GameMode chapter, int number, const Json& document);
/// The bonus levels' scenes, "Bonus_<Chapter>_<n>", from the documents of assets/bonus_levels/levels/, and the
/// rig on their cars.
void registerBonusLevelScenes();

/// The home's door to the bonus levels, with its dot while one is ready to play, and their list.
ui::Node bonusLevelsButton();
ui::Node bonusLevelsPopup();
/// The level list's word on the chapter's bonus levels.
ui::Node bonusLevelWidget();
/// The results' two panels after a bonus level; `restartLevel` plays it again, `more` goes on to the level-end
/// screen.
ui::Node bonusLevelPanels(std::function<void()> restartLevel, std::function<void()> more);
/// The level-end screen's panel after a bonus level: the results' right panel, without its Continue, and with
/// `playNext` for the next bonus level.
ui::Node bonusLevelEndPanel(std::function<void()> restartLevel, std::function<void()> playNext);
/// The level-end screen's promo of the bonus level that a lesson has just opened; `play` starts it.
ui::Node bonusLevelPromo(std::function<void()> play);
/// The templates of drive and earn's panels.
void registerAdBreak();
/// The HUD's ad break of the open world: its countdown, its panels and the floater that opens them.
ui::Node adBreak();

/// In the lane, facing along it: at a place, or so far along the lane from one junction to the next. Throws a
/// `DocumentError` for a name or share that the map lacks.
Pose spawnPose(const RoadMap& map, const Json& point);
/// The collectible of the seasonal event, which is also the map's blueprint pick-up.
inline constexpr auto kSeasonalCollectibleTemplate = "Collectibles/SeasonalCollectible";
/// Under `points`, the points tagged "Star" by the right-hand kerb of every street of `map`, clear of the junctions,
/// where a collectible may come down.
void addStarPoints(Object& points, const RoadMap& map);
/// The spawner that rides with the car and puts `collectible` at the points within its reach.
void addStarSpawner(Scene& scene, Template collectible);

/// Free drive's spawn scenes, "FreeDrive_<light>_S<n>", from the documents of assets/open_world/spawns/.
void registerFreeDriveScenes();

} // namespace kb::scenes
