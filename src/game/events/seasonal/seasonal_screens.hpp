#pragma once

#include "engine/core/component.hpp"

#include <string>

namespace kb {

/// The seasonal event's end: shown from the events' panel once it is over, which while it is switched off is always.
class EventCompletionScreen : public Component {
public:
    /// While it is up.
    static inline Ref<EventCompletionScreen> shown;

    void EventCompletionPopup(const std::string& buttonName);
    void Close();

private:
    void onAwake() override;
    void onEnable() override;
    void onDisable() override;
};

/// On what only a running seasonal event shows (the home's banner, the bars, the minimap's button): hides it once the
/// event is over.
class SeasonalEventUiDisbaleManager : public Component {
    void onEnable() override;
};

} // namespace kb
