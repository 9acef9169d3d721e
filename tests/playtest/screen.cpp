/*
 * Finds things on the game's screen by name or by the words they show, and acts on them with a
 * simulated finger or key. A target goes through candidatesFor(), which ranks the objects it may
 * mean, and then through a test of whether a finger can reach them. The await functions repeat
 * that while stepping the session, and the gestures step it too, so game time passes in both. The
 * other functions only look at the screen as it stands.
 */
#include "playtest/screen.hpp"

#include "playtest/script.hpp"
#include "playtest/session.hpp"

#include "engine/core/json.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/query.hpp"
#include "engine/ui/text.hpp"

namespace kb::playtest {
namespace {

// Counted in the session's frames, not on the wall clock.
constexpr double kPatienceSeconds = 10;
constexpr int kTappingFinger = 0;
constexpr int kDragFrames = 8;

void collectActive(const std::vector<Object*>& objects, std::string_view name, std::vector<Object*>& found) {
    for (Object* object : objects) {
        // Skips the whole branch, since nothing below an inactive object is active in the
        // hierarchy.
        if (!object->activeInHierarchy()) continue;
        if (object->name() == name) found.push_back(object);
        collectActive(object->children(), name, found);
    }
}

std::vector<Object*> activeObjectsNamed(std::string_view name) {
    std::vector<Object*> found;
    collectActive(rootObjects(), name, found);
    return found;
}

/// Those of that name, then those that say just that, then those that say it among other words.
std::vector<Object*> candidatesFor(std::string_view target) {
    std::vector<Object*> found = activeObjectsNamed(target);
    const std::vector<ui::Text*> texts = findAllOfType<ui::Text>();
    for (const ui::Text* text : texts)
        if (equalsIgnoringCase(text->shownText(), target)) found.push_back(&text->object());
    // One exact match is enough to keep the looser search from running, even if that match turns
    // out to be hidden. So "Play" doesn't drift to "Play again" while the real button is covered.
    if (!found.empty()) return found;
    for (const ui::Text* text : texts)
        if (contains(text->shownText(), target)) found.push_back(&text->object());
    return found;
}

} // namespace

std::vector<std::string> sceneNames() {
    std::vector<std::string> names;
    for (const Scene* scene : SceneManager::loadedScenes()) names.push_back(scene->name());
    return names;
}

std::vector<std::string> shownTexts() {
    std::vector<std::string> texts;
    for (const ui::Text* text : ui::visibleTexts()) texts.push_back(text->shownText());
    return texts;
}

std::vector<const ui::Text*> visibleTextsOf(std::string_view objectName) {
    std::vector<const ui::Text*> texts;
    // Climbs from each text to the root, and stops at the first holder of that name, so a text
    // below two nested holders is listed once.
    for (const ui::Text* text : ui::visibleTexts())
        for (const Object* holder = &text->object(); holder; holder = holder->parent())
            if (holder->name() == objectName) {
                texts.push_back(text);
                break;
            }
    return texts;
}

std::vector<std::string> textsOf(std::string_view objectName) {
    std::vector<std::string> texts;
    for (const ui::Text* text : visibleTextsOf(objectName)) texts.push_back(text->shownText());
    return texts;
}

std::vector<std::string> buttonNames() {
    std::vector<std::string> names;
    for (const ui::Control* control : ui::visibleControls())
        if (ui::reachablePoint(control->object())) names.push_back(control->object().name());
    return names;
}

std::string jsonList(const std::vector<std::string>& texts) {
    std::vector<std::string> quoted;
    for (const std::string& text : texts) quoted.push_back(jsonQuoted(text));
    return '[' + join(quoted, ",") + ']';
}

bool isShown(std::string_view objectName) {
    return std::ranges::any_of(activeObjectsNamed(objectName), [](const Object* object) {
        // An object that is no widget, such as one in the 3D scene, counts as shown as soon as it
        // is active.
        return !object->get<ui::Element>() || ui::isVisible(*object);
    });
}

std::optional<Vec2> pointOf(std::string_view target) {
    for (const Object* candidate : candidatesFor(target))
        if (const auto point = ui::reachablePoint(*candidate)) return point;
    return std::nullopt;
}

Vec2 awaitPointOf(Session& session, std::string_view target) {
    std::optional<Vec2> point;
    const auto reachable = [&] {
        // Looked up afresh each frame, because the game may create, move or destroy objects
        // between steps. Scrolling happens only after a miss, and the next check sees its effect.
        if ((point = pointOf(target))) return true;
        for (const Object* candidate : candidatesFor(target)) ui::scrollIntoView(*candidate);
        return false;
    };
    if (!session.runUntil(reachable, kPatienceSeconds))
        throw Failure(fmt::format("\"{}\" is {}", target,
                                  candidatesFor(target).empty() ? "not on screen" : "hidden, covered or disabled"));
    return *point;
}

Vec2 awaitMiddleOf(Session& session, std::string_view target) {
    // Called for its waiting and its Failure; the point it gives may lie off centre, where the
    // target is uncovered.
    awaitPointOf(session, target);
    for (const Object* candidate : candidatesFor(target))
        if (const auto* element = candidate->get<ui::Element>(); element && ui::isVisible(*candidate))
            return element->screenRect().centre();
    throw Failure(fmt::format("\"{}\" is not a widget", target));
}

void tapAt(Session& session, Vec2 point) {
    Input::Feed::press(kTappingFinger, point);
    // The game gets a frame with the finger down before the release, and another to respond to it.
    session.step();
    Input::Feed::release(kTappingFinger, point);
    session.step();
}

void dragFrom(Session& session, Vec2 point, Vec2 travel) {
    Input::Feed::press(kTappingFinger, point);
    session.step();
    // Moves in equal parts: a travel of 80 pixels goes 10 a frame, and the eighth move lands
    // exactly on the point of release. With the press and the release, a drag takes ten steps.
    for (int frame = 1; frame <= kDragFrames; ++frame) {
        Input::Feed::move(kTappingFinger, point + travel * (static_cast<float>(frame) / kDragFrames));
        session.step();
    }
    Input::Feed::release(kTappingFinger, point + travel);
    session.step();
}

void pressKey(Session& session, Key key) {
    for (const bool down : {true, false}) {
        Input::Feed::key(key, down);
        session.step();
    }
}

} // namespace kb::playtest
