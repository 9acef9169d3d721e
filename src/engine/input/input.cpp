/*
 * Turns fed device events into a steady picture of input for each frame. `Feed` queues key and
 * finger changes, `Devices` applies them when the frame changes, and the queries read the result.
 * `Raw` reads it unfiltered, while the game's own queries go through the cover and developer key
 * checks. Acceleration, the cover and the developer key switch skip the queue and take effect at
 * once.
 */
#include "engine/input/input.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/time.hpp"

#include <bitset>
#include <deque>
#include <variant>

namespace kb::Input {
namespace {

using Phase = Touch::Phase;
using Keys = std::bitset<static_cast<std::size_t>(Key::Count)>;

// A key's value is its place in the bit sets, so `Key::Count` is out of range.
std::size_t bit(Key key) { return static_cast<std::size_t>(key); }

struct FingerChange {
    int finger;
    Phase phase;
    Vec2 position;
};
struct KeyChange {
    Key key;
    bool down;
};

/// Replays what was fed, one frame's worth at a time. A second change of the same key or finger
/// waits for the next frame, so no press is lost.
struct Devices : System {
    /// Brings the state up to the current frame, whoever asks first.
    void catchUp() {
        if (std::exchange(frame, Time::frameCount()) == frame) return;
        // Must be copied before any change is applied, as `keyDown` and `keyUp` are the difference
        // between the two sets.
        heldBefore = held;
        typed = std::exchange(pendingText, {});
        scrolled = std::exchange(pendingScroll, 0.0f);
        // An ended touch has had its frame by now. It goes before the replay, so that the same
        // finger can begin again in this one.
        std::erase_if(touches, [](const Touch& touch) { return touch.phase == Phase::Ended; });
        // Touches that are still down rest with no delta unless a change below moves them.
        for (Touch& touch : touches) touch = {touch.finger, Phase::Stationary, touch.position, {}};
        // Stops at the first change that is refused and leaves it and all behind it queued, so the
        // order of events is kept across keys and fingers.
        while (!pending.empty() && std::visit([this](const auto& change) { return apply(change); }, pending.front()))
            pending.pop_front();
    }
    void beginFrame() override { catchUp(); }

    bool apply(const KeyChange& change) {
        // The key has already changed in this frame. A repeat of its present state is used up
        // without effect, but the opposite waits: a down and an up fed together show as down in
        // this frame and up in the next.
        if (held[bit(change.key)] != heldBefore[bit(change.key)]) return held[bit(change.key)] == change.down;
        held[bit(change.key)] = change.down;
        return true;
    }

    bool apply(const FingerChange& change) {
        const auto touch = std::ranges::find(touches, change.finger, &Touch::finger);
        if (touch == touches.end()) {
            // A move or release of a finger that is not down makes no touch.
            if (change.phase == Phase::Began) touches.push_back({change.finger, Phase::Began, change.position, {}});
        } else if (touch->phase == Phase::Began || touch->phase == Phase::Ended) {
            // A finger that began or ended in this frame takes nothing more until the next. Press,
            // move and release fed together give `Began` now, and then `Ended` with the move in
            // its delta.
            return false;
        } else {
            // Several moves in one frame add up: from 10 to 12 to 15 gives a delta of 5.
            touch->delta += change.position - std::exchange(touch->position, change.position);
            touch->phase = change.phase == Phase::Ended ? Phase::Ended : Phase::Moved;
        }
        // The pointer follows the first touch. With no touch at all any finger moves it, which is
        // how a mouse with no button down does.
        if (touches.empty() || touches.front().finger == change.finger) pointer = change.position;
        return true;
    }

    std::deque<std::variant<FingerChange, KeyChange>> pending;
    std::string pendingText;
    float pendingScroll = 0;

    // Below any real frame number, so that frame 0 is caught up too.
    std::int64_t frame = -1;
    std::vector<Touch> touches;
    Vec2 pointer;
    Keys held;
    Keys heldBefore;
    std::string typed;
    float scrolled = 0;
    Vec3 acceleration{0, -1, 0};
    bool developerKeys = false;
    bool covered = false;
};

// The way in for all queries and feeds, so a query made before `beginFrame` still sees the current
// frame.
Devices& devices() {
    auto& state = engineSystem<Devices>();
    state.catchUp();
    return state;
}

bool gameSees(Key key) { return !devices().covered && (key == Key::Escape || devices().developerKeys); }

} // namespace

const std::vector<Touch>& touches() {
    // Static, as the function returns a reference.
    static const std::vector<Touch> kNone;
    return devices().covered ? kNone : devices().touches;
}
bool pointerDown() { return touchCount() > 0 && touches().front().phase == Phase::Began; }
bool pointerHeld() { return touchCount() > 0 && touches().front().phase != Phase::Ended; }
bool pointerUp() { return touchCount() > 0 && touches().front().phase == Phase::Ended; }
Vec2 pointerPosition() { return devices().pointer; }
float scroll() { return devices().covered ? 0 : devices().scrolled; }
Vec3 acceleration() { return devices().acceleration; }

bool keyDown(Key key) { return gameSees(key) && Raw::keyDown(key); }
bool keyHeld(Key key) { return gameSees(key) && Raw::keyHeld(key); }
bool keyUp(Key key) { return gameSees(key) && Raw::keyUp(key); }
bool developerKeys() { return devices().developerKeys; }
void setCovered(bool covered) { devices().covered = covered; }

const std::vector<Touch>& Raw::touches() { return devices().touches; }
// True only in the frame of the change: held now, but not at the end of the last frame.
bool Raw::keyDown(Key key) { return keyHeld(key) && !devices().heldBefore[bit(key)]; }
bool Raw::keyHeld(Key key) { return devices().held[bit(key)]; }
bool Raw::keyUp(Key key) { return !keyHeld(key) && devices().heldBefore[bit(key)]; }
const std::string& Raw::typedText() { return devices().typed; }

void Feed::press(int finger, Vec2 position) {
    devices().pending.push_back(FingerChange{finger, Phase::Began, position});
}
void Feed::move(int finger, Vec2 position) {
    devices().pending.push_back(FingerChange{finger, Phase::Moved, position});
}
void Feed::release(int finger, Vec2 position) {
    devices().pending.push_back(FingerChange{finger, Phase::Ended, position});
}
void Feed::key(Key key, bool down) { devices().pending.push_back(KeyChange{key, down}); }
void Feed::text(std::string_view utf8) { devices().pendingText += utf8; }
void Feed::scroll(float notches) { devices().pendingScroll += notches; }
void Feed::acceleration(Vec3 g) { devices().acceleration = g; }
void Feed::setDeveloperKeys(bool on) { devices().developerKeys = on; }

void Feed::releaseAll() {
    // Changes still waiting are dropped first, or a queued press could take hold after the
    // releases. The releases are queued in turn, so keys and fingers show as let go from the next
    // frame.
    devices().pending.clear();
    for (const Touch& touch : devices().touches) release(touch.finger, touch.position);
    for (std::size_t index = 0; index < Keys().size(); ++index)
        if (devices().held[index]) key(static_cast<Key>(index), false);
}

} // namespace kb::Input
