#pragma once

#include "engine/core/object.hpp"
#include "kits/minimap/map_items.hpp"

namespace kb {

/// Puts a player's car on the map, and the second car of a race.
namespace MinimapController {
void SetMinimapTarget(Object& target);
void SetMinimapOpponentTarget(Object* opponent);
/// Before the map's first lesson, in free drive, the car starts where the lesson suits.
void UpdateVehiclePosition();
} // namespace MinimapController

/// Gives the map's camera a texture of its own, as large as the device's quality affords, and clear air.
class MinimapCamera : public Component {
public:
    /// The texture's side, in pixels, by the saved quality level.
    static int textureSide(int qualityLevel);

private:
    void onAwake() override;
};

/// Keeps its object upright however the map under it turns.
class YouAreHereRotation : public Component {
private:
    void onAwake() override { rotation_ = object().rotation(); }
    void onLateUpdate() override { object().setRotation(rotation_); }

    Quat rotation_;
};

/// Shows the map of those regions that the level can drive, of the ones it is given in the road map's order.
class MinimapRegions : public Component {
public:
    std::vector<Ref<Object>> regions;

private:
    void onAwake() override;
};

/// A place on the map, labelled with its building's name.
class MiniMapItem : public bl_MiniMapItem {
public:
    /// A text key.
    std::string buildingName;

protected:
    void onStart() override;
};

} // namespace kb
