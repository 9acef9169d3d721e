#pragma once

#include "engine/core/math.hpp"
#include "engine/render/gl/resources.hpp"

namespace kb::gl {

/// The world is drawn into the frame's picture through a viewport some times as wide and as tall round the same
/// middle, with clip space's x and y narrowed by as much, so that every corner lands on the same place in the picture
/// and the driver clips only what reaches past that wider viewport: a draw in which one triangle is clipped has every
/// one of them clipped, and a triangle cut at a side is set up again as the pieces left of it.
///
/// How many times the picture's width and its height: a power of two up to `most`, as far as the driver takes a
/// viewport (`largest`), and only where the picture's side is even, which keeps the middle on the picture's own. Both
/// powers of two, clip space is narrowed by a mere change of its exponents, and no corner moves by a bit.
inline IVec2 widening(IVec2 picture, IVec2 largest, int most = 8) {
    IVec2 times(1);
    for (int axis = 0; axis < 2; ++axis) {
        if (picture[axis] <= 0 || picture[axis] % 2 != 0) continue;
        while (times[axis] * 2 <= most && times[axis] * 2 <= largest[axis] / picture[axis]) times[axis] *= 2;
    }
    return times;
}

/// The viewport `times` as large as `area`, round its middle.
inline Area widened(const Area& area, IVec2 times) {
    const int width = area.width * times.x, height = area.height * times.y;
    return {area.x - (width - area.width) / 2, area.y - (height - area.height) / 2, width, height};
}

/// `toClip`, its x and y narrowed `times` over, for drawing through the widened viewport.
inline Mat4 narrowed(Mat4 toClip, IVec2 times) {
    if (times == IVec2(1)) return toClip;
    const Vec2 by = 1.0f / Vec2(times);
    for (int column = 0; column < 4; ++column) {
        toClip[column][0] *= by.x;
        toClip[column][1] *= by.y;
    }
    return toClip;
}

} // namespace kb::gl
