#pragma once

#include "engine/ui/fwd.hpp"
#include "game/events/trips/trip_intro.hpp"

#include <functional>
#include <string>

namespace kb {

/// The premium ride's intro: who waits, where to, in which car and for how much. Play starts the ride; Later puts it
/// off and gives the car back.
class PremiumTripIntro : public TripIntroOf<PremiumTripIntro> {
public:
    static constexpr auto kTemplate = "UI/PremiumTripIntro";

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

    PremiumTripIntro();

    /// The ride's win and revive panels, when the next ride's intro replaces them.
    static void hideEndPanels();

    void DisplayPremiumSpecialEventIntroPopupDetails(int premiumTripEventId, int levelNo,
                                                     std::function<void(bool started)> closed = {},
                                                     Host host = Host::OpenWorld, std::string source = {}) {
        open(premiumTripEventId, levelNo, std::move(closed), host, std::move(source));
    }

private:
    bool hasLevel(int eventId, int levelNo) const override;
    Ref<Object>& handAnimation() override { return premiumtripHandAnimation; }
    void fill() override;
    void report(const std::string& buttonName) const override;
    /// From the in-game event menus, the free drive under way ends, as far as the reports go.
    void beforePlay() override;
    bool start() override;
    void turnDown() override;
};

} // namespace kb
