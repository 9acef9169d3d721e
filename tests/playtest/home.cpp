#include "playtest/home.hpp"

#include "playtest/screen.hpp"
#include "playtest/script.hpp"
#include "playtest/session.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"

namespace kb::playtest {
namespace {

constexpr double kPatienceSeconds = 120;
constexpr double kGlanceSeconds = 0.2;
/// The home screen's popups come one after another, with pauses between them.
constexpr double kQuietSeconds = 3;

/// The buttons that get a popup out of the way, the least binding first.
constexpr std::string_view kAnswers[] = {"Accept", "Later", "Close", "Ok", "Claim", "Skip"};

bool answerPopup(Session& session) {
    const std::vector<std::string> buttons = buttonNames();
    for (const std::string_view answer : kAnswers) {
        const auto button =
            std::ranges::find_if(buttons, [&](const std::string& name) { return equalsIgnoringCase(name, answer); });
        if (button == buttons.end()) continue;
        tapAt(session, awaitPointOf(session, *button));
        return true;
    }
    return false;
}

} // namespace

void reachHome(Session& session) {
    double quiet = 0;
    for (double waited = 0; waited < kPatienceSeconds; waited += kGlanceSeconds) {
        const bool bare = !answerPopup(session) && SceneManager::isLoaded("ChapterSelect");
        quiet = bare ? quiet + kGlanceSeconds : 0;
        if (quiet >= kQuietSeconds) return;
        session.wait(kGlanceSeconds);
    }
    throw Failure("the home screen never came up bare");
}

} // namespace kb::playtest
