/*
 * Answers a topic word with one line of JSON, gathered from the screen, the session's platform or
 * the session's own counters. Most topics only look, but "stats" and "updates" also clear what
 * they report, so asking twice in a row gives two different spans of frames.
 */
#include "playtest/report.hpp"

#include "playtest/lesson.hpp"
#include "playtest/screen.hpp"
#include "playtest/script.hpp"
#include "playtest/session.hpp"

#include "engine/core/json.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/update_timing.hpp"

#include <fmt/format.h>

namespace kb::playtest {
namespace {

std::string savedValues(Session& session) {
    std::vector<std::string> fields;
    for (const auto& [key, value] : session.platform().preferences().all())
        fields.push_back(jsonQuoted(key) + ':' + toJson(value));
    return '{' + join(fields, ",") + '}';
}

std::string loggedEvents(Session& session) {
    std::vector<std::string> events;
    for (const platform::LoggedEvent& event : session.platform().analytics().events()) events.push_back(event.toJson());
    return '[' + join(events, ",") + ']';
}

/// Each kind of component's milliseconds of updates, with the frames and their logic in all, since last read.
std::string timedUpdates(Session& session) {
    if (!updateTiming::enabled()) throw Failure("the updates are not being timed: set timing on first");
    std::vector<std::string> kinds;
    for (const auto& [kind, milliseconds] : updateTiming::take())
        kinds.push_back(fmt::format("{}:{:.3f}", jsonQuoted(kind), milliseconds));
    // Emptied together with the timings taken above, so that the frame count and the milliseconds
    // cover the same span.
    const Session::Profiled profiled = std::exchange(session.profiled, {});
    // Doubled braces are how fmt writes a literal one.
    return fmt::format(R"({{"frames":{},"logic_ms_total":{:.3f},"kinds_ms":{{{}}}}})", profiled.frames,
                       profiled.logicMs, join(kinds, ","));
}

} // namespace

std::string toJson(const platform::PreferenceValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return jsonQuoted(*text);
    if (const auto* whole = std::get_if<std::int32_t>(&value)) return std::to_string(*whole);
    // Text and whole numbers have returned by now; std::get would throw on a kind other than
    // float.
    const float number = std::get<float>(value);
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(number)) return "null";
    // A whole float keeps one decimal, so that 3 saved as a float prints as 3.0 and the integer 3
    // as 3.
    return number == std::trunc(number) ? fmt::format("{:.1f}", number) : fmt::to_string(number);
}

std::string report(Session& session, std::string_view topic) {
    if (topic == "scenes") return jsonList(sceneNames());
    if (topic == "texts") return jsonList(shownTexts());
    if (topic == "buttons") return jsonList(buttonNames());
    if (topic == "saved") return savedValues(session);
    if (topic == "events") return loggedEvents(session);
    if (topic == "car") return describeCar();
    if (topic == "stats") return session.stats.take();
    if (topic == "updates") return timedUpdates(session);
    throw Failure(fmt::format("can't print {}", topic));
}

} // namespace kb::playtest
