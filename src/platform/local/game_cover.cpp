/*
 * Counts the covers that exist, so that with several at once time and input are released only when
 * the last goes.
 */
#include "platform/local/game_cover.hpp"

#include "engine/core/time.hpp"
#include "engine/input/input.hpp"

namespace kb::platform {
namespace {

int covers = 0;

void countCovers(int change) {
    covers += change;
    Time::setHeld(covers > 0);
    Input::setCovered(covers > 0);
}

} // namespace

GameCover::GameCover() { countCovers(1); }
GameCover::~GameCover() { countCovers(-1); }

} // namespace kb::platform
