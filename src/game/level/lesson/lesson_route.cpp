/*
 * Tracks how far the player's car has come along a lesson's chain of moves. Each frame the car's
 * position is projected onto the current move's path, and the resulting distance decides which
 * registered zones are active. Disabling a bay's MainParker is what lets the route go on past that
 * bay.
 */
#include "game/level/lesson/lesson_route.hpp"

#include "game/level/game_manager.hpp"
#include "game/level/parking/main_parker.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {
namespace {

// Metres.
constexpr float kLookRound = 12;
constexpr float kOffRoute = 7;
constexpr float kCloseEnoughToChangeGear = 2.5f;
constexpr float kActiveBefore = 30;
constexpr float kActiveAfter = 20;

bool endsInDoneBay(const Move& move) {
    const auto& bays = GameManager::gameManager->allParkings;
    return move.bay != Move::kNoBay && std::cmp_less(move.bay, bays.size()) && bays[move.bay] &&
           !bays[move.bay]->enabled();
}

} // namespace

std::size_t LessonRoute::firstMoveToBay() const {
    std::size_t first = 0;
    // Stopping short of the last move keeps the result a valid index even when the last bay is
    // done.
    for (std::size_t i = 0; i + 1 < moves.size(); ++i)
        if (endsInDoneBay(moves[i])) first = i + 1;
    return first;
}

std::size_t LessonRoute::lastMoveToBay() const {
    std::size_t last = firstMoveToBay();
    while (last + 1 < moves.size() && moves[last].bay == Move::kNoBay) ++last;
    return last;
}

void LessonRoute::activateAlong(Object& zone, float from, float to) {
    zone.setActive(false);
    // A zone from 100 to 110 is active while progress is between 70 and 130.
    stretches_.push_back({zone, from - kActiveBefore, to + kActiveAfter});
}

void LessonRoute::onUpdate() {
    // A lesson that its builder refused has no route to follow.
    if (moves.empty() || !GameManager::gameManager || !GameManager::gameManager->myCar) return;
    follow(GameManager::gameManager->myCar->object().position());
    for (const auto& [zone, from, to] : stretches_) zone->setActive(progress_ >= from && progress_ <= to);
}

void LessonRoute::follow(Vec3 position) {
    const std::size_t first = firstMoveToBay();
    move_ = std::max(move_, first);
    // The move that ends at the bay is not left here; the bay being done raises `first` above it.
    if (move_ < lastMoveToBay() && moves[move_].end() - progress_ < kCloseEnoughToChangeGear) ++move_;

    const Move& move = moves[move_];
    progress_ = std::clamp(progress_, move.start, move.end());
    const float along = progress_ - move.start;
    // Searching only 12 m either side of the last progress keeps a path that crosses itself from
    // snapping the car to its other pass.
    if (const auto near = move.path.project(position, along - kLookRound, along + kLookRound);
        near.distance < kOffRoute) {
        progress_ = move.start + near.along;
        return;
    }
    // After a respawn or a detour, the route is taken up wherever the car meets it.
    for (std::size_t i = first; i <= move_; ++i) {
        const Polyline::Projection found = moves[i].path.project(position);
        // Rejoining takes 3.5 m, half the distance that loses the route. With no match, progress
        // stays put.
        if (found.distance >= kOffRoute / 2) continue;
        move_ = i;
        progress_ = moves[i].start + found.along;
        return;
    }
}

} // namespace kb
