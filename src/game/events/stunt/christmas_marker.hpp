#pragma once

#include "engine/core/object.hpp"
#include "kits/minimap/map_items.hpp"

#include <functional>
#include <string>

namespace kb {

class SpecialEventMarker;

/// The open world's offer of a Christmas hunt: a marker of one kind. A player who stops in it hears of the kind
/// a moment later, by `ChristmasEventMarkerHit`.
class ChristmasEventMarker : public Component {
public:
    /// Hears the kind's name ("ORBS") once the marker has stopped the car.
    static inline std::function<void(const std::string& kindName)> ChristmasEventMarkerHit;

    /// "TRINKETS" to "FREEBIEBOXES".
    std::string thisMarkerType;
    /// Found on first use.
    Ref<SpecialEventMarker> specialEventMarker;

private:
    void onEnable() override;
    void onTriggerStay(Collider& other) override;
    SpecialEventMarker& marker();
};

/// The won badge of a Christmas marker, on the marker or on its icon on the map: shown once its kind was won.
class ChristmasLevelStatus : public Component {
public:
    Ref<Object> status;
    /// On the map's icon, whose world target is the marker; its size follows the full-screen map.
    bool isIcon = false;

    /// The badge is 30 units across on the full-screen map, 15 on the small one, times the map's multiplier.
    void SetSize(bool isBig);

private:
    void onStart() override;
};

/// A Christmas marker's icon on the map, which reports itself as "christmas_<kind>".
class ChristmasMarkerIcon : public bl_MiniMapItem {
protected:
    void CreateIcon() override;
};

} // namespace kb
