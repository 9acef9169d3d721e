/*
 * Reads a condition from a script's words and turns it into two functions: one that tests the
 * running game, and one that says what was there instead. Words are read once, while the condition
 * is built, and so are mistakes in them thrown; the functions look at live state each time they
 * are called, which lets a caller poll them. takeCondition joins alternatives with or, and takeOne
 * reads a single one, calling itself for not. Conditions on saved values and events refer to the
 * session's own data, so they mustn't outlive it.
 */
#include "playtest/condition.hpp"

#include "playtest/level_conditions.hpp"
#include "playtest/report.hpp"
#include "playtest/screen.hpp"
#include "playtest/session.hpp"

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/application.hpp"
#include "engine/core/json.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/ui/text.hpp"
#include "game/devtools/level_checks.hpp"
#include "support/loudness.hpp"

#include <optional>

namespace kb::playtest {
namespace {

// For conditions with optional words. In saved coins or text Hi, it ends the first condition
// before or, which takeCondition needs to see; within is left to the command in the same way.
bool hasMore(const Words& words) { return !words.empty() && !words.nextIs("within") && !words.nextIs("or"); }

/// Compares a saved or logged value with the script's word, in the value's own type.
template <class... Types> bool equals(const std::variant<Types...>& value, const std::string& word) {
    const auto compare = [&]<class T>(const T& held) {
        if constexpr (std::is_same_v<T, std::string>) {
            return held == word;
        } else {
            // A word that is no number equals no numeric value, rather than being an error.
            const std::optional<double> number = parseNumber(word);
            // The word is narrowed to float before comparing. A float holding 0.1 widens to about
            // 0.1000000015, which would never equal the double 0.1.
            if constexpr (std::is_same_v<T, float>) return number && static_cast<float>(*number) == held;
            return number && *number == static_cast<double>(held);
        }
    };
    return std::visit(compare, value);
}

Condition textCondition(std::string part) {
    const auto says = [part](const std::string& text) { return contains(text, part); };
    // The part must lie within a single shown text; one that runs over two texts isn't found.
    return {[says] { return std::ranges::any_of(shownTexts(), says); }};
}

/// One of the object's visible texts is exactly the words.
Condition saysCondition(Words& words) {
    const std::string name = words.take("an object");
    const std::string wanted = words.take("some words");
    // Both functions ask for the texts anew, so the message shows what the object says at the time
    // of failing. The name and words are captured as copies, since these locals are gone by then.
    return {[=] { return std::ranges::count(textsOf(name), wanted) > 0; },
            [=] { return "it says " + jsonList(textsOf(name)); }};
}

/// Every visible text of the object is set at a size that a player reads, and fits where it stands.
Condition readableCondition(Words& words) {
    constexpr float kSmallestReadable = 18;
    const std::string name = words.take("an object");
    // Shared by the test and the message, so both apply the same limits. A size of exactly 18
    // passes, and a text that is large enough still counts if it spills over.
    const auto unreadable = [name] {
        std::vector<std::string> found;
        for (const ui::Text* text : visibleTextsOf(name))
            if (text->shownSize() < kSmallestReadable || text->overflows())
                found.push_back(fmt::format("{} at {:.1f}{}", jsonQuoted(text->shownText()), text->shownSize(),
                                            text->overflows() ? ", spilling over" : ""));
        return found;
    };
    // Without the first check an object that shows no text would pass, having nothing unreadable.
    // When that is why it fails, the message lists nothing after its colon.
    return {[=] { return !visibleTextsOf(name).empty() && unreadable().empty(); },
            [=] { return "unreadable: " + join(unreadable(), ", "); }};
}

Condition savedCondition(Session& session, Words& words) {
    // Held by reference here and in both functions, so that later changes are seen; a copy would
    // freeze the values at the moment of parsing.
    const platform::PreferenceMap& saved = session.platform().preferences().all();
    const std::string key = words.take("a key");
    const auto wanted = hasMore(words) ? std::optional(words.take("a value")) : std::nullopt;
    // Without a value, the key's presence is enough. The presence test has to come first, as at
    // throws for a missing key.
    return {[=, &saved] { return saved.contains(key) && (!wanted || equals(saved.at(key), *wanted)); },
            [=, &saved] { return saved.contains(key) ? "it is " + toJson(saved.at(key)) : "it is absent"; }};
}

/// "event NAME [PARAMETER=VALUE ...]" logged at least once, or with `count`, exactly that many times.
Condition eventCondition(Session& session, Words& words, std::optional<long> count = std::nullopt) {
    const auto& events = session.platform().analytics().events();
    const std::string name = words.take("an event's name");
    std::vector<std::pair<std::string, std::string>> wanted;
    while (hasMore(words)) {
        const std::string& pair = words.take("PARAMETER=VALUE");
        // Split at the first sign only, so a value may contain more of them: link=a=b asks for
        // link with the value a=b.
        const std::size_t sign = pair.find('=');
        if (sign == std::string::npos) throw Failure("expected PARAMETER=VALUE, not " + pair);
        wanted.emplace_back(pair.substr(0, sign), pair.substr(sign + 1));
    }
    // Every wanted pair must be among the event's parameters, but the event may carry others. With
    // no pairs, the name alone decides.
    const auto matches = [=](const platform::LoggedEvent& event) {
        return event.name == name && std::ranges::all_of(wanted, [&](const auto& pair) {
                   return std::ranges::any_of(event.parameters, [&](const platform::AnalyticsParameter& parameter) {
                       return parameter.name == pair.first && equals(parameter.value, pair.second);
                   });
               });
    };
    // Lists events by name alone, so one that differs only in a parameter shows up in the message.
    const auto namesakes = [=, &events] {
        std::string lines = "logged under that name:";
        for (const platform::LoggedEvent& event : events)
            if (event.name == name) lines += "\n    " + event.toJson();
        return lines;
    };
    // The count is exact, so 0 demands that no such event has been logged and one too many fails
    // as well.
    if (count) return {[=, &events] { return std::ranges::count_if(events, matches) == *count; }, namesakes};
    return {[=, &events] { return std::ranges::any_of(events, matches); }, namesakes};
}

/// Louder than a quiet room, through the loopback output that `set audio loopback` opened.
Condition heardCondition() {
    constexpr float kAudible = 0.005f; // root-mean-square, each ear's added
    // A short trial recording while the condition is being read, so a script that forgot the
    // loopback fails at once rather than after waiting for a sound.
    if (Audio::recordLoopback(0.01f).empty()) throw Failure("nothing is listening: set audio loopback first");
    // Shared, because the two functions are separate objects and may be copied. The message can
    // then give the very level that the test measured, without listening again.
    const auto level = std::make_shared<float>(0);
    return {[level] {
                *level = listen().total();
                return *level > kAudible;
            },
            [level] {
                std::string playing;
                for (const AudioSource* source : findAllOfType<AudioSource>()) {
                    // Skips sources that add nothing to the mix now: stopped ones, ones without a
                    // clip, and those silenced by a global pause.
                    if (!source->isPlaying() || !source->clip || (Audio::paused() && !source->ignoresGlobalPause))
                        continue;
                    // A source at 0.5 in a group with a gain of 0.8 is listed at 0.40; without a
                    // group its own volume stands.
                    const float gain = source->volume * (source->group ? source->group->gain() : 1);
                    playing += fmt::format("{}{} at {:.2f}", playing.empty() ? "" : ", ", source->clip->name(), gain);
                }
                return fmt::format("the mix's level is {:.4f}; playing: {}", *level,
                                   playing.empty() ? "nothing" : playing);
            }};
}

/// A line of the developers' level and car walks holds the words; what is found lists every such line with the
/// chapter and level, or the event, where it was written.
Condition walkLogCondition(std::string part) {
    // The pointers lead into the log itself, so they are gathered anew for each call and never
    // kept between frames, when lines may be added.
    const auto matching = [part] {
        std::vector<const LevelChecks::Line*> found;
        for (const LevelChecks::Line& line : LevelChecks::lines())
            if (contains(line.text, part)) found.push_back(&line);
        return found;
    };
    return {[matching] { return !matching().empty(); },
            [matching] {
                std::string listed;
                for (const LevelChecks::Line* line : matching()) listed += "\n    " + line->where + ": " + line->text;
                return listed.empty() ? std::string("no such line") : "the lines:" + listed;
            }};
}

/// "scene NAME" is loaded; "scene PREFIX*", any scene whose name begins so, for a level drawn at random.
Condition sceneCondition(const std::string& name) {
    // Level_* keeps Level_ as its prefix, and a lone * is satisfied by any loaded scene.
    if (!name.ends_with('*')) return {[name] { return SceneManager::isLoaded(name); }};
    return {[prefix = name.substr(0, name.size() - 1)] {
        return std::ranges::any_of(SceneManager::loadedScenes(),
                                   [&](const Scene* scene) { return scene->name().starts_with(prefix); });
    }};
}

Condition takeOne(Session& session, Words& words) {
    const std::string kind = words.take("a condition");
    if (kind == "not") {
        // Calls takeOne, not takeCondition, so not covers just the next condition: not A or B
        // means (not A) or B.
        const Condition inner = takeOne(session, words);
        // The inner description is kept as it is: when not saved coins fails, the value that was
        // found is what needs telling.
        return {std::not_fn(inner.holds), inner.found};
    }
    if (kind == "scene") return sceneCondition(words.take("a scene"));
    if (kind == "text") return textCondition(words.take("some words"));
    if (kind == "says") return saysCondition(words);
    // The name is taken as the lambda is made, not when it is called; by then the words are gone.
    if (kind == "visible") return {[name = words.take("an object")] { return isShown(name); }};
    if (kind == "readable") return readableCondition(words);
    if (kind == "reachable") return {[target = words.take("a target")] { return pointOf(target).has_value(); }};
    if (kind == "saved") return savedCondition(session, words);
    if (kind == "event") return eventCondition(session, words);
    if (kind == "events") {
        // The count stands before the event's name, so it has to be read first. A fraction is cut
        // off, so 2.9 counts as 2.
        const double count = words.takeNumber("a count");
        return eventCondition(session, words, static_cast<long>(count));
    }
    if (kind == "car") return carCondition(words);
    if (kind == "driving") return drivingCondition(words.take("a car"));
    if (kind == "points") return pointingCondition(words);
    if (kind == "sound") return soundCondition(words.take("a clip"));
    if (kind == "emitting") return emittingCondition(words.take("an object"));
    if (kind == "heard") return heardCondition();
    if (kind == "quit") return {Application::quitRequested};
    if (kind == "log") return walkLogCondition(words.take("some words"));
    throw Failure("unknown condition " + kind);
}

} // namespace

Condition takeCondition(Session& session, Words& words) {
    const Condition first = takeOne(session, words);
    if (!words.accept("or")) return first;
    // Recursion lets any number of alternatives follow: A or B or C is read as A or (B or C).
    const Condition other = takeCondition(session, words);
    // The second condition isn't tested while the first holds, so a measurement that it makes is
    // skipped too.
    return {[=] { return first.holds() || other.holds(); },
            [=] {
                const std::string found = first.found(), otherFound = other.found();
                // If either side has nothing to tell, joining them gives just the other, with no
                // stray semicolon.
                return found.empty() || otherFound.empty() ? found + otherFound : found + "; " + otherFound;
            }};
}

} // namespace kb::playtest
