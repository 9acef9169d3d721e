#pragma once

#include "engine/core/component.hpp"
#include "game/data/saved.hpp"

namespace kb {

/// The player's name and lifetime statistics.
class Profile : public Component {
public:
    static inline Ref<Profile> profile;

    static constexpr Saved<std::string> UserName{"UserName", "Player"};
    static constexpr Saved<int> DistanceTravelled{"distance", 0};
    static constexpr Saved<int> WinCount{"win", 0};
    static constexpr Saved<int> LoseCount{"lose", 0};
    /// Seconds.
    static constexpr Saved<int> TimeSpent{"TimeSpent", 0};
    static constexpr Saved<int> CarsOwned{"CarsOwned", 1};
    static constexpr Saved<int> SignalsBroken{"SignalsBroken", 0};
    static constexpr Saved<int> Crashes{"Crashes", 0};
    static constexpr Saved<int> RevivesUsed{"RevivesUsed", 0};

    /// Seconds since this was created, or since the last `UpdateDistance`.
    float timeSinceGameStarted = 0;

    void UpdateDistance(int value);
    /// Adds the time since the game started to `TimeSpent`.
    static void UpdateTime();
    /// Adds the whole seconds to `TimeSpent`, and gives the new total.
    static int UpdateTimeSpent(double duration);
    /// In per cent.
    static int GetWinRatio();

private:
    void onAwake() override;
    void onUpdate() override;
};

} // namespace kb
