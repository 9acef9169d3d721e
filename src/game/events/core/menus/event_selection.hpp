#pragma once

#include "engine/core/object.hpp"
#include "game/data/links.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kb {

namespace links {
struct EventMenus;
} // namespace links

/// A kind's part of what the reports read of the event menus, which it fills in each time they ask.
void addEventMenusReport(void (*fill)(links::EventMenus& menus));
/// An event's part of the running event's name that reports carry: the first of them, in the order of their places,
/// that names one gives it.
void addRunningEventName(int place, std::string (*name)(bool justReturned));

/// What the screens above the events ask of the two programmes of events, the seasonal event and the combo event,
/// as each fills its part when it is linked.
namespace EventProgrammes {

/// The seasonal event's intro, opened over a screen from `source`: its reports, and on its first opening the next
/// drive's first-use pick-up. Showing the intro is the screen's.
inline Link<void(const std::string& source)> seasonalIntroOpened{"EventProgrammes::seasonalIntroOpened"};
/// The seasonal event's name while its intro may be offered: its manager is up and its grand prize not won.
inline Link<std::optional<std::string>()> seasonalOnOffer{"EventProgrammes::seasonalOnOffer"};
/// Marks the seasonal intro's first use as seen, with its manager up: whether it had not been seen before.
inline Link<bool()> seasonalFirstUseSeen{"EventProgrammes::seasonalFirstUseSeen"};

/// Names where the combo event's list is opened from next, which its back returns to.
inline Link<void(const std::string& source)> comboListFrom{"EventProgrammes::comboListFrom"};
/// A way into the combo event's list of a screen's own: the list opens after the safari map if that must be
/// downloaded first.
struct ComboListWay {
    std::string source;
    /// Hears whether the map was downloaded first; false leaves the list unopened.
    std::function<bool(bool downloaded)> wanted;
    /// As the list opens, once the safari bus has been made the current car where the list needs it.
    std::function<void()> opening;
    /// A download that ended without the list.
    std::function<void()> downloadEnded;
};
/// Opens it so, and reports the combo event as the one chosen.
inline Link<void(const ComboListWay& way)> openComboList{"EventProgrammes::openComboList"};

} // namespace EventProgrammes

/// The panel of the two programmes of events that the player enters from outside a level: the seasonal event and the
/// combo event. The same panel stands in the home, the level list, the garage and a level, and hands the choice to
/// whichever of them is up. The combo event needs the safari map first: while the panel downloads it, back does
/// nothing, and the download's dialogs are the way out.
/// Lets the store hide the panel while it is over it.
void linkEventSelection();

class SpecialEventSelectionScreen : public Component {
public:
    static constexpr auto kTemplate = "UI/SpecialEventSelection";

    static inline bool isUiActive = false;
    /// A safari map download that the panel started is under way: from its start to whatever ends it.
    static inline bool isDownloadingMap = false;
    /// The last panel shown; it stays after the panel hides.
    static inline Ref<Object> screenObject;
    static Ref<Object> getCurrentObject() { return screenObject; }
    /// Shows the panel over the screen that is up, making it there the first time.
    static void open();
    /// The panel made by `open`, if any.
    static Ref<SpecialEventSelectionScreen> current() { return instance_; }

    /// What the two tiles open for the host that is up, as their events fill it when they are linked: the seasonal
    /// event's intro from `source`, and the combo event's list.
    static inline Link<void(SpecialEventSelectionScreen& panel, const std::string& source)> openSeasonalEvent{
        "SpecialEventSelectionScreen::openSeasonalEvent"};
    static inline Link<void(SpecialEventSelectionScreen& panel)> openComboEvent{
        "SpecialEventSelectionScreen::openComboEvent"};

    /// Shown when the seasonal event is over.
    Ref<Object> completedEvent;
    /// The panel itself, which its object holds with the canvas it stands on.
    Ref<Object> panel;

    void Show();
    void OpenSeasonalEvent(const std::string& source) { openSeasonalEvent(*this, source); }
    void OpenComboEventSelect() { openComboEvent(*this); }
    void ButtonBack();
    void OpenCompletedEvent() { setActiveIfAny(completedEvent, true); }
    /// What shows: the panel, or its object when it has none of its own.
    Object& shown() const;

private:
    void onAwake() override;
    void shownNow();
    void onEnable() override;
    void onDisable() override;

    static inline Ref<SpecialEventSelectionScreen> instance_;
};

} // namespace kb
