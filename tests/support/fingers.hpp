#pragma once

#include "engine/core/object.hpp"
#include "engine/render/image.hpp"

#include <cstddef>
#include <string>
#include <vector>

// Real touches on widgets, and a look at the screen, for tests. Each touch runs the frames that it takes.
namespace kb {

/// The front-most visible widget of that name; throws if there is none.
Object& widget(std::string_view name);
/// In pixels.
Vec2 middleOf(std::string_view name);
std::vector<std::string> shownTexts();

void tapAt(Vec2 point);
/// Touches its middle, whatever covers it.
inline void tapWidget(std::string_view name) { tapAt(middleOf(name)); }
/// In even steps, one a frame.
void dragFrom(Vec2 point, Vec2 travel, int frames = 4);

/// Draws the frame with its canvases. With KERBSIDE_PICTURES set to a folder, saves it there as "<name>.png".
Image photographScreen(const std::string& name);
/// Every picture that the scenes' widgets are drawn from (`ui::Snapshot`), switched on or off.
void drawWidgetsFromPictures(bool on);
/// The triangles that the overlay sends, built as a frame builds it.
std::size_t overlayTriangles();
/// The overlay's triangles once its widgets' pictures are painted: each once what it draws comes out the same twice
/// running.
std::size_t settledOverlayTriangles();

/// The screen drawn from its widgets' pictures, then in the same frame afresh, and the triangles each sends.
struct PicturesAndAfresh {
    Image fromPictures;
    Image afresh;
    std::size_t kept = 0;
    std::size_t fresh = 0;
};
/// Runs a frame with the pictures switched on, settles them, and leaves them switched off.
PicturesAndAfresh picturesAndAfresh(const std::string& name);

/// The largest difference of any colour channel between two pictures of a size, in steps of 1/255.
int largestDifference(const Image& a, const Image& b);

} // namespace kb
