/*
 * Times a UI frame on one busy screen: with nothing changed, with a key down, and with a number
 * that changes each time, and then the filling of a draw list alone. Each benchmark builds its own
 * `BusyScreen` before its timed loop, so the cost of building the widgets stays out of the result.
 */
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/ui/ui.hpp"

#include <benchmark/benchmark.h>

namespace kb {
namespace {

/// A level list of about 400 widgets, with a pedal and a counter.
struct BusyScreen {
    BusyScreen() {
        const ui::Node list = ui::scrollGrid("Levels", {150, 146});
        for (int i = 0; i < 60; ++i) list.add({ui::tile("Level", {ui::number(i), ui::stars(i % 4, 36)})});
        ui::screen(Object::create("Screen"), {ui::backdrop(), list, ui::glassButton("Gas", Icon::Up).keys({Key::Up}),
                                              ui::number().bind(counter)});
        // The first frame is run here so that its work is not timed.
        frame();
    }
    void frame() { engine.frame(1.0 / 30); }

    Engine engine;
    Ref<ui::Text> counter;
};

void uiFrameAtRest(benchmark::State& state) {
    BusyScreen screen;
    for (auto _ : state) screen.frame();
}

void uiFrameWithAKeyHeld(benchmark::State& state) {
    BusyScreen screen;
    Input::Feed::key(Key::Up, true);
    for (auto _ : state) screen.frame();
}

void uiFrameWithANewLayout(benchmark::State& state) {
    BusyScreen screen;
    for (int count = 0; auto _ : state) {
        // Gives 1 to 99, then 0, so the text differs from the last frame's every time.
        screen.counter->setNumber(++count % 100);
        screen.frame();
    }
}

void uiDrawList(benchmark::State& state) {
    BusyScreen screen;
    DrawList list;
    for (auto _ : state) {
        // Without this the triangles of every pass would pile up, and the counter below would not
        // be one draw's.
        list.clear();
        ui::draw(list);
    }
    state.counters["triangles"] = static_cast<double>(list.triangleCount());
}

BENCHMARK(uiFrameAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(uiFrameWithAKeyHeld)->Unit(benchmark::kMicrosecond);
BENCHMARK(uiFrameWithANewLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(uiDrawList)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kb
