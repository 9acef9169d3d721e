/*
 * Starts a free drive in a chosen light and reports how the player came to it. At most one return
 * report is sent, picked in order: after a revive, from the park, then a plain return. The
 * one-shot flags are cleared as they are used, and the drive itself starts last, whichever branch
 * ran.
 */
#include "game/level_ui/ui_manager.hpp"

#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/level_ui/level_ui_state.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

using namespace ZivGameConstants;

void UIManager::StartFreeModeScene(FreeDriveModes lightMode) {
    timeOfDay = static_cast<int>(lightMode);
    AnalyticsEvent("chapter_select").comboTag().leavePending();
    if (!IsOpenOwrldEventRunning() && !specialEventState().nextspecialEventChoosen &&
        !specialEventState().IsBackToOpenWEorld)
        FreeDriveStart::reportChoice(lightMode, startLevelSource);
    // The exchange clears the flag while testing it, so one revive gives one report, and this case
    // wins over a switch from the park.
    if (std::exchange(levelUiState().isOpenWorldEntryFromRevive, false)) {
        FreeDriveStart::reportReturnFromRevive(lightMode);
        mode = static_cast<int>(lightMode);
    } else if (specialEventState().isFromZooSafariSwitch && specialEventState().CurrentSessionFirstPlay == 0) {
        specialEventState().isFromZooSafariSwitch = false;
        // A missing level is reported as number 0.
        const GameManager* level = GameManager::gameManager.get();
        FreeDriveStart::reportReturnFromThePark(level ? level->thisLevelNumber : 0, exploreTheCitySource);
    } else if (!specialEventState().nextSpecialEventChooseForFirebase &&
               specialEventState().CurrentSessionFirstPlay == 0) {
        FreeDriveStart::reportReturn(lightMode);
        specialEventState().IsBackToOpenWEorldFromSchoolDutyPause = false;
        mode = static_cast<int>(lightMode);
    }
    ResetSpecialEventSubType();
    run(FreeDriveStart::drive({.light = lightMode}));
}

} // namespace kb
