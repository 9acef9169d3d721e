#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/events/trips/trip_intro_host.hpp"

#include <functional>
#include <string>

namespace kb {

/// The premium ride's intro: who waits, where to, in which car and for how much. Play starts the ride; Later puts it
/// off and gives the car back.
class PremiumTripIntro : public Component {
public:
    static constexpr auto kTemplate = "UI/PremiumTripIntro";
    static inline Ref<PremiumTripIntro> instance;

    /// Where it was opened, which its reports and its Later follow.
    using Host = TripIntroHost;

    Ref<Object> panel;
    /// Points at Play the first time.
    Ref<Object> premiumtripHandAnimation;
    Ref<ui::Text> premiumTripSpecialeventIntroDescription;
    Ref<ui::Text> premiumTripSpecialeventIntroDestination;
    Ref<ui::Text> distance;
    Ref<ui::Text> carName;
    Ref<ui::Text> earnUpTo;
    Ref<ui::Image> premiumCarToLoad;
    /// Shown over the car while it is not the player's.
    Ref<Object> carLocked;
    Ref<Object> noInternetPopup;

    /// Opens the intro for that level of the event, over whatever is up; made the first time. `closed` hears
    /// whether the ride was started or put off. From the menus, `source` is what its reports name.
    static void show(int eventId, int levelNo, std::function<void(bool started)> closed = {},
                     Host host = Host::OpenWorld, std::string source = {});
    /// The ride's win and revive panels, when the next ride's intro replaces them.
    static void hideEndPanels();
    static bool isShowing();

    void DisplayPremiumSpecialEventIntroPopupDetails(int premiumTripEventId, int levelNo,
                                                     std::function<void(bool started)> closed = {},
                                                     Host host = Host::OpenWorld, std::string source = {});
    void Play();
    void Later();

private:
    void onAwake() override;
    void onDestroy() override;
    /// "display_level_intro", shown or with the button tapped.
    void report(const std::string& action, const std::string& buttonName) const;

    int eventId_ = 0;
    int levelNo_ = 1;
    Host host_ = Host::OpenWorld;
    std::string source_;
    std::function<void(bool)> closed_;
};

} // namespace kb
