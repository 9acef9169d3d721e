#pragma once

#include "engine/core/component.hpp"
#include "game/data/game_enums.hpp"

#include <string>

namespace kb {

/// The home's banner of the blueprint hunt: a drive to pick blueprints up, or the event's intro. It shows only
/// while the event runs.
class SeasonalEventBannerFlowManager : public Component {
public:
    /// Nothing without the internet; else free drive in the light that the player last chose.
    void OpenFreeDrive();
    void StartFreeModeScene(FreeDriveModes mode);
    /// The intro over the home, reported as opened from `source`.
    void OpenSeasonalEvent(const std::string& source);
    void DisplaySeasonalEventTriggerIntroEvent(const std::string& buttonName);
};

} // namespace kb
