#include "playtest/monkey.hpp"

#include "playtest/screen.hpp"
#include "playtest/script.hpp"
#include "playtest/session.hpp"

#include "engine/core/application.hpp"
#include "engine/core/random.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/query.hpp"

namespace kb::playtest {
namespace {

constexpr std::string_view kQuitButton = "ExitGameYes";
/// No wait in the game is this long, so a screen with nothing to press for this long is a dead end.
constexpr double kDeadEndSeconds = 90;
/// A screen that stays the same through this many taps, drags and backs leads nowhere.
constexpr int kDeadEndActions = 400;
constexpr Key kDrivingKeys[] = {Key::Up, Key::Up, Key::Up, Key::Down, Key::Left, Key::Right};

class Monkey {
public:
    // The frame count keeps a script's second monkey from repeating its first.
    explicit Monkey(Session& session)
        : session_(session), random_(session.seed() ^ static_cast<std::uint64_t>(Time::frameCount()) << 32) {}

    void act() {
        const std::vector<Vec2> buttons = awaitButtons();
        noteProgress();
        const float roll = random_.value();
        if (roll < 0.62f)
            tap(random_.pick(buttons));
        else if (roll < 0.70f)
            tap(anywhere());
        else if (roll < 0.80f)
            drag(random_.chance(0.5f) ? random_.pick(buttons) : anywhere());
        else if (roll < 0.85f)
            pressKey(session_, Key::Escape);
        else if (roll < 0.90f)
            pressKey(session_, static_cast<Key>(random_.range(0, static_cast<int>(Key::Num0))));
        else
            holdKey(random_.pick(kDrivingKeys));
        if (Application::quitRequested()) throw Failure("the game quit without being told to");
        // Mostly hasty, so that taps land in the middle of transitions.
        session_.wait(random_.chance(0.8f) ? random_.range(0.0f, 0.2f) : random_.range(0.2f, 1.5f));
    }

private:
    /// The scenes, and the controls within reach: what changes when something leads somewhere.
    static std::vector<std::string> screenNow() {
        std::vector<std::string> screen = sceneNames();
        std::ranges::copy(buttonNames(), std::back_inserter(screen));
        return screen;
    }

    void noteProgress() {
        if (std::vector<std::string> screen = screenNow(); screen != lastScreen_) {
            lastScreen_ = std::move(screen);
            sameFor_ = 0;
        } else if (++sameFor_ == kDeadEndActions) {
            throw Failure(fmt::format("nothing on this screen leads anywhere, nor does the back key, after {} actions",
                                      kDeadEndActions));
        }
    }

    std::vector<Vec2> awaitButtons() {
        std::vector<Vec2> points;
        const auto anyReachable = [&] {
            for (const ui::Control* control : ui::visibleControls())
                if (const auto point = ui::reachablePoint(control->object())) points.push_back(*point);
            return !points.empty();
        };
        if (!session_.runUntil(anyReachable, kDeadEndSeconds)) throw Failure("this screen has no way out");
        return points;
    }

    Vec2 anywhere() { return Vec2{random_.value(), random_.value()} * Vec2{Screen::size()}; }

    static bool quits(Vec2 point) {
        const Object* target = ui::pressTargetAt(point);
        return target && target->name() == kQuitButton;
    }
    void tap(Vec2 point) {
        if (!quits(point)) tapAt(session_, point);
    }
    void drag(Vec2 point) {
        if (!quits(point)) dragFrom(session_, point, (anywhere() - point) * 0.5f);
    }
    void holdKey(Key key) {
        Input::Feed::key(key, true);
        session_.wait(random_.range(0.2f, 3.0f));
        Input::Feed::key(key, false);
    }

    Session& session_;
    Random random_;
    std::vector<std::string> lastScreen_;
    int sameFor_ = 0;
};

} // namespace

void runMonkey(Session& session, int actions) {
    Monkey monkey(session);
    for (int done = 0; done < actions; ++done) monkey.act();
}

} // namespace kb::playtest
