/*
 * Builds the path of the shipped packs and formats byte counts for display.
 */
#include "game/content/bundles/utility.hpp"

#include "engine/core/assets.hpp"

namespace kb::content {

std::string Utility::streamingAssetsFolder() { return installFolder() + "/client"; }

std::string Utility::GetBytesStr(double bytes, int precision) {
    constexpr std::array kPrefixes{" B", " KB", " MB", " GB", " TB"};
    constexpr double kStep = 1024;
    std::size_t unit = 0;
    // 1536 is divided once and gives 1.5 with " KB". The second test stops at the last prefix, so
    // larger numbers just grow in TB.
    for (; bytes >= kStep && unit + 1 < kPrefixes.size(); ++unit) bytes /= kStep;
    return fmt::format("{:.{}f}{}", bytes, precision, kPrefixes[unit]);
}

} // namespace kb::content
