#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/events/core/menus/event_panels.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace kb {

/// The source of the intro that a new player is shown first.
inline constexpr auto kFirstTimeIntro = "ftue_screen";

/// The lines of the intro of a bus parked against the clock, the city's or the park's: its bus, its lives, what it
/// pays and its time bonus, and the play and later buttons.
struct BusParkingIntroUI {
    Ref<ui::Image> vehicleToLoad;
    Ref<ui::Text> busParkingLivesText;
    Ref<ui::Text> busParkingEarnUptoText;
    Ref<ui::Text> busParkingtimerBonus;
    Ref<Object> busParkingPlayNowButton;
    Ref<Object> busParkingLaterButton;
    /// Points at Play the first time an intro opens.
    Ref<Object> busParkingIntroHandPointer;
};

class SpecialEventIntro;

/// A kind's event on the intro: what the intro reports of it, how Play starts it, and whether Later gives back
/// the car that the way in held. The kind fills its lines itself, between `SpecialEventIntro::open` and `reveal`.
class IntroOffer {
public:
    virtual ~IntroOffer() = default;
    /// The name of the kind whose part of the shared panel and whose panel of how stars are won show.
    virtual std::string_view kind() const = 0;
    /// "display_level_intro": shown, or the button tapped.
    virtual void report(const SpecialEventIntro& intro, const std::string& buttonName) const = 0;
    /// Play: hides the intro and starts the event; whether it started.
    virtual bool play(SpecialEventIntro& intro) const = 0;
    /// Later, before it is reported: whether the car that the way in held goes back to the player.
    virtual bool laterGivesCarBack(const SpecialEventIntro& intro) const = 0;
};

/// The intro that the events of a bus parked against the clock, the city's and the park's, show before their
/// level. It stands in three places: the popup of the menus and the onboarding, the home's own panel behind its
/// bus-parking button, and over a level. The kind's part shows and the others hide; Play starts the event, Later
/// puts it off.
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

    /// The intro that is up, or a new one over the screen that is up; null if none could be made.
    static SpecialEventIntro* ready();
    /// Takes that offer of that event: the kind's part of the panel, and the modes button on the home's panel.
    /// `closed` hears whether it was started or put off; none keeps the one given before.
    void open(const IntroOffer& offer, int eventId, const std::string& source, Host host,
              std::function<void(bool started)> closed, bool showModes = false);
    /// Once the kind has filled its lines: the panel up, the ad break's clock held, and the offer reported shown.
    void reveal();
    void Play();
    void Later();
    /// Hides it, as the back key does: nobody hears of it.
    void CloseUI();
    /// The home's bus-parking menu, over the intro.
    void OpenModes();
    void ShowInfo();
    void CloseInfo();
    bool isShowing() const;
    /// Whether any intro of this kind is up.
    static bool showing();

    int eventId() const { return eventId_; }
    const std::string& source() const { return source_; }
    Host host() const { return host_; }

    /// Whether the event button or the event list over the level led here.
    static bool isFromEventIcon();
    /// The reports' close of the drive under way, by the reason given or, over the pause screen, the marker's.
    static void closeTheDrive(const char* reason);

private:
    void onAwake() override;
    void onDestroy() override;

    const IntroOffer* offer_ = nullptr;
    int eventId_ = 0;
    std::string source_;
    Host host_ = Host::Popup;
    std::function<void(bool)> CloseAction;
};

} // namespace kb
