#include "engine/core/color.hpp"

#include <fmt/format.h>

#include <charconv>

namespace kb {

std::optional<Color> Color::parse(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    std::uint32_t bits = 0;
    const char* const end = text.data() + text.size();
    if (std::from_chars(text.data(), end, bits, 16).ptr != end) return std::nullopt;
    return text.size() == 6 ? hex(bits) : hex(bits >> 8, static_cast<float>(bits & 0xFF) / 255);
}

Color Color::fromHsv(Vec3 hsv, float alpha) {
    const auto channel = [&](float sector) {
        const float k = repeat(sector + hsv.x * 6, 6);
        return hsv.z * (1 - hsv.y * clamp01(std::min(k, 4 - k)));
    };
    return {channel(5), channel(3), channel(1), alpha};
}

Vec3 Color::toHsv() const {
    const float value = std::max({r, g, b});
    const float chroma = value - std::min({r, g, b});
    if (chroma <= 0) return {0, 0, value};
    const float sector = value == r ? (g - b) / chroma : value == g ? 2 + (b - r) / chroma : 4 + (r - g) / chroma;
    return {repeat(sector / 6, 1), chroma / value, value};
}

std::string Color::toHex(bool withAlpha) const {
    const auto byte = [](float channel) { return fmt::format("{:02X}", roundToInt(clamp01(channel) * 255)); };
    return byte(r) + byte(g) + byte(b) + (withAlpha ? byte(a) : "");
}

} // namespace kb
