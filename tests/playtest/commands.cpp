/*
 * Runs one line of a playtest script by looking its first word up in a table and calling the
 * handler found there. The handler takes its own arguments from the same Words, so each lookup or
 * read leaves the rest for the next one. The word set leads to a second table of settings,
 * searched by the same function. Bad arguments and conditions that don't hold surface as a thrown
 * Failure. Commands that feed input then step the session, so that the game gets a frame in which
 * to see it.
 */
#include "playtest/commands.hpp"

#include "playtest/condition.hpp"
#include "playtest/home.hpp"
#include "playtest/lesson.hpp"
#include "playtest/monkey.hpp"
#include "playtest/report.hpp"
#include "playtest/screen.hpp"
#include "playtest/session.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/application.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/update_timing.hpp"
#include "engine/input/input.hpp"
#include "game/data/seasonal_event_state.hpp"

#include <fmt/format.h>

#include <charconv>

namespace kb::playtest {
namespace {

// How long until waits when the script gives no time with within.
constexpr double kDefaultPatienceSeconds = 60;

// One row of a table. The handler is a plain function pointer, so a lambda in a row can't capture
// anything and must get all it needs from the two arguments.
struct Command {
    std::string_view name;
    void (*run)(Session&, Words&);
};

// The phrase in what serves twice: it tells take what was expected, and it ends the message for an
// unknown name, as in "jump" is not a command. Names must match in full; there are no
// abbreviations.
void dispatch(std::span<const Command> commands, std::string_view what, Session& session, Words& words) {
    const std::string name = words.take(what);
    const auto found = std::ranges::find(commands, name, &Command::name);
    if (found == commands.end()) throw Failure(fmt::format("\"{}\" is not {}", name, what));
    found->run(session, words);
}

bool takeSwitch(Words& words) {
    if (words.accept("on")) return true;
    if (words.accept("off")) return false;
    throw Failure("expected on or off");
}

Key takeKey(Words& words) {
    const std::string& name = words.take("a key");
    const std::optional<Key> key = keyNamed(name);
    if (!key) throw Failure("unknown key " + name);
    return *key;
}

// Callers put several of these in one braced Vec2. Braces evaluate from left to right, so x is
// read before y; plain function arguments would give no such order.
float takeFloat(Words& words) { return static_cast<float>(words.takeNumber("a number")); }

/// A window's size, as WIDTHxHEIGHT.
IVec2 takeSize(Words& words) {
    const std::string size = words.take("a size");
    // The zeros matter: from_chars leaves its target alone when it fails, so a missing or
    // overflowing number stays 0 and is refused below.
    IVec2 pixels{0};
    const char* middle = std::from_chars(size.data(), size.data() + size.size(), pixels.x).ptr;
    const char* end = size.data() + size.size();
    // In 1280x720 the first parse stops at the x and the second must reach the very end, so
    // 1280x720p fails. In 1280x the second parse has nothing to read and does reach the end, and
    // only the height still being 0 rejects it. The test against end comes first, as *middle may
    // not be read there.
    if (middle == end || *middle != 'x' || std::from_chars(middle + 1, end, pixels.y).ptr != end || pixels.x <= 0 ||
        pixels.y <= 0)
        throw Failure("expected a size such as 1280x720, not " + size);
    return pixels;
}

// The way a value is written picks its saved type: 5 becomes an integer, 2.5 a float, and "5" in
// quotes a string, as does any word that is no number.
platform::PreferenceValue takePreference(Words& words) {
    const Word& word = words.takeWord("a value");
    if (word.quoted) return word.text;
    if (const auto whole = parseInteger(word.text)) {
        // A whole number beyond 32 bits fails here instead of falling through to float, which
        // would change both its type and its digits.
        if (!std::in_range<std::int32_t>(*whole)) throw Failure(word.text + " is too large for a saved integer");
        return static_cast<std::int32_t>(*whole);
    }
    if (const auto number = parseNumber(word.text)) return static_cast<float>(*number);
    return word.text;
}

void setSaved(Session& session, Words& words) {
    const std::string key = words.take("a key");
    // The value is read before set runs, so one that can't be taken throws with the preference
    // unchanged and nothing saved.
    session.platform().preferences().set(key, takePreference(words));
    session.platform().preferences().save();
}

/// `set remote KEY VALUE`, or `set remote KEY served`: what the key reads as from now on, or what the server says.
void setRemote(Session& session, Words& words) {
    const std::string key = words.take("a key");
    const Word& value = words.takeWord("a value");
    // Only the bare word means the server's value. In quotes, "served" is stored as ordinary text.
    if (!value.quoted && value.text == "served") return session.platform().remoteConfig().resetValue(key);
    session.platform().remoteConfig().setValue(key, value.text);
}

void setClock(Session&, Words& words) {
    constexpr std::pair<char, double> kUnits[] = {{'s', 1}, {'m', 60}, {'h', 3600}, {'d', 86400}};
    const std::string_view shift = words.take("a shift such as +25h");
    for (const auto& [unit, seconds] : kUnits) {
        const auto amount = shift.ends_with(unit) ? parseNumber(shift.substr(0, shift.size() - 1)) : std::nullopt;
        // The shift counts from what Clock reads now, not from the machine's time. 1.5m gives 1.5
        // * 60 * 1000 = 90000 ms. A number without a unit matches no row and ends in the Failure
        // below.
        if (amount)
            return Clock::set(Clock::utcNow() + std::chrono::milliseconds(std::llround(*amount * seconds * 1000)));
    }
    throw Failure("expected a shift such as +25h, in s, m, h or d");
}

void setAds(Session& session, Words& words) {
    const std::string& name = words.take("what the ads do");
    const auto mode = platform::parseAdMode(name);
    if (!mode) throw Failure("unknown ad mode " + name);
    session.platform().ads().setMode(*mode);
}

/// `set purchases MODE`, or `set purchases owns ID`: what the store does, or a one-time product the account holds.
void setPurchases(Session& session, Words& words) {
    platform::LocalPurchases& store = session.platform().purchases();
    // Tested before the modes, so owns is never looked up as one.
    if (words.accept("owns")) return store.own(words.take("a product id"));
    const std::string& name = words.take("what the store does");
    const auto mode = platform::parsePurchaseMode(name);
    if (!mode) throw Failure("unknown purchase mode " + name);
    store.setMode(*mode);
}

/// Makes it a device that asks the player about tracking, and what the player answers there.
void setTracking(Session& session, Words& words) {
    using platform::TrackingStatus;
    if (words.accept("allow")) return session.platform().device().setTrackingAnswer(TrackingStatus::Authorized);
    if (words.accept("deny")) return session.platform().device().setTrackingAnswer(TrackingStatus::Denied);
    throw Failure("expected allow or deny");
}

/// Mixes the sound into memory, so that `heard` can listen to it.
void setAudio(Session&, Words& words) {
    if (!words.accept("loopback")) throw Failure("expected loopback");
    if (!Audio::openLoopback()) throw Failure("this machine can't mix sound into memory");
}

// The names that may follow set. Handlers that leave the Session unnamed change state that belongs
// to the whole process, so another Session in it would see the change too.
constexpr Command kSettings[] = {
    {"saved", setSaved},
    {"remote", setRemote},
    {"clock", setClock},
    {"ads", setAds},
    {"purchases", setPurchases},
    {"tracking", setTracking},
    {"audio", setAudio},
    {"network", [](Session& session, Words& words) { session.platform().device().setOnline(takeSwitch(words)); }},
    {"language", [](Session& session, Words& words) { session.platform().device().setLanguage(words.take("a name")); }},
    {"size", [](Session&, Words& words) { Screen::fitWindow(takeSize(words)); }},
    {"focus", [](Session&, Words& words) { Application::setFocused(takeSwitch(words)); }},
    {"developer", [](Session&, Words& words) { Input::Feed::setDeveloperKeys(takeSwitch(words)); }},
    // The game ships with it off and has no way to turn it on: tests do, to play it whole.
    {"seasonal", [](Session&, Words& words) { seasonalEventState().DisableSeasonalEvent = !takeSwitch(words); }},
    {"pace",
     [](Session& session, Words& words) {
         if (words.accept("real")) return session.setPacedLikeTheGame(true);
         if (words.accept("stepped")) return session.setPacedLikeTheGame(false);
         throw Failure("expected real or stepped");
     }},
    {"timing",
     [](Session& session, Words& words) {
         updateTiming::setEnabled(takeSwitch(words));
         // Cleared on switching either way, so nothing gathered before the switch is mixed with
         // what comes after.
         session.profiled = {};
     }},
    {"tilt",
     [](Session&, Words& words) {
         // The script gives only the sideways part; the other two axes stay fixed at -1 and 0.
         Input::Feed::acceleration({takeFloat(words), -1, 0});
     }},
};

// Serves both expect, with 0 seconds, and until. What was found is asked for after the wait, so
// the message describes the last state: "expected this to hold within 60 s; it is absent". At 0
// seconds the time is left out, and with nothing found so is the semicolon.
void await(Session& session, const Condition& condition, double seconds) {
    if (session.runUntil(condition.holds, seconds)) return;
    const std::string when = seconds > 0 ? fmt::format(" within {} s", seconds) : "";
    const std::string found = condition.found();
    throw Failure(fmt::format("expected this to hold{}{}{}", when, found.empty() ? "" : "; ", found));
}

void until(Session& session, Words& words) {
    // Taken first because the condition stops at within and leaves it for the next line.
    const Condition condition = takeCondition(session, words);
    await(session, condition, words.accept("within") ? words.takeNumber("seconds") : kDefaultPatienceSeconds);
}

void press(Session& session, Words& words) {
    const std::string target = words.take("a target");
    if (session.heldFingers.contains(target)) throw Failure(target + " is pressed already");
    const Vec2 point = awaitPointOf(session, target);
    int finger = 1; // 0 is for taps
    // One above the highest finger still down: with 1 and 3 held the next is 4, and with none held
    // it is 1. Two held targets therefore never share a finger.
    for (const auto& [name, held] : session.heldFingers) finger = std::max(finger, held.first + 1);
    // The point is kept along with the finger, as release lifts it at the same place.
    session.heldFingers[target] = {finger, point};
    Input::Feed::press(finger, point);
    session.step();
}

void release(Session& session, Words& words) {
    // Takes the entry out and tests for it in one step; an empty handle means that the name wasn't
    // held. The target isn't looked for on the screen, so it may have moved or gone since the
    // press.
    const auto held = session.heldFingers.extract(words.take("a target"));
    if (!held) throw Failure("that is not pressed");
    Input::Feed::release(held.mapped().first, held.mapped().second);
    session.step();
}

/// `tap TARGET [DX DY]`: on the target, or that many pixels right and up of its middle.
void tap(Session& session, Words& words) {
    const std::string target = words.take("a target");
    if (words.empty()) return tapAt(session, awaitPointOf(session, target));
    // Offsets count from the middle, whereas a plain tap uses whatever point awaitPointOf gives.
    const Vec2 middle = awaitMiddleOf(session, target);
    tapAt(session, middle + Vec2{takeFloat(words), takeFloat(words)});
}

void drag(Session& session, Words& words) {
    const std::string target = words.take("a target");
    // The travel comes first in the line and the optional offset after it, so these reads must
    // keep this order.
    const Vec2 travel{takeFloat(words), takeFloat(words)};
    // It may start that many pixels from the target's middle.
    const Vec2 offset = words.empty() ? Vec2{0} : Vec2{takeFloat(words), takeFloat(words)};
    dragFrom(session, awaitPointOf(session, target) + offset, travel);
}

// The direction is a template argument so that hold and let each get a function of their own that
// fits the table. A held key stays down over the following commands until let names it.
template <bool Down> void moveKey(Session& session, Words& words) {
    Input::Feed::key(takeKey(words), Down);
    session.step();
}

void type(Session& session, Words& words) {
    Input::Feed::text(words.take("some words"));
    session.step();
}

// Behind both lesson and open, which differ only in the stage to be reached.
template <Reached reached> void lesson(Session& session, Words& words) {
    const std::string chapter = words.take("a chapter");
    startLesson(session, chapter, roundToInt(words.takeNumber("a lesson's number")), reached);
}

void driveCar(Session& session, Words& words) {
    // Three forms: until a condition, for some seconds, or with neither. After until, no time is
    // read or passed on.
    if (words.accept("until")) {
        const Condition condition = takeCondition(session, words);
        return drive(session, std::nullopt, condition.holds);
    }
    drive(session, words.empty() ? std::nullopt : std::optional(words.takeNumber("seconds")));
}

/// `kill at FRAMES WRITES COMMAND...`: the command, during which or after which the game is killed.
void killDuring(Session& session, Words& words) {
    if (!words.accept("at")) throw Failure("expected at");
    const int frames = roundToInt(words.takeNumber("frames")), writes = roundToInt(words.takeNumber("writes"));
    // Set before the command runs, so its frames and writes count towards the kill.
    session.killAfter(frames, writes);
    // The rest of the line is a whole command of its own, checked to its end like any other. If it
    // fails, the Failure leaves from here and the loop below isn't reached.
    execute(session, Words(words.takeRest()));
    // Keeps the frames coming when the command ends before the kill is due. Nothing here breaks
    // the loop; it ends only through what step does.
    for (;;) session.step();
}

void print(Session& session, Words& words) {
    fmt::print("{}\n", report(session, words.take("what to print")));
    // Flushed at once, so the line isn't left in a buffer if the process is killed later in the
    // script.
    std::fflush(stdout);
}

// The first word of a line. For set clock 2h, dispatch finds set here, then clock in kSettings,
// and setClock is left with 2h.
constexpr Command kCommands[] = {
    {"start", [](Session& session, Words&) { session.start(); }},
    {"set", [](Session& session, Words& words) { dispatch(kSettings, "a setting", session, words); }},
    {"wait", [](Session& session, Words& words) { session.wait(words.takeNumber("seconds")); }},
    {"expect", [](Session& session, Words& words) { await(session, takeCondition(session, words), 0); }},
    {"until", until},
    {"tap", tap},
    {"press", press},
    {"release", release},
    {"drag", drag},
    {"key", [](Session& session, Words& words) { pressKey(session, takeKey(words)); }},
    {"hold", moveKey<true>},
    {"let", moveKey<false>},
    {"type", type},
    {"home", [](Session& session, Words&) { reachHome(session); }},
    {"lesson", lesson<Reached::Controls>},
    {"open", lesson<Reached::Intro>},
    {"drive", driveCar},
    {"monkey", [](Session& session, Words& words) { runMonkey(session, roundToInt(words.takeNumber("a count"))); }},
    {"screenshot", [](Session& session, Words& words) { session.saveScreenshot(words.take("a file")); }},
    {"print", print},
    {"kill", killDuring},
};

} // namespace

// The words come by value, so reading them doesn't use up the caller's line. killDuring calls this
// again for the command that it wraps.
void execute(Session& session, Words words) {
    dispatch(kCommands, "a command", session, words);
    // Runs after the handler, so surplus words are reported once the command has already had its
    // effect.
    words.expectEnd();
}

} // namespace kb::playtest
