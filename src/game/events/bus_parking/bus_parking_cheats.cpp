/*
 * Adds up frame time from each enabling and shows it in seconds, to two decimals.
 */
#include "game/events/bus_parking/bus_parking_cheats.hpp"

#include "engine/core/time.hpp"
#include "engine/ui/text.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/core/parking/parking_state.hpp"

#include <fmt/format.h>

#include <cmath>

namespace kb {

using namespace ZivGameConstants;

void StopWatchAnalysis::onEnable() {
    val = 0;
    srt = true;
}

// The finished check comes first, so the last time stays on screen. A val of 0.125 becomes 12.5,
// then 12, and shows as 0.12.
void StopWatchAnalysis::onUpdate() {
    if (parkingState().isBusParkingLevelFinishedForCheat) return;
    if (srt) val += Time::deltaTime();
    // Halves round to even, as the default number format does.
    if (timerText) timerText->setText(fmt::format("{}", std::nearbyint(val * 100) / 100));
}

} // namespace kb
