#pragma once

#include "engine/core/object.hpp"
#include "game/data/links.hpp"

#include <functional>
#include <string>

namespace kb {

class SpecialEventMarker;

/// A premium ride's marker in the open world, with its passenger waiting beside it. Each time it is shown it offers
/// the event's next level and the next passenger in turn; a player who stops in it is offered the ride, once a visit.
class PremiumTripMarkerCharacterManager : public Component {
public:
    enum class city { city_1, city_2 };

    /// The town that the marker stands in, for reports.
    city cityType = city::city_1;
    int premiumTripEventId = 1;
    /// Where the passenger stands; the marker's object without one.
    Ref<Object> spawnPoint;
    /// The passenger waiting now.
    Ref<Object> currentCharacter;
    /// Found on first use.
    Ref<SpecialEventMarker> specialEventMarker;

    /// Makes the figure of the passenger of that name who waits at a marker; the scenes assign it.
    static inline Link<Object*(const std::string& passenger, Object& parent)> makeWaitingPassenger{
        "PremiumTripMarkerCharacterManager::makeWaitingPassenger"};

    /// The first marker of the loaded scenes for that event; null if there is none.
    static PremiumTripMarkerCharacterManager* find(int eventId);
    /// The saved passenger index of that level moved on by one, back to 0 past `count`: the passenger waiting next.
    static int nextPassenger(int eventId, int levelNo, int count);
    /// A won ride's Next has moved that event on to its next level and passenger already: the marker's next showing
    /// offers them as saved, rather than a step further.
    static void movedOnByNext(int eventId);

private:
    void onEnable() override;
    void onDisable() override;
    void onTriggerStay(Collider& other) override;

    SpecialEventMarker& marker();
    void EnableMarker();
    void InstantiateCharacter(const std::string& passenger);
    void FreezeTheGame();
};

/// The intro of a ride drawn from the pool, over the drive.
void offerDrawnPremiumRide();
/// The Play now of the premium rides' toast: a ride drawn from the pool, on its intro.
void TapPlayNowNotificationPremiumTrip();

} // namespace kb
