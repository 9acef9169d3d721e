#pragma once

#include <string>

/// What the level intro reports.
namespace kb::IntroAnalytics {

/// Once for an installation. `chapterName` is what two of its four events call the chapter.
void firstIntro(const std::string& chapterName);
void shown(int levelNumber);
void tapped(const std::string& button, int levelNumber);
void levelStarted(int levelNumber);
void lastPagePassed();

// TODO(open_world): the bonus intro's events
// TODO(events): the academy's intro and start

} // namespace kb::IntroAnalytics
