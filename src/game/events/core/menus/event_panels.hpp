#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/special_event_state.hpp"

#include <map>
#include <string>
#include <vector>

namespace kb {

/// The screen kinds of an event's full-screen panel; a row may stand for several.
enum UIType : unsigned { WIN = 1, INTRO = 2, REVIVE = 4, WINUPSELL = 8, LOSE = 16 };

/// One row of a panel's table: the children shown for an event and its screen kinds.
struct EventBasedUiObjectReferences {
    unsigned uiType = 0;
    SPECIAL_EVENT_SUB_TYPE specialEventSubType = SPECIAL_EVENT_SUB_TYPE::NONE;
    std::vector<Ref<Object>> Uis;
    /// The vehicle's picture is shown (intro only).
    bool hasVehicleToLoad = false;
    /// The row of buttons at the bottom is shown (intro only).
    bool hasBottomButtons = false;
};

/// The full-screen panel that events share for their intro, win and loss: it hides every row's children, then shows
/// those of the rows of the event and screen kind asked for, with that event's heading.
class HudFullScreenUiManager : public Component {
public:
    std::vector<EventBasedUiObjectReferences> eventBasedUiObjectReferences;
    /// How each event's levels give stars, by the event: a kind's intro adds its panel; kinds may share one.
    std::map<SPECIAL_EVENT_SUB_TYPE, Ref<Object>> levelScoreInfoPanels;
    Ref<ui::Text> heading;
    Ref<Object> vehicleTolOadImage;
    Ref<Object> bottomButtons;

    /// `eventid` names the event to describe, where the intro of a kind describes one of several.
    void DisplayRequiredUis(SPECIAL_EVENT_SUB_TYPE eventType, unsigned uIType, int eventid = 1);
    /// The panel on how the running event's levels give stars.
    void ShowInfoPanels() { ShowInfoPanels(specialEventState().sPECIAL_EVENT_SUB_TYPE); }
    /// The same for an event offered but not yet running, as an intro's.
    void ShowInfoPanels(SPECIAL_EVENT_SUB_TYPE event);
    void CloseScoreInfoPanels();
    /// That event's panel; null when it has none.
    Ref<Object> infoPanel(SPECIAL_EVENT_SUB_TYPE event) const;

    /// The report of the panel, shown or closed, off the city's free drive: the safari park's, which fills it.
    static inline void (*reportOffTheCity)(const std::string& action) = nullptr;

private:
    void reportInfo(const std::string& action) const;
};

/// The heading of an event's intro; empty for an event that keeps the heading it has.
std::string introHeadingKey(SPECIAL_EVENT_SUB_TYPE event);

} // namespace kb
