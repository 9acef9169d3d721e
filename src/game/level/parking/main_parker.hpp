#pragma once

#include "engine/core/object.hpp"

namespace kb {

/// A parking bay or a checkpoint. The level manager disables it once it is done.
class MainParker : public Component {
public:
    /// Its place in the level manager's list.
    int myParkingNumber = 0;
    /// The labels drawn on the bay.
    std::vector<Ref<Object>> ParkingSpotTexts;

    /// How many of its boxes hold the player's car.
    int checks = 0;
    /// The car has been slow enough while all four held it.
    bool noVelo = false;

    void EnableParkingText() { showTexts(true); }
    void DisableParkingText() { showTexts(false); }

    // TODO(rules): the spot's other settings, and the routines that report to `GameManager::Parked`

private:
    void showTexts(bool show) {
        for (const Ref<Object>& text : ParkingSpotTexts) setActiveIfAny(text, show);
    }
};

} // namespace kb
