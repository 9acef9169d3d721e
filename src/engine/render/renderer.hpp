#pragma once

#include "engine/core/math.hpp"
#include "engine/render/listed.hpp"
#include "engine/render/view.hpp"

namespace kb {

/// Metres from a camera: from `nearest` up to, but not at, `farthest`.
struct DistanceRange {
    float nearest = 0;
    float farthest = kInfinity;

    bool contains(float distance) const { return distance >= nearest && distance < farthest; }
    auto operator<=>(const DistanceRange&) const = default;
};

/// Anything that cameras draw. `setEnabled(false)` hides it.
class Renderer : public Listed<Renderer> {
public:
    bool castShadows = false;
    bool receiveShadows = true;
    int sortingOrder = 0; ///< among see-through things, higher is drawn later

    /// Drawn only by cameras this far from `rangeOrigin`, or from the centre of its bounds if there is none.
    DistanceRange visibleRange;
    Ref<Object> rangeOrigin;

    /// In the world; empty if there is nothing to draw.
    virtual Bounds bounds() const = 0;
    /// In view of an enabled camera now, whether or not frames are being drawn.
    bool isVisible() const;

    /// Adds what should be drawn for this view.
    virtual void submit(const View& view, DrawQueue& queue) = 0;
    /// Adds what casts its shadow, if it casts one: by default, what is drawn.
    virtual void submitShadow(const View& view, DrawQueue& queue) { submit(view, queue); }
};

} // namespace kb
