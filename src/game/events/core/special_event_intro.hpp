#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/events/core/menus/event_panels.hpp"

#include <functional>
#include <string>

namespace kb {

/// The source of the intro that a new player is shown first.
inline constexpr auto kFirstTimeIntro = "ftue_screen";

/// Bus parking's part of the common intro: its lives, what it pays, and the play and later buttons.
struct BusParkingIntroUI {
    Ref<ui::Image> vehicleToLoad;
    Ref<ui::Text> busParkingLivesText;
    Ref<ui::Text> busParkingEarnUptoText;
    Ref<ui::Text> busParkingtimerBonus;
    Ref<Object> busParkingPlayNowButton;
    Ref<Object> busParkingLaterButton;
    /// Points at Play the first time a bus-parking intro opens.
    Ref<Object> busParkingIntroHandPointer;
    /// The badge of the event offered: the city's or the safari park's.
    Ref<Object> busParkingIcon;
    Ref<Object> safariBusParkingIcon;
};

/// The intro that every event shows before its level. It stands in three places: the popup of the menus and the
/// onboarding, the home's own panel behind its bus-parking button, and over a level. The part of the event offered
/// shows and the others hide; Play starts the event, Later puts it off.
class SpecialEventIntro : public Component {
public:
    static constexpr auto kTemplate = "UI/SpecialEventIntro";
    static inline Ref<SpecialEventIntro> instance;

    /// Where it stands: what it reports, and what else its buttons do.
    enum class Host { Popup, Home, Level };

    Ref<Object> panel;
    /// The level offered.
    Ref<ui::Text> header;
    Ref<ui::Text> description;
    /// Each event's part, and the panel on how its levels give stars.
    Ref<HudFullScreenUiManager> parts;
    /// The home's way to the other modes of the event; shown on the home's own panel only.
    Ref<Object> modesButton;
    BusParkingIntroUI busParking;

    /// Offers that bus-parking event, its first level. `closed` hears whether it was started or put off.
    void ShowBusParking(int eventId, const std::string& source, Host host = Host::Popup,
                        std::function<void(bool started)> closed = {});
    /// The same on the intro that is up, or on a new one over the screen that is up.
    static void showBusParking(int eventId, const std::string& source, Host host = Host::Popup,
                               std::function<void(bool started)> closed = {});
    /// Offers that safari bus-parking event, its first level; false, logged, when the safari pack lacks it.
    bool ShowSafariBusParking(int eventId, const std::string& source, Host host = Host::Home,
                              std::function<void(bool started)> closed = {});
    static bool showSafariBusParking(int eventId, const std::string& source, Host host = Host::Home,
                                     std::function<void(bool started)> closed = {});
    void Play();
    void Later();
    /// Hides it, as the back key does: nobody hears of it.
    void CloseUI();
    /// The home's bus-parking menu, over the intro.
    void OpenModes();
    void ShowInfo();
    void CloseInfo();
    bool isShowing() const;

private:
    void onAwake() override;
    void onDestroy() override;
    /// "display_level_intro": shown, or the button tapped.
    void report(const std::string& buttonName) const;
    void reportSafari(const std::string& buttonName) const;
    void playSafari();
    /// Shows one event's part of the panel: its badge, and the panel itself.
    void open(int eventId, const std::string& source, Host host, std::function<void(bool)> closed);
    /// Whether the event button or the event list over the level led here.
    static bool isFromEventIcon();
    /// The drive that an event started over it ends, in the reports.
    static void leaveTheLevel();
    /// The same on the park, where the park's event list leads here too: the way in that the level is started by.
    std::string leaveTheParksDrive() const;
    /// The reports' close of the drive under way, by the reason given or, over the pause screen, the marker's.
    static void closeTheDrive(const char* reason);

    int eventId_ = 0;
    /// Which of the two bus-parking events is offered.
    bool safari_ = false;
    std::string source_;
    Host host_ = Host::Popup;
    std::function<void(bool)> CloseAction;
};

} // namespace kb
