/*
 * Fills the profile screen once, at its start, from the saved statistics and the old level lists'
 * unlock flags. The name is the one value that goes back, when its editing ends.
 */
#include "game/data/profile_ui.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_input.hpp"
#include "game/data/constants.hpp"
#include "game/data/profile.hpp"

#include <fmt/format.h>

namespace kb {
namespace {

// The two lists of levels that the game had before chapters. Together they make 100 per cent.
constexpr int kCityLevels = 75;
constexpr int kChallenges = 25;

// Levels are numbered from 1, and each key is the common prefix, the list's own prefix and that
// number. A flag that was never saved reads as false.
int countUnlocked(const char* list, int levelCount) {
    int count = 0;
    for (int level = 1; level <= levelCount; ++level)
        count += store::read(fmt::format("{}{}{}", ZivGameConstants::KEY_ISLEVELUNLOCKED, list, level), false) ? 1 : 0;
    return count;
}

std::string durationText(std::chrono::seconds duration) {
    // Hours are not wrapped into days: 90061 seconds reads "25h:1m:1s".
    const std::chrono::hh_mm_ss time{duration};
    return fmt::format("{}h:{}m:{}s", time.hours().count(), time.minutes().count(), time.seconds().count());
}

} // namespace

void ProfileUI::onStart() {
    usernamePlaceholder->setText(Profile::UserName);
    usernameInput->setText(Profile::UserName);

    const int challenges = countUnlocked("Level_2_", kChallenges);
    const int progress = countUnlocked("Level_1_", kCityLevels) + challenges;
    // The cast avoids integer division, which would give 0 until everything is unlocked. With 30
    // city levels and 5 challenges, the bar fills to 0.35 and the text says 35%.
    GameProgress->fillAmount = static_cast<float>(progress) / (kCityLevels + kChallenges);
    GameProgressPercentage->setText(fmt::format("{}%", progress));
    ChallangesCompleted->setText(fmt::format("{}/{}", challenges, kChallenges));

    DistanceDriven->setText(fmt::format("{}miles", Profile::DistanceTravelled.get()));
    WinPercentage->setText(fmt::format("{}%", Profile::GetWinRatio()));
    TimeSpend->setText(durationText(std::chrono::seconds{Profile::TimeSpent.get()}));
    CarsOwned->setNumber(Profile::CarsOwned);
    SignalsBroken->setNumber(Profile::SignalsBroken);
    Crash->setNumber(Profile::Crashes);
    RevivesUsed->setNumber(Profile::RevivesUsed);
}

void ProfileUI::EditNameEndEdit() { Profile::UserName = usernameInput->text(); }

} // namespace kb
