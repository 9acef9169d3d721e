#include "engine/render/draw_list.hpp"
#include "engine/render/gl/context.hpp"
#include "engine/render/gl/flat_pass.hpp"
#include "engine/render/gl/resources.hpp"
#include "engine/render/texture.hpp"
#include "support/engine_test.hpp"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <stdexcept>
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

/// A level of the picture as the card holds it, read through a framebuffer; its alpha premultiplied.
Image levelOnTheCard(Texture& picture, int level, IVec2 size) {
    gl::TextureAccess::bind(picture, 0);
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    const gl::Name framebuffer(gl::Name::Kind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, static_cast<GLuint>(texture), level);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    Image read(size.x, size.y);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, read.pixels().data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return read;
}

// A picture that paints apart and is let go once sent brings its smaller levels, averaged down four pixels to one
// beside its painting, and the card averages none of its own: a row of five whose second level is read as two. Made
// ready for the card there too, it is sent as soon as they are painted side by side. Each level goes in the form of
// the first, even where it alone would be opaque: a picture whose one pixel lets a little through is sent in eight
// bits a channel to its last level, which would otherwise go packed in sixteen bits.
TEST_F(PaintedApart, PicturesThatPaintApartBringTheirSmallerLevels) {
    const Pixel red{200, 0, 0, 255}, dark{0, 0, 0, 255}, rose{101, 0, 0, 255};
    struct Case {
        const char* name;
        Image image;
        bool packsOpaque;
        int level;
        std::vector<Pixel> expected;
    };
    Image row(5, 1, dark);
    row.at(1, 0) = red;
    row.at(3, 0) = red;
    Image nearlyOpaque(2, 2, rose);
    nearlyOpaque.at(1, 1).a = 254;
    const Case cases[] = {
        {"a row of five, at eight bits a channel", row, false, 1, {{100, 0, 0, 255}, {100, 0, 0, 255}}},
        {"a first level not quite opaque", nearlyOpaque, true, 1, {rose}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const IVec2 size{test.image.width(), test.image.height()};
        std::vector<TexturePtr> pictures;
        std::vector<Texture*> shown;
        for (int i = 0; i < 2; ++i) { // two, as a page's pictures, so that they are painted side by side
            pictures.push_back(makeTexture(size, [image = test.image] { return image; },
                                           {.wrap = Wrap::Clamp,
                                            .filter = Filter::Trilinear,
                                            .keepsPixels = false,
                                            .packsOpaque = test.packsOpaque,
                                            .paintsApart = true}));
            shown.push_back(pictures.back().get());
        }

        gl::TextureAccess::paintSideBySide(shown);

        for (const TexturePtr& picture : pictures) {
            EXPECT_THROW(picture->image(), std::logic_error); // on the card already, and let go
            const IVec2 levelSize = glm::max(size >> test.level, IVec2(1));
            const Image level = levelOnTheCard(*picture, test.level, levelSize);
            ASSERT_EQ(level.pixels().size(), test.expected.size());
            for (std::size_t i = 0; i < test.expected.size(); ++i) EXPECT_EQ(level.pixels()[i], test.expected[i]) << i;
        }
    }
}

} // namespace
} // namespace kb
