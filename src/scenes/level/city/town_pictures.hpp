#pragma once

#include "engine/core/math.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/fwd.hpp"
#include "game/data/game_enums.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace kb {
class Object;
}

namespace kb::scenes {

/// The town from the air, behind the menus.
inline constexpr std::string_view kMenuBackdrop = "MenuImage/Town";

/// Both towns over the roofs, across the top of the open world's entry pass.
inline constexpr std::string_view kOpenWorldBanner = "MenuImage/OpenWorld";

/// Defines those `Texture`s, each "ChapterImage/<mode>" (its vehicle and passengers in a street of the real town),
/// and each "LightModeImage/<light>" (a wide view of the roofs). Each is drawn when it is first shown.
void registerTownPictures();
/// Where a vehicle stands for its picture: at the kerb of a place of the real town, seen from `eye` towards `focus`
/// in the frame of the kerb (x right, y up, z along the kerb).
struct VehicleShot {
    IVec2 size;
    MapConfig town;
    LightMode light;
    std::string_view place;
    std::string vehicle;
    Vec3 eye;
    Vec3 focus;
    float fieldOfView = 44;
};
/// Defines the `Texture` of that name, drawn when it is first shown.
void defineVehiclePicture(std::string_view name, const VehicleShot& shot);
/// An event's grand prize as its popups show it: the car itself, outside the school, by day.
void defineGrandPrizePicture(std::string_view name, std::string car);
/// A picture of a stage made for it alone, seen from `eye` towards `focus` in the frame that its builder returns.
struct StageShot {
    IVec2 size;
    Vec3 eye;
    Vec3 focus;
    float fieldOfView = 44;
    Environment sky;
};
/// Builds the stage under `stage`, draws it into `picture`, and takes it down again.
void photograph(const StageShot& shot, const std::function<Object&(Object& stage)>& build, RenderTexture& picture);
/// Defines the `Texture` of that name, drawn when it is first shown.
void defineStagePicture(std::string_view name, const StageShot& shot, std::function<Object&(Object& stage)> build);
/// The picture of that name, for a list shown over the map being driven: once drawn, it is kept on the card and shown
/// from then on, so that showing it again builds no second town or park beside the loaded one.
TexturePtr keptPicture(std::string_view name);
/// Draws those of the home screen's pictures that are not drawn yet now, so that its first frame doesn't have to.
void warmUpHomePictures();
/// Lets go of the pictures that only the menus show (the backdrop, the chapters', the lights', the drill-down menu's
/// and the entry pass's, and the lists' kept ones) for a level, whose town needs the room; they are drawn again when
/// next shown, but for the kept ones.
void letGoOfMenuPictures();

} // namespace kb::scenes
