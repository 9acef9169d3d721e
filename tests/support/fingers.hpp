#pragma once

#include "engine/core/object.hpp"
#include "engine/render/image.hpp"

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
/// The largest difference of any colour channel between two pictures of a size, in steps of 1/255.
int largestDifference(const Image& a, const Image& b);

} // namespace kb
