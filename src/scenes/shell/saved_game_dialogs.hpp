#pragma once

namespace kb::scenes {

/// Defines the dialogs that tell the player of trouble with the saved game.
void registerSavedGameDialogs();

} // namespace kb::scenes
