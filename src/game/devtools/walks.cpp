/*
 * A fixed table pairs each walk's caption with a function that adds its component to a host
 * object. Arming puts a new host under the debug overlay, and the host's name is how the next call
 * finds and removes it.
 */
#include "game/devtools/walks.hpp"

#include "engine/core/object.hpp"
#include "game/devtools/frame_rate_meter.hpp"
#include "game/devtools/keyboard_checks.hpp"
#include "game/devtools/test_automation.hpp"

namespace kb::Walks {
namespace {

using namespace TestAutomation::Tests;

template <class T> void armRunner(Object& host) {
    auto& walk = host.add<T>();
    walk.autoStart = walk.keyPressStart = true;
}

template <class T> void armKeyboard(Object& host) {
    auto& walk = host.add<T>();
    walk.autoStart = true;
    walk.forceStopBool = false;
}

// The position in this table is the index that arm() takes and armed() returns.
constexpr Walk kWalks[] = {
    {"DevPanel.Walk.CarLevel", armRunner<CarLevelTestRunner>},
    {"DevPanel.Walk.CarFall", armRunner<CarFallLevelTestRunner>},
    {"DevPanel.Walk.KeyboardCarFall", armKeyboard<kb::CarFallTest>},
    {"DevPanel.Walk.Measure", [](Object& host) { host.add<kb::CarLevelTest>(); }},
    {"DevPanel.Walk.TimedMeasure", [](Object& host) { host.add<CarLevelTestAuto>(); }},
    {"DevPanel.Walk.LevelStart", armKeyboard<LevelStartCheckAutomation>},
};

constexpr auto kHostName = "ArmedWalk";
int armed_ = -1;

} // namespace

std::span<const Walk> all() { return kWalks; }

void arm(int index) {
    Object* overlay = DebugCanvas::instance ? &DebugCanvas::instance->object() : nullptr;
    if (!overlay) return;
    // The old host goes at once, before a second child of the same name is added.
    if (Object* previous = overlay->findChild(kHostName)) previous->destroyNow();
    // Cleared before the range check, so -1 or 6 disarms the current walk; without an overlay
    // nothing changes.
    armed_ = -1;
    if (index < 0 || index >= std::ssize(kWalks)) return;
    kWalks[index].arm(overlay->addChild(kHostName));
    armed_ = index;
}

int armed() { return armed_; }

} // namespace kb::Walks
