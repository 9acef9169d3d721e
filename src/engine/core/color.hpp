#pragma once

#include "engine/core/math.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kb {

/// sRGB with straight alpha, each channel 0..1. White unless told.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    /// `Color::hex(0xFFC21A)`.
    static constexpr Color hex(std::uint32_t rgb, float alpha = 1) {
        const auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255; };
        return {channel(16), channel(8), channel(0), alpha};
    }
    /// "#RRGGBB" or "#RRGGBBAA"; the "#" is optional.
    static std::optional<Color> parse(std::string_view text);
    /// Hue, saturation and value, each 0..1.
    static Color fromHsv(Vec3 hsv, float alpha = 1);

    Vec3 toHsv() const;
    /// "RRGGBB", or "RRGGBBAA".
    std::string toHex(bool withAlpha = false) const;
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// Darker below 1, brighter above; alpha is kept.
    constexpr Color shaded(float factor) const { return {r * factor, g * factor, b * factor, a}; }
    constexpr Vec3 rgb() const { return {r, g, b}; }
    constexpr Vec4 rgba() const { return {r, g, b, a}; }

    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

constexpr Color lerp(Color from, Color to, float t) {
    return {lerp(from.r, to.r, t), lerp(from.g, to.g, t), lerp(from.b, to.b, t), lerp(from.a, to.a, t)};
}

} // namespace kb
