#pragma once

#include "engine/ui/node.hpp"

// The two popups of every screen that offers a video. They start hidden: put them last in the screen, bind each to
// a `Ref<Object>`, and hand those to `registerScreen`.
namespace kb::scenes {

/// Has a `VideoSearchPopup`.
ui::Node noVideoPopup();
/// Its buttons only hide it.
ui::Node noInternetPopup();

} // namespace kb::scenes
