/*
 * Starts a lesson and lets an autopilot drive it to its end. startLesson writes the unlock keys
 * and the game's global mode, state and level number, restarts the level and waits for the intro
 * or the controls. drive looks at what is running and picks a course: a chase, a bay to park in,
 * the lesson's route or the arrows on the map. The driving loops advance the game through the
 * session and check the global GameManager anew each time round, because a frame can end the level
 * and remove it.
 */
#include "playtest/lesson.hpp"

#include "playtest/autopilot.hpp"
#include "playtest/course.hpp"
#include "playtest/home.hpp"
#include "playtest/screen.hpp"
#include "playtest/script.hpp"
#include "playtest/session.hpp"

#include "engine/core/json.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/cop_bust/cop_bust_level.hpp"
#include "game/hud/in_game_hud.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/lesson/lesson_route.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/vehicle/cars.hpp"

#include <fmt/format.h>

#include <optional>

namespace kb::playtest {
namespace {

using State = GameManager::AllGameStates;

// Seconds.
constexpr double kLoadingPatience = 90;
/// Longer than any red light or boarding.
constexpr double kStandingPatience = 90;
// The limit when the caller gives no time; reaching it before the end is then a failure.
constexpr double kLongestLesson = 900;

// Checks for every object before using it, so it can be called while a level is still loading and
// then gives false.
bool canDrive() {
    const GameManager* level = GameManager::gameManager.get();
    if (!level) return false;
    // Free drive waits for the player's first touch of a pedal to begin.
    const bool isOn = GameManager::isIn(State::INGAME) || (level->isFreeMode && GameManager::isIn(State::WAITING));
    return isOn && level->myCar && level->myCar->activeControl && UIManager::ui && UIManager::ui->isPlayerDriving();
}

/// One frame of waiting for the controls, in which a page of the intro may be turned.
void turnPages(Session& session) {
    const std::optional<Vec2> button = pointOf("Continue");
    button ? tapAt(session, *button) : session.step();
}

[[noreturn]] void giveUp(std::string_view what, const Course& course) {
    throw Failure(fmt::format("{}, {:.0f} m along its way: {}", what, course.progress(), describeCar()));
}

/// Chases the suspect along its route and rams it until it is busted.
void chase(Session& session, std::optional<double> seconds) {
    using CopBust::CopBustLevelManager;
    ChaseCourse course;
    Autopilot autopilot(course);
    const auto isOver = [] {
        return !CopBustLevelManager::instance || CopBustLevelManager::instance->isCopBustEnded();
    };
    const double deadline = Time::realTime() + seconds.value_or(kLongestLesson);
    while (GameManager::gameManager && !isOver() && Time::realTime() < deadline) {
        if (canDrive()) {
            autopilot.drive();
            session.step();
        } else {
            autopilot.letGo();
            session.step();
        }
    }
    autopilot.letGo();
    session.step();
    // With a time given, the chase is only driven for that long and its outcome is not judged.
    if (seconds) return;
    if (!isOver()) throw Failure("the chase never ended: " + describeCar());
    if (CopBustLevelManager::coPBustEndType != CopBust::CoPBustEndType::BUSTED)
        throw Failure("the suspect escaped: " + describeCar());
}

/// Drives into the level's bay by the road map's way there, until the level ends.
void park(Session& session, std::optional<double> seconds) {
    BayCourse course;
    Autopilot autopilot(course);
    const double deadline = Time::realTime() + seconds.value_or(kLongestLesson);
    while (GameManager::gameManager && !GameManager::levelEnd && Time::realTime() < deadline) {
        if (GameManager::isIn(State::GAMELOSE) || GameManager::isIn(State::REVIVE)) {
            // In a timed drive a loss ends the drive without a failure.
            if (seconds) return;
            giveUp("the autopilot lost", course);
        }
        if (canDrive()) {
            autopilot.drive();
            session.step();
        } else {
            autopilot.letGo();
            turnPages(session);
        }
    }
    autopilot.letGo();
    session.step();
    if (!seconds && !GameManager::levelEnd) throw Failure("the autopilot didn't park: " + describeCar());
}

} // namespace

void startLesson(Session& session, const std::string& chapter, int number, Reached reached) {
    const std::optional<GameMode> mode = parseEnum<GameMode>(chapter);
    if (!mode || !ChapterConfig::find(*mode)) throw Failure("there is no chapter " + chapter);
    // reachHome waits for ChapterSelect to be loaded, so it is run only when neither a level nor
    // the interim screen is up.
    if (!GameManager::gameManager && !SceneManager::isLoaded("InterimScreen")) reachHome(session);

    keys::chapterUnlocked(*mode) = true;
    keys::levelUnlocked(*mode, number) = true;
    keys::levelRetries(*mode, number) = 0;
    ZivGameConstants::gameMode = *mode;
    ZivGameConstants::gameState = GameStates::GAME_PLAY;
    ZivGameConstants::currentLevelNo = number;
    // Taken before the restart, because the old manager can still be there for some frames.
    // Nothing reassigns this, so the waits below rely on the Ref turning false when the old
    // manager is destroyed; without it the old level would pass for the new one.
    const Ref<GameManager> previous = GameManager::gameManager;
    LevelDataManager::instance->RestartLevel(std::to_string(number));

    const auto introShows = [&] {
        const InGameHUD* intro = InGameHUD::instance.get();
        return !previous && GameManager::gameManager && !LoadingScene::IsActive && intro && intro->isAnyPageActive();
    };
    const double deadline = Time::realTime() + kLoadingPatience;
    if (reached == Reached::Intro) {
        for (; !introShows(); session.step())
            if (Time::realTime() > deadline) throw Failure("the lesson never showed its intro");
        return;
    }
    for (; previous || !canDrive(); turnPages(session))
        if (Time::realTime() > deadline) throw Failure("the lesson never gave the player the controls");
}

void drive(Session& session, std::optional<double> seconds, std::function<bool()> until) {
    const auto ready = [] { return GameManager::gameManager && GameManager::gameManager->myCar; };
    // Waits up to 90 seconds for a car and something to follow, so a drive may be asked for while
    // the level is loading.
    if (!session.runUntil(
            [&] {
                return ready() && (LessonRoute::instance || ChaseCourse::isRunning() || BayCourse::isRunning() ||
                                   ArrowCourse::isShown());
            },
            kLoadingPatience))
        throw Failure("no lesson is running, and the map leads nowhere");
    // These come before the lesson's route, so a chase or a bay wins where a LessonRoute exists
    // too.
    if (ChaseCourse::isRunning()) return chase(session, seconds);
    if (BayCourse::isRunning()) return park(session, seconds);
    // Fixed for the whole drive: it decides what counts as the end, even while the autopilot
    // follows arrows.
    const bool isLesson = static_cast<bool>(LessonRoute::instance);
    LessonCourse lessonCourse;
    ArrowCourse arrowCourse;
    const auto isOver = [&] { return isLesson ? GameManager::levelEnd : !ArrowCourse::isShown(); };

    // A level that leaves its route for a while (a school trip's way back to a group) shows the way on the map:
    // the autopilot follows that while it is shown, and the level's route again after.
    std::optional<Autopilot> autopilot;
    bool onArrows = false;
    const auto pilot = [&]() -> Autopilot& {
        const bool arrows = !isLesson || ArrowCourse::isShown();
        // Rebuilt only when the source of the way changes, so an autopilot keeps its state from
        // frame to frame.
        if (!autopilot || arrows != onArrows) {
            autopilot.reset();
            onArrows = arrows;
            autopilot.emplace(arrows ? static_cast<Course&>(arrowCourse) : lessonCourse);
        }
        return *autopilot;
    };
    // For the progress in failure messages; it stays the lesson's route during a detour by arrows.
    Course& course = isLesson ? static_cast<Course&>(lessonCourse) : arrowCourse;
    const double deadline = Time::realTime() + seconds.value_or(kLongestLesson);
    double lastMoved = Time::realTime();
    const auto arrived = [&] { return until && until(); };
    while (GameManager::gameManager && !isOver() && !arrived() && Time::realTime() < deadline) {
        if (GameManager::isIn(State::GAMELOSE) || GameManager::isIn(State::REVIVE)) {
            if (seconds) return;
            giveUp("the autopilot lost", course);
        }
        // The clock restarts at any speed above 1, and it runs on while the player has no
        // controls. Last moving at 100 s, the car is given up as stuck after 190 s.
        if (GameManager::gameManager->myCarRigidbody->speed() > 1) lastMoved = Time::realTime();
        if (Time::realTime() > lastMoved + kStandingPatience) giveUp("the autopilot is stuck", course);
        if (canDrive()) {
            pilot().drive();
            session.step();
        } else {
            pilot().letGo();
            turnPages(session);
        }
    }
    // Given a condition, only that counts: winning, or running out of time, before it holds is a
    // failure.
    if (until && !arrived()) throw Failure("the autopilot stopped before that held");
    if (!until && !seconds && !isOver())
        throw Failure(isLesson ? "the autopilot didn't win" : "the autopilot didn't arrive");
    pilot().letGo();
    session.step();
}

std::string describeCar() {
    const GameManager* level = GameManager::gameManager.get();
    if (!level || !level->myCar) throw Failure("no car is being driven");
    const Object& car = level->myCar->object();
    const Vec3 at = car.position();
    // The height of the car's up vector is the cosine of its tilt, so 0.5 is 60 degrees: at 45 it
    // is 0.71 and the car is upright, at 70 it is 0.34 and it is not.
    constexpr float kUpright = 0.5f;
    return fmt::format(
        R"({{"id":{},"position":[{:.3f},{:.3f},{:.3f}],"heading":{:.2f},"speed_mps":{:.3f},"upright":{},"health":{}}})",
        jsonQuoted(car.require<Cars>().carName), at.x, at.y, at.z, headingOf(car.forward()),
        level->myCarRigidbody->speed(), car.up().y > kUpright, level->mCurrentDamage);
}

} // namespace kb::playtest
