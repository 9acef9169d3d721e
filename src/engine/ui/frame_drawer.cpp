#include "engine/ui/frame_drawer.hpp"

#include "engine/render/draw_list.hpp"
#include "engine/render/frame.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <span>
#include <utility>

namespace kb::ui {

void FrameDrawer::draw(DrawList& overlay) {
    // The cameras fill their pixels while the overlay is put together, unless the last frame's overlay hid the world;
    // then they wait to learn whether this one does too. They leave unfilled what the opaque panels that stood still
    // over the last two frames hide; should this overlay no longer hide all of it, they draw again. A tap may change
    // a panel at once, as a card that shows a shorter name in the place of a longer: in a frame after one, the
    // cameras wait for the overlay too, and leave unfilled what it hides, so that the world is drawn once.
    // A frame that may take the world's picture draws the world whole, and takes the picture from that drawing.
    // One that took it is taken to hide the world in the next, as the screen that took it shows it in place of the
    // world from then on.
    const bool tookPicture = std::exchange(tookWorldPicture_, false);
    const bool wasHidden = worldHidden() || tookPicture;
    const bool pictureExpected = pictureOfTheWorldExpected();
    const std::uint64_t taps = uiSystem().router.taps();
    const bool tapped = std::exchange(tapsSeen_, taps) != taps;
    const bool waits = wasHidden || (tapped && !pictureExpected && !stillCovers_.empty());
    const bool drawnWhole = !waits && (pictureExpected || stillCovers_.empty());
    // A world that stands still may be shown from its picture, whole, under the overlay.
    if (!waits) drawCameras(true, drawnWhole ? std::span<const Rect>() : stillCovers_);
    const bool stillWorld = !waits && stillWorldShown();
    overlay.clear();
    ui::draw(overlay);
    const std::span<const Rect> covers = overlay.opaqueCovers();
    const auto coveredNow = [covers](const Rect& used) {
        return std::ranges::any_of(
            covers, [&used](const Rect& cover) { return cover.contains(used.min) && cover.contains(used.max); });
    };
    if (stillWorld && !worldPictureWanted()) {
        // Nothing left to draw of the world.
    } else if (worldPictureWanted()) {
        if (!drawnWhole) drawCameras(true);
        tookWorldPicture_ = true;
    } else if (waits) {
        drawCameras(!worldHidden(), covers);
    } else if (!worldHidden() && !std::ranges::all_of(stillCovers_, coveredNow)) {
        drawCameras(true, covers);
    }
    stillCovers_.clear();
    for (const Rect& cover : covers)
        if (std::ranges::find(lastCovers_, cover) != lastCovers_.end()) stillCovers_.push_back(cover);
    lastCovers_.assign(covers.begin(), covers.end());
    drawOverlay(overlay, worldHidden());
}

} // namespace kb::ui
