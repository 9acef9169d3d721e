#pragma once

#include "engine/core/color.hpp"

/// The one look of every screen. Lengths are canvas units: pixels at 1280 x 720.
namespace kb::ui::theme {

inline constexpr Color kInk = Color::hex(0x14213D);
inline constexpr Color kPanel = Color::hex(0x1F3158);
inline constexpr Color kPaper = Color::hex(0xF7F9FC);
inline constexpr Color kYellow = Color::hex(0xFFC21A);
inline constexpr Color kGreen = Color::hex(0x2EBD6B);
inline constexpr Color kRed = Color::hex(0xE5484D);
inline constexpr Color kSky = Color::hex(0x3BA7F0);

inline constexpr Color kRaised = Color::hex(0x36508A);       ///< a surface that stands on a panel
inline constexpr Color kWell = Color::hex(0x0D1730, 0.62f);  ///< a hollow in a panel: tracks, pills, fields
inline constexpr Color kGlass = Color::hex(0x14213D, 0.66f); ///< a surface over the road
inline constexpr Color kScrim = Color::hex(0x080F22, 0.72f);
inline constexpr Color kDeepScrim = Color::hex(0x080F22, 0.88f); ///< over a screen that is already dimmed
inline constexpr Color kEdge = kWhite.withAlpha(0.14f);
inline constexpr Color kMuted = Color::hex(0xB4C3E2); ///< secondary text on a panel
inline constexpr Color kMutedInk = Color::hex(0x56658A);

inline constexpr float kTitleSize = 44;
inline constexpr float kHeadingSize = 30;
inline constexpr float kBodySize = 23;
inline constexpr float kNoteSize = 18;

inline constexpr float kMargin = 24; ///< from the screen's edge
inline constexpr float kSpacing = 16;
inline constexpr float kCardRadius = 24;
inline constexpr float kButtonRadius = 18;
inline constexpr float kButtonHeight = 68;
inline constexpr float kTouchTarget = 56; ///< smaller controls still take touches over this much

/// White or ink, whichever reads on that background.
constexpr Color textOn(Color background) {
    constexpr float kLight = 0.68f;
    return 0.299f * background.r + 0.587f * background.g + 0.114f * background.b > kLight ? kInk : kWhite;
}

} // namespace kb::ui::theme
