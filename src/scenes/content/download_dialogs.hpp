#pragma once

namespace kb::scenes {

/// Defines the dialogs of the downloads, and the panel that covers the loading of a map.
void registerDownloadDialogs();

} // namespace kb::scenes
