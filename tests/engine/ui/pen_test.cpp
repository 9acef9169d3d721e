#include "engine/core/application.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/ui/flat_transform.hpp"
#include "engine/ui/pen.hpp"
#include "support/engine_test.hpp"
#include "support/picture.hpp"

namespace kb {
namespace {

constexpr IVec2 kScreen{320, 240};
constexpr Color kGround = Color::hex(0x7AB4E8);

/// The pixel whose middle is `point`'s pixel's, as the screen is read: y down.
Pixel pixelAt(const Image& picture, IVec2 pixel) { return picture.at(pixel.x, kScreen.y - 1 - pixel.y); }

int channelDifference(Pixel a, Pixel b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

/// How far a point is outside a rectangle with round corners; negative inside.
float distanceOutside(Vec2 point, const Rect& rect, float radius) {
    radius = std::min({radius, rect.size().x / 2, rect.size().y / 2});
    const Vec2 beyond = glm::abs(point - rect.centre()) - (rect.size() / 2.0f - radius);
    return glm::length(glm::max(beyond, Vec2(0))) + std::min(std::max(beyond.x, beyond.y), 0.0f) - radius;
}

class Pens : public EngineTest {
protected:
    Pens() { Screen::setSize(kScreen); }

    /// What `paint` draws over an opaque ground, in the screen's pixels with y up.
    Image draw(const std::function<void(ui::Pen&)>& paint) {
        DrawList list;
        ui::Pen pen(list, Mat3(1));
        pen.rect({{0, 0}, Vec2(kScreen)}, kGround);
        paint(pen);
        return takePicture(&list);
    }

    /// The number of triangles that `paint` makes.
    static std::size_t trianglesOf(const std::function<void(ui::Pen&)>& paint) {
        DrawList list;
        ui::Pen pen(list, Mat3(1));
        paint(pen);
        return list.triangleCount();
    }
};

// White shapes on the ground are as bright at each pixel as the share of it that they cover: fully within a pixel
// of the edge inside, not at all a pixel outside, about half on the edge. Too few corners on a round edge, or a
// shape drawn a little too large or small, fails it, at every size.
TEST_F(Pens, RoundShapesCoverEveryPixelAsFarAsTheirEdgeReaches) {
    const struct Case {
        const char* what;
        Rect rect;
        float radius;
        float alpha = 1; // a pixel covered twice is blended twice
    } cases[] = {
        {"a small circle", ui::around({60.3f, 60.6f}, Vec2(12)), 6},
        {"a round button", ui::around({160.5f, 120.25f}, Vec2(60)), 30},
        {"a large circle", ui::around({160.1f, 120.4f}, Vec2(220)), 110},
        {"a pill", ui::around({160.4f, 60.7f}, {200, 44}), 22},
        {"a card", {{20.2f, 30.6f}, {300.1f, 210.3f}}, 24},
        {"a see-through card", {{20.2f, 30.6f}, {300.1f, 210.3f}}, 24, 0.5f},
        {"a see-through circle", ui::around({160.1f, 120.4f}, Vec2(220)), 110, 0.5f},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const Color white = kWhite.withAlpha(each.alpha);
        const Image picture = draw([&](ui::Pen& pen) { pen.rect(each.rect, white, each.radius); });
        int worst = 0;
        for (int y = 0; y < kScreen.y; ++y) {
            for (int x = 0; x < kScreen.x; ++x) {
                const float outside = distanceOutside(Vec2(x, y) + 0.5f, each.rect, each.radius);
                if (std::abs(outside) > 1.5f) continue;
                const float cover = std::clamp(0.5f - outside, 0.0f, 1.0f);
                const Pixel expected = toPixel(lerp(kGround, kWhite, cover * each.alpha));
                worst = std::max(worst, channelDifference(pixelAt(picture, {x, y}), expected));
            }
        }
        // The white and the ground differ by about 130 steps in red: a third of a pixel's cover is about 43.
        EXPECT_LE(worst, 40);
    }
}

float cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

/// The blocks of 4 x 4 pixels that a software rasteriser shades for the list: each block in which a triangle covers
/// the middle of any pixel, once for each such triangle.
int blocksShaded(const DrawList& list) {
    int blocks = 0;
    const auto vertices = list.vertices();
    for (const DrawList::Batch& batch : list.batches()) {
        for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
            const Vec2 a = vertices[batch.indices[i]].position, b = vertices[batch.indices[i + 1]].position,
                       c = vertices[batch.indices[i + 2]].position;
            const float turn = cross2(b - a, c - a) > 0 ? 1.0f : -1.0f;
            const auto inside = [&](Vec2 p) {
                return turn * cross2(b - a, p - a) >= 0 && turn * cross2(c - b, p - b) >= 0 &&
                       turn * cross2(a - c, p - c) >= 0;
            };
            const IVec2 low(glm::floor(glm::min(a, glm::min(b, c)) / 4.0f)),
                high(glm::floor(glm::max(a, glm::max(b, c)) / 4.0f));
            for (int by = low.y; by <= high.y; ++by) {
                for (int bx = low.x; bx <= high.x; ++bx) {
                    bool touched = false;
                    for (int p = 0; p < 16 && !touched; ++p)
                        touched = inside(Vec2(bx * 4 + p % 4, by * 4 + p / 4) + 0.5f);
                    blocks += touched ? 1 : 0;
                }
            }
        }
    }
    return blocks;
}

// A shape of one colour is cut into triangles that shade few blocks of pixels beyond those of its own area: a fan from
// its middle shades a band of blocks along each spoke to a round corner, twice over where two triangles meet.
TEST_F(Pens, ShapesOfOneColourShadeFewBlocksBeyondTheirArea) {
    const struct Case {
        const char* what;
        Rect rect;
        float radius;
        float most; // times the blocks of its area; fanned from its middle, 2.24, 1.82, 2.27 and 1.49
    } cases[] = {
        {"a round button", ui::around({160.5f, 120.25f}, Vec2(60)), 30, 2.05f},
        {"a notice", ui::around({160.4f, 60.7f}, {300, 76}), 22, 1.55f},
        {"a pill", ui::around({160.4f, 60.7f}, {200, 44}), 22, 1.9f},
        {"a card", {{20.2f, 30.6f}, {300.1f, 210.3f}}, 24, 1.33f},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        DrawList list;
        ui::Pen(list, Mat3(1)).rect(each.rect, Color::hex(0x36508A, 0.8f), each.radius);
        const float ownBlocks = each.rect.size().x * each.rect.size().y / 16;
        EXPECT_LT(blocksShaded(list), each.most * ownBlocks);
    }
}

// A rectangle with a border drawn as one shape looks as the rectangle and then the border over it do: the same
// within its edge, and on the edge's pixels no further than smoothing it once rather than twice can move them.
TEST_F(Pens, AFramedShapeLooksAsItsFaceAndThenItsBorder) {
    const Rect rect = ui::around({160.4f, 120.3f}, {150, 96});
    const struct Case {
        const char* what;
        ui::Fill fill;
        float width;
        ui::Fill frame;
        float radius;
        float turn = 0;
        float alpha = 1;
    } cases[] = {
        {"glass with a pale rim", Color::hex(0x14213D, 0.66f), 2, kWhite.withAlpha(0.4f), 48},
        {"a raised face with its gloss",
         {Color::hex(0xFFD84A), Color::hex(0xF2A81C)},
         2,
         {kWhite.withAlpha(0.38f), kWhite.withAlpha(0.04f)},
         18},
        {"a dark plate with a thick frame", Color::hex(0x101A30), 6, Color::hex(0x8E9AB1), 12},
        {"faded", Color::hex(0x36508A), 3, {kWhite, Color::hex(0x7CC8FF)}, 24, 0, 0.5f},
        {"turned, with square corners", Color::hex(0x36508A), 3, kWhite.withAlpha(0.7f), 0, 20},
        {"with corners rounder than its border", Color::hex(0x36508A), 8, kWhite, 4},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const auto placed = [&](ui::Pen& pen) {
            return pen.tinted(kWhite.withAlpha(each.alpha))
                .transformed(ui::flatTransform(rect.centre(), each.turn, 1) * ui::flatTransform(-rect.centre(), 0, 1));
        };
        const Image framed =
            draw([&](ui::Pen& pen) { placed(pen).framed(rect, each.fill, each.width, each.frame, each.radius); });
        const Image apart = draw([&](ui::Pen& pen) {
            ui::Pen turned = placed(pen);
            turned.rect(rect, each.fill, each.radius);
            turned.border(rect, each.width, each.frame, each.radius);
        });
        int inside = 0, edge = 0;
        for (int y = 0; y < kScreen.y; ++y) {
            for (int x = 0; x < kScreen.x; ++x) {
                const Vec2 middle = ui::transformPoint(ui::flatTransform(rect.centre(), -each.turn, 1) *
                                                           ui::flatTransform(-rect.centre(), 0, 1),
                                                       Vec2(x, y) + 0.5f);
                const int difference = channelDifference(pixelAt(framed, {x, y}), pixelAt(apart, {x, y}));
                int& worst = distanceOutside(middle, rect, each.radius) < -1 ? inside : edge;
                worst = std::max(worst, difference);
            }
        }
        EXPECT_LE(inside, 3);
        EXPECT_LE(edge, 48);
    }
}

// A shadow under an opaque face leaves out its middle only where the face hides all of it, so that it looks the same
// as one drawn whole.
TEST_F(Pens, AShadowLeavesOutOnlyWhatTheFaceOverItHides) {
    const Rect face = ui::around({160.3f, 120.6f}, {180, 70});
    constexpr Color kShade = Color::hex(0x050A18, 0.38f);
    const struct Case {
        const char* what;
        Rect shadow;
        Rect under;
        float spread;
        bool leftOut;
    } cases[] = {
        {"a button's", ui::moved(face, {0, -2.7f}), face, 6, true},
        {"a card's, wide", ui::moved(face, {0, -6}), face, 14, true},
        {"one reaching out beyond a pressed face",
         ui::moved(face, {0, -2.7f}),
         {face.min + Vec2(0, 4), face.max},
         6,
         false},
        {"one beside its face", ui::moved(face, {30, 0}), face, 6, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const auto paint = [&](bool hollow) {
            return [&, hollow](ui::Pen& pen) {
                pen.blur(each.shadow, each.spread, kShade, 18, hollow ? std::optional(each.under) : std::nullopt);
                pen.rect(each.under, Color::hex(0x36508A), 18);
            };
        };
        const Image hollow = draw(paint(true)), whole = draw(paint(false));
        int worst = 0;
        for (int y = 0; y < kScreen.y; ++y)
            for (int x = 0; x < kScreen.x; ++x)
                worst = std::max(worst, channelDifference(pixelAt(hollow, {x, y}), pixelAt(whole, {x, y})));
        EXPECT_LE(worst, 1);
        EXPECT_EQ(trianglesOf(paint(true)) < trianglesOf(paint(false)), each.leftOut);
    }
}

// What can't be seen makes no triangles.
TEST_F(Pens, InvisibleShapesAddNothing) {
    const Color clear = kWhite.withAlpha(0);
    const Rect rect = ui::around({100, 100}, {80, 40});
    const std::function<void(ui::Pen&)> shapes[] = {
        [&](ui::Pen& pen) { pen.rect(rect, clear, 10); },
        [&](ui::Pen& pen) {
            pen.circle({100, 100}, 30, clear);
        },
        [&](ui::Pen& pen) { pen.border(rect, 3, clear, 10); },
        [&](ui::Pen& pen) { pen.blur(rect, 8, clear, 10); },
        [&](ui::Pen& pen) {
            pen.line({0, 0}, {50, 50}, 4, clear);
        },
        [&](ui::Pen& pen) { pen.tinted(clear).framed(rect, kWhite, 2, kWhite, 10); },
        [&](ui::Pen& pen) {
            pen.text("Go", {100, 100}, 30, clear);
        },
    };
    for (std::size_t i = 0; i < std::size(shapes); ++i) EXPECT_EQ(trianglesOf(shapes[i]), 0u) << "shape " << i;
    EXPECT_GT(trianglesOf([&](ui::Pen& pen) { pen.text("Go", {100, 100}, 30, kWhite); }), 0u);
}

} // namespace
} // namespace kb
