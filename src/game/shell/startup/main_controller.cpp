/*
 * Sets the game up at each start, in two stages. `onAwake` picks the graphics quality from the
 * device's abilities, counts the start and reports it; `onStart` then brings up the services,
 * migrates the save and announces that start-up is over.
 */
#include "game/shell/startup/main_controller.hpp"

#include "engine/core/application.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/quality.hpp"
#include "game/data/constants.hpp"
#include "game/data/entry_pass.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/ziv_dynamic.hpp"
#include "game/services/ads/ad_tracker.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/shell/popups/rate_us.hpp"
#include "game/shell/shell_links.hpp"
#include "game/shell/shell_state.hpp"
#include "game/shell/startup/save_migrations.hpp"
#include "platform/device.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

constexpr int kFramesPerSecond = 30;

/// Wins towards the all-access popup count within one start only.
constexpr Saved<int> kSpecialAccessLevelWins{"SpecialAccess_LevelWins", 0, Flush::Later};

void countStart() {
    ++SessionCounter;
    // The wins of the very first start are kept; from the second on, each start counts them
    // afresh.
    if (SessionCounter >= 2) ReviewLevelWins = 0;
    kSpecialAccessLevelWins = 0;
    ++ZivDynamic::session_count;
}

void reportStart() {
    const int starts = ZivDynamic::session_count;
    AnalyticsEvent("app_open").add("version", AppVersionPlatersettings).add("session_count", starts).send();
    AnalyticsEvent("session_count").add("count", starts).send();
    AnalyticsEvent("internet").action(isInternetAvailable() ? "on" : "off").leavePending();
}

} // namespace

// Levels outside 1 to 3 are pulled in, so 0 becomes 1 and 7 becomes 3. This also keeps `level - 1`
// inside the table of shadows.
void MainController::applyQualityLevel(int level) {
    constexpr Shadows kShadowsByLevel[] = {Shadows::Off, Shadows::Hard, Shadows::Soft};
    level = std::clamp(level, 1, 3);
    QLevel = level;
    renderQuality().shadows = kShadowsByLevel[level - 1];
    renderQuality().edges = level > 1 ? EdgeSmoothing::Automatic : EdgeSmoothing::Off;
}

// The weakest part decides: 4096 MB of system memory with 1024 MB for graphics gives 2, and with
// 2048 MB gives 3. At 1536 MB of system memory or less the result is 1, whatever the graphics
// memory.
int MainController::qualityLevelFor(bool multithreadedRendering, int systemMemory, int graphicsMemory) {
    if (!multithreadedRendering || systemMemory <= 1536) return 1;
    return systemMemory <= 2048 || graphicsMemory <= 1024 ? 2 : 3;
}

void MainController::onAwake() {
    const platform::Device& device = platform::device();
    applyQualityLevel(
        qualityLevelFor(device.multithreadedRendering(), device.systemMemoryMb(), device.graphicsMemoryMb()));
    Time::setScale(1);
    // Comes before `reportStart`, so that the reported count includes this start.
    countStart();
    gameState = GameStates::INTRO;
    reportStart();
}

void MainController::onStart() {
    setActiveIfAny(fpsScreen, isFPSScreenEnabled);
    links::payWhatIsOwed();
    links::initialiseCrates();
    RateUs::Init();
    AdTracker::Init();
    Application::setTargetFrameRate(kFramesPerSecond);
    shellState().ScreenRes = Screen::size();
    SaveMigrations::run();
    EntryPass::SetStartTime();
    // Opened last, so that whatever waits for it finds the save migrated and the services
    // initialised.
    links::startedUp.open();
}

} // namespace kb
