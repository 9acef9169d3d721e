#pragma once

#include "game/events/core/screens/special_event_revive.hpp"
#include "game/events/trips/premium_trip_end.hpp"
#include "game/events/trips/trip_contact.hpp"
#include "game/events/trips/trip_way_back.hpp"
#include "game/level/level_flow.hpp"

#include <string>
#include <utility>

namespace kb {

/// What a trip's flow shares, the school trip's and the premium ride's, over the flow it grows from: a pedestrian
/// knocked costs one life, the way back to the map offers the trip's interstitial, and the results' and pause's
/// next and replay lead into the trip's own.
template <class Base> class TripFlow : public Base {
public:
    /// `wayBack` and `nextKind` (what the next trip is drawn as) live as long as the program.
    template <class... Args>
    TripFlow(const TripWayBack& wayBack, const char* nextKind, GameManager& level, Args&&... args)
        : Base(level, std::forward<Args>(args)...), wayBack_(wayBack), nextKind_(nextKind) {}

    bool handleContact(Object& other) override { return tripPedestrianHit(this->level_, other); }
    void openWorldPlacement() override { wayBack_.offer(); }
    std::string openWorldExitButton() const override { return wayBack_.exitButton(); }

    LevelFlow::OnwardBy goOnward(LevelFlow::Onward way) override {
        switch (way) {
        case LevelFlow::Onward::LevelList: return listTheEvents();
        case LevelFlow::Onward::Next:
            beforeNext();
            PremiumTripEnd::TriggerDisplayNextPremiumAndSchool();
            PremiumTripEnd::LoadNextSpecialPasssengerEvent(nextKind_);
            return LevelFlow::OnwardBy::Taken;
        case LevelFlow::Onward::Replay: break;
        }
        beforeReplay();
        return PremiumTripEnd::PlayTheSpecialPassengerEventAgain() ? LevelFlow::OnwardBy::Taken
                                                                   : LevelFlow::OnwardBy::Stay;
    }

protected:
    /// The variant's step before the next trip, and before the same again.
    virtual void beforeNext() {}
    virtual void beforeReplay() {}

    bool won_ = false;

private:
    const TripWayBack& wayBack_;
    const char* nextKind_;
};

} // namespace kb
