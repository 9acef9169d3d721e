/*
 * Keeps the saved lifetime statistics and a running timer that `UpdateDistance` restarts.
 */
#include "game/data/profile.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"

namespace kb {

void Profile::onAwake() { claimPersistentInstance(profile, this); }

void Profile::onUpdate() { timeSinceGameStarted += Time::deltaTime(); }

void Profile::UpdateDistance(int value) {
    DistanceTravelled += value;
    timeSinceGameStarted = 0;
}

void Profile::UpdateTime() { UpdateTimeSpent(Time::realTime()); }

int Profile::UpdateTimeSpent(double duration) {
    // The cast drops the fraction: 59.9 adds 59.
    TimeSpent += static_cast<int>(duration);
    return TimeSpent;
}

int Profile::GetWinRatio() {
    const int games = WinCount + LoseCount;
    // Multiplies before dividing to keep the integer result: 2 wins and 1 loss give 200 / 3, or
    // 66.
    return games < 1 ? 0 : WinCount * 100 / games;
}

} // namespace kb
