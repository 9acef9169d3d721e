#include "engine/render/draw_list.hpp"
#include "engine/render/gl/flat_pass.hpp"
#include "engine/render/texture.hpp"
#include "support/engine_test.hpp"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace kb {
namespace {

using PaintedApart = EngineTest;

// The pictures first shown in one list whose painting touches only what it was given, as a file's decoding, are painted
// side by side, each on a thread of its own but the first; those that may touch what others share are painted in turn
// on the drawing thread. Either way each comes out as its own painting made it.
TEST_F(PaintedApart, PicturesThatPaintApartArePaintedSideBySide) {
    for (const bool apart : {true, false}) {
        SCOPED_TRACE(apart ? "painting apart" : "painting in turn");
        std::mutex mutex;
        std::vector<std::thread::id> painters;
        std::vector<TexturePtr> pictures;
        DrawList list;
        for (int i = 0; i < 3; ++i) {
            const Pixel colour{static_cast<std::uint8_t>(60 * (i + 1)), 20, 0, 255};
            const auto paint = [&mutex, &painters, colour] {
                const std::scoped_lock lock(mutex);
                painters.push_back(std::this_thread::get_id());
                return Image(4, 4, colour);
            };
            pictures.push_back(makeTexture({4, 4}, paint, {.paintsApart = apart}));
            list.addRect({{10.0f * i, 0}, {10.0f * i + 8, 8}}, Pixel{255, 255, 255, 255}, pictures.back());
        }
        list.addRect({{40, 0}, {48, 8}}, Pixel{255, 255, 255, 255}, pictures.front()); // shown twice, painted once

        gl::prepareFlat(list);

        ASSERT_EQ(painters.size(), 3u);
        const auto elsewhere = std::ranges::count_if(
            painters, [](const std::thread::id painter) { return painter != std::this_thread::get_id(); });
        EXPECT_EQ(elsewhere, apart ? 2 : 0);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(pictures[static_cast<std::size_t>(i)]->image().at(1, 1).r, 60 * (i + 1));
    }
}

} // namespace
} // namespace kb
