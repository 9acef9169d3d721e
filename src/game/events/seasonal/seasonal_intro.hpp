#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"

#include <string>

namespace kb {

class SpecialEventSelectionScreen;

/// The blueprint hunt's intro: how many blueprints are left to the grand prize, how they are picked up, and the way
/// into a drive. The home, the level list, the garage and a drive each hold one; while it is up the car is held and
/// the drive's ad break waits.
class SeasonalEventIntroScreen : public Component {
public:
    Ref<ui::Text> messege;
    Ref<ui::Text> collectableMsg;
    /// What rare blueprints are, shown by its own button.
    Ref<Object> rbpInfo;

    /// The intro of the event opened from a screen's list of events: reported, and the first opening sends the
    /// next drive to the first-use pick-up.
    static void OpenSeasonalEvent(const std::string& source);
    /// The intro as the events' panel opens it over the host that is up; once the event is over, its end.
    static void OpenFromEventSelection(SpecialEventSelectionScreen& panel, const std::string& source);
    void SeasonalEventStartLevel();
    /// A button of the intro, reported; "later" also goes back to where the intro came from.
    void DisplaySeasonalTriggerIntroEvent(const std::string& buttonName);
    void ShowRbpInfo();

private:
    void onAwake() override;
    void onEnable() override;
    void onLateUpdate() override;
    void onDisable() override;
    void later();
};

} // namespace kb
