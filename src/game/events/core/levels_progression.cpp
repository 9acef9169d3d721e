/*
 * Loads, changes and saves an event's stars and its count of levels played.
 * `TryLoadingProgression` has to come first, since it sets the level count that bounds what the
 * other methods count and write. Changes then go through `SaveProgression`, which writes the
 * entries with their flush put off and saves the store once.
 */
#include "game/events/core/levels_progression.hpp"

#include "game/data/saved.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>
#include <span>

namespace kb {
namespace {

constexpr int kMostStars = 3;

/// A piece that is a whole number from 0 to 3, else 0.
int starsOf(std::string_view piece) {
    int stars = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), stars);
    // The parse stops at the first character that is no digit: "2x" gives 2 but leaves `end` short
    // of the piece, so it reads 0.
    const bool whole = error == std::errc() && end == piece.data() + piece.size();
    return whole && stars >= 0 && stars <= kMostStars ? stars : 0;
}

} // namespace

LevelsProgression::LevelsProgression(std::string prefix, std::string welcomeKey)
    : levelsKey_(prefix + "levelsPlayed"), starsKey_(prefix + "starsEarned"), welcomeKey_(std::move(welcomeKey)) {}

// `welcomeKey_` stays empty, so such a record neither reads nor writes a welcome.
LevelsProgression::LevelsProgression(InTurn keys)
    : levelsKey_(std::move(keys.levelsKey)), starsKey_(std::move(keys.starsKey)), inTurn_(true) {}

void LevelsProgression::TryLoadingProgression(int levelCount) {
    // A negative count would cross the bounds of the clamp below, which `std::clamp` does not
    // allow.
    levelCount_ = std::max(levelCount, 0);
    welcomPopupShown_ = !welcomeKey_.empty() && store::read<int>(welcomeKey_, 0) == 1;
    const std::string saved = store::read<std::string>(starsKey_, GetStarsEarnedDefaultStringValue());
    starsEarned_.clear();
    for (std::size_t from = 0;;) {
        const std::size_t comma = saved.find(',', from);
        // For "3,0,2" the pieces start at 0, 2 and 4. At the last one `comma` is npos, and the
        // huge length that this gives makes `substr` take the rest.
        starsEarned_.push_back(starsOf(std::string_view(saved).substr(from, comma - from)));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    if (std::ssize(starsEarned_) < levelCount_) starsEarned_.resize(levelCount_, 0);
    levelsPlayed_ = std::clamp(store::read<int>(levelsKey_, 0), 0, levelCount_);
}

void LevelsProgression::SaveProgression() const {
    store::write<int>(levelsKey_, levelsPlayed_, Flush::Later);
    if (!welcomeKey_.empty()) store::write<int>(welcomeKey_, welcomPopupShown_ ? 1 : 0, Flush::Later);
    store::write<std::string>(starsKey_, GetStarsEarnedStringValue(), Flush::Later);
    store::save();
}

std::string LevelsProgression::GetStarsEarnedStringValue() const {
    const auto kept = std::span(starsEarned_).first(std::min<std::size_t>(starsEarned_.size(), levelCount_));
    return fmt::format("{}", fmt::join(kept, ","));
}

std::string LevelsProgression::GetStarsEarnedDefaultStringValue() const {
    return fmt::format("{}", fmt::join(std::vector<int>(levelCount_, 0), ","));
}

void LevelsProgression::IncreaseLevelsPlayed() {
    // Held to the levels the event has, so that a longer saved list cannot open levels that are not there.
    if (levelsPlayed_ < std::min<int>(std::ssize(starsEarned_), levelCount_)) ++levelsPlayed_;
    SaveProgression();
}

void LevelsProgression::UnlockAllLevels() {
    levelsPlayed_ = levelCount_;
    SaveProgression();
}

void LevelsProgression::ResetProgression() {
    levelsPlayed_ = 0;
    std::ranges::fill(starsEarned_, 0);
    SaveProgression();
}

void LevelsProgression::WelcomPopupShown() {
    welcomPopupShown_ = true;
    SaveProgression();
}

int LevelsProgression::GetStarsEarnedForLevel(int levelNumber) const {
    return levelNumber >= 1 && levelNumber <= std::ssize(starsEarned_) ? starsEarned_[levelNumber - 1] : 0;
}

void LevelsProgression::AddStarsForLevel(int levelNumber, int stars) {
    if (levelNumber < 1 || levelNumber > std::ssize(starsEarned_)) {
        SaveProgression();
        return;
    }
    int& best = starsEarned_[levelNumber - 1];
    // A level already counted, as one skipped from the revive is, opens nothing more at its first win.
    const bool advances = inTurn_ ? levelNumber == levelsPlayed_ + 1 : best == 0 && levelNumber > levelsPlayed_;
    // `advances` is settled before `best` rises, because a first win is known by its stars still
    // being 0. With 4 levels played, a record in turn moves on only at level 5; another also moves
    // on at an unstarred level 7, but by one, to 5.
    if (advances) IncreaseLevelsPlayed();
    // The combo's in-game score is its own record's to write: stars won here are not won there.
    best = std::max(best, std::clamp(stars, 0, kMostStars));
    SaveProgression();
}

} // namespace kb
