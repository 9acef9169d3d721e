#pragma once

namespace kb {
class Object;
}

namespace kb::scenes {

/// Builds the player's profile into `root`, as a dialog.
void buildProfilePanel(Object& root);

} // namespace kb::scenes
