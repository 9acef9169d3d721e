#pragma once

#include <string>

namespace kb::content::Utility {

/// Names the manifest pack and the configuration's folder; in lower case, the folder of the packs.
inline std::string GetPlatformName() { return "Android"; }
/// The read-only folder of the packs and package lists that ship with the game.
std::string streamingAssetsFolder();
/// "1.5 KB".
std::string GetBytesStr(double bytes, int precision);

} // namespace kb::content::Utility
