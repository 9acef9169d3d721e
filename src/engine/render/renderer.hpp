#pragma once

#include "engine/core/math.hpp"
#include "engine/render/listed.hpp"
#include "engine/render/view.hpp"
#include "engine/render/wall_cover.hpp"

#include <cstdint>
#include <span>

namespace kb {

/// Metres from a camera: from `nearest` up to, but not at, `farthest`.
struct DistanceRange {
    float nearest = 0;
    float farthest = kInfinity;

    bool contains(float distance) const { return distance >= nearest && distance < farthest; }
    auto operator<=>(const DistanceRange&) const = default;
};

namespace detail {
/// Where the cameras' grid keeps a renderer; only the grid reads it.
struct GridPlace {
    enum class State : std::uint8_t { Off, Pending, Placed, Loose };
    State state = State::Off;
    std::uint32_t group = 0;      ///< when placed
    std::uint32_t index = 0;      ///< in its group, or among the loose
    std::int32_t queued = -1;     ///< on the list to be settled at the next frame
    std::int64_t changedIn = -1;  ///< the frame of its last move or change
    bool movedFromAGroup = false; ///< it has moved since it first stood still, or was said to move in time
};
} // namespace detail

/// Anything that cameras draw. `setEnabled(false)` hides it.
class Renderer : public Listed<Renderer> {
public:
    bool castShadows = false;
    bool receiveShadows = true;
    int sortingOrder = 0; ///< among see-through things, higher is drawn later
    /// Its faces wrap round what stands inside its bounds, as a vehicle's body round its cabin and wheels: among the
    /// solid things near by it is drawn from the near side of the sphere round its bounds rather than from their
    /// middle, so that it comes before what it hides and that fails the depth test unshaded.
    bool wrapsRound = false;
    /// Its faces are small beside the lamps' pools of light, as a vehicle's: the pools' light is read at its corners
    /// and carried across each face, where a read in each pixel costs a software rasteriser a fifth of a lit pixel.
    bool poolsAtCorners = false;

    /// Drawn only by cameras this far from `rangeOrigin`, or from the centre of its bounds if there is none.
    const DistanceRange& visibleRange() const { return visibleRange_; }
    void setVisibleRange(DistanceRange range);
    const Ref<Object>& rangeOrigin() const { return rangeOrigin_; }
    void setRangeOrigin(Ref<Object> origin);

    /// In the world; empty if there is nothing to draw.
    virtual Bounds bounds() const = 0;
    /// In view of an enabled camera now, whether or not frames are being drawn.
    bool isVisible() const;

    /// It will move, though it may stand still first, as a car spawned at a red light or a passenger waiting at a stop:
    /// it casts its shadow with what moves from the start, as one does that has moved once, so that the kept shadow
    /// of what stands still is not drawn anew as it sets off. Best said before it is first enabled.
    void willMove();
    bool mayMove() const { return place_.movedFromAGroup; }

    /// Adds what should be drawn for this view.
    virtual void submit(const View& view, DrawQueue& queue) = 0;
    /// Adds what casts its shadow, if it casts one: by default, what is drawn.
    virtual void submitShadow(const View& view, DrawQueue& queue) { submit(view, queue); }
    /// Boxes in the world that what it draws closes all round, as a block's walls: a camera that draws it leaves out
    /// what they hide from it.
    virtual std::span<const WalledBox> walls() const { return {}; }

protected:
    void onEnable() override;
    void onDisable() override;
    void onTransformChanged() override;
    void onLayerChanged() override;

    /// Whether `bounds()` changes only as the object moves or as `boundsChanged` says, now and until then. The cameras
    /// then cull such a renderer, while it stands still, together with its neighbours rather than on its own.
    virtual bool boundsFollowTransform() const { return false; }
    /// To be called whenever `bounds()` changes for another reason than a move.
    void boundsChanged();

private:
    friend class RendererGrid;

    DistanceRange visibleRange_;
    Ref<Object> rangeOrigin_;
    detail::GridPlace place_;
};

/// The box round every drawn part of `root` that is active, in the space of `frame`, or of the world without one.
Bounds drawnBounds(const Object& root, const Object* frame = nullptr);

/// Says `willMove` of every renderer of `root` and under it, those not active included.
void willMove(const Object& root);

} // namespace kb
