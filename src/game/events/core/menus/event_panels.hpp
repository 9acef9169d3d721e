#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

/// The screen kinds of an event's full-screen panel; a row may stand for several.
enum UIType : unsigned { WIN = 1, INTRO = 2, REVIVE = 4, WINUPSELL = 8, LOSE = 16 };

/// One row of a panel's table: the children shown for an event and its screen kinds.
struct EventBasedUiObjectReferences {
    unsigned uiType = 0;
    /// The name of the kind whose event the row is for.
    std::string specialEventSubType;
    std::vector<Ref<Object>> Uis;
    /// The vehicle's picture is shown (intro only).
    bool hasVehicleToLoad = false;
    /// The row of buttons at the bottom is shown (intro only).
    bool hasBottomButtons = false;
};

/// The full-screen panel that events share for their intro, win and loss: it hides every row's children, then shows
/// those of the rows of the event and screen kind asked for, with that event's heading. Events are named by their
/// kind's name.
class HudFullScreenUiManager : public Component {
public:
    std::vector<EventBasedUiObjectReferences> eventBasedUiObjectReferences;
    /// How each event's levels give stars, by the kind's name: a kind's intro adds its panel; kinds may share one.
    std::map<std::string, Ref<Object>, std::less<>> levelScoreInfoPanels;
    Ref<ui::Text> heading;
    Ref<Object> vehicleTolOadImage;
    Ref<Object> bottomButtons;

    /// `eventid` names the event to describe, where the intro of a kind describes one of several.
    void DisplayRequiredUis(std::string_view eventType, unsigned uIType, int eventid = 1);
    /// The panel on how the running event's levels give stars.
    void ShowInfoPanels();
    /// The same for an event offered but not yet running, as an intro's.
    void ShowInfoPanels(std::string_view event);
    void CloseScoreInfoPanels();
    /// That event's panel; null when it has none.
    Ref<Object> infoPanel(std::string_view event) const;

    /// The report of the panel, shown or closed, off the city's free drive: the safari park's, which fills it.
    static inline void (*reportOffTheCity)(const std::string& action) = nullptr;

private:
    void reportInfo(const std::string& action) const;
};

/// The heading of an event's intro; empty for an event that keeps the heading it has.
std::string introHeadingKey(std::string_view event);

} // namespace kb
