/*
 * Plays touches into the current engine and measures what its canvases draw. Touches go through
 * the input feed and run whole frames, so the widgets meet them as the engine steps. The picture
 * and triangle helpers build the overlay without running a frame, so the scene stands still
 * between two of them; `picturesAndAfresh` relies on that to compare two ways of drawing one
 * moment.
 */
#include "support/fingers.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/query.hpp"
#include "engine/ui/text.hpp"
#include "support/picture.hpp"

#include <gtest/gtest.h>

namespace kb {
namespace {

void runFrame() { Engine::current().frame(1.0 / 30); }

} // namespace

Object& widget(std::string_view name) {
    const std::vector<Object*> widgets = ui::visibleWidgets();
    // Searched from the back of the list, so of two visible widgets with one name the later is
    // returned.
    const auto found = std::ranges::find(widgets.rbegin(), widgets.rend(), name, &Object::name);
    if (found == widgets.rend()) throw std::runtime_error(fmt::format("no widget \"{}\" is visible", name));
    return **found;
}

Vec2 middleOf(std::string_view name) { return ui::screenRect(widget(name))->centre(); }

std::vector<std::string> shownTexts() {
    std::vector<std::string> texts;
    for (const ui::Text* text : ui::visibleTexts()) texts.push_back(text->shownText());
    return texts;
}

// With no frames the loop of moves is skipped, and with it the division by their count. A tap
// takes two frames, one after the press and one after the release.
void tapAt(Vec2 point) { dragFrom(point, {}, 0); }

void dragFrom(Vec2 point, Vec2 travel, int frames) {
    Input::Feed::press(0, point);
    runFrame();
    for (int i = 1; i <= frames; ++i) {
        // Each position is measured from the start rather than added to the last, so rounding
        // doesn't build up: 4 frames put the finger at 25, 50, 75 and 100% of the travel.
        Input::Feed::move(0, point + travel * (static_cast<float>(i) / static_cast<float>(frames)));
        runFrame();
    }
    Input::Feed::release(0, point + travel);
    runFrame();
}

Image photographScreen(const std::string& name) {
    DrawList overlay;
    ui::draw(overlay);
    Image picture = takePicture(&overlay);
    if (const char* folder = std::getenv("KERBSIDE_PICTURES")) {
        EXPECT_TRUE(picture.savePng(fmt::format("{}/{}.png", folder, name)));
    }
    return picture;
}

void drawWidgetsFromPictures(bool on) {
    const auto visit = [on](auto& self, Object& object) -> void {
        if (auto* still = object.get<ui::Snapshot>()) still->setEnabled(on);
        for (Object* child : object.children()) self(self, *child);
    };
    for (Object* root : rootObjects()) visit(visit, *root);
}

std::size_t overlayTriangles() {
    DrawList list;
    ui::draw(list);
    return list.triangleCount();
}

std::size_t settledOverlayTriangles() {
    // These two builds are made for their effect on the widgets' pictures, and their counts are
    // dropped.
    for (int i = 0; i < 2; ++i) overlayTriangles();
    return overlayTriangles();
}

PicturesAndAfresh picturesAndAfresh(const std::string& name) {
    drawWidgetsFromPictures(true);
    runFrame();
    PicturesAndAfresh both;
    // Settling comes before the photograph, so that the photograph too is drawn from painted
    // pictures.
    both.kept = settledOverlayTriangles();
    both.fromPictures = photographScreen(name + "_from_pictures");
    drawWidgetsFromPictures(false); // in the same frame, so that what moves under the widgets stands where it stood
    both.fresh = overlayTriangles();
    both.afresh = photographScreen(name + "_afresh");
    return both;
}

int largestDifference(const Image& a, const Image& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Pixel p = a.at(x, y), q = b.at(x, y);
            // Alpha is left out. The loops take their bounds from `a` alone, so `b` must be at
            // least as large.
            largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return largest;
}

} // namespace kb
