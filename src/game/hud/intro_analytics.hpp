#pragma once

#include <string>

/// What the level intro reports.
namespace kb::IntroAnalytics {

/// Once for an installation. `chapterName` is what two of its four events call the chapter.
void firstIntro(const std::string& chapterName);
void shown(int levelNumber);
void tapped(const std::string& button, int levelNumber);
void levelStarted(int levelNumber);
/// Only the installation's first start of a level, for a level whose flow reports its start its own way.
void firstStart(int levelNumber);
void lastPagePassed();

/// A bonus level's intro, "shown" as it is filled and "tap" as it is left.
void bonusIntro(const std::string& action, const std::string& carName, const std::string& bonusName, int bonusIndex);

} // namespace kb::IntroAnalytics
