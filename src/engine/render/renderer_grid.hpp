#pragma once

#include "engine/render/renderer.hpp"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace kb {

/// The enabled renderers, of two sorts. Those that stand still are gathered in groups by the square of ground under
/// their middle, so that a camera can turn a whole group away at once, by its bounds, layers and visible ranges, and
/// read what it needs of each of the rest from one place. The others, such as what moves or can't tell when its
/// bounds change, are looked at one by one. A renderer that moves leaves its group until it has stood still a while.
class RendererGrid {
public:
    /// Metres along a side of the squares.
    static constexpr float kCellSize = 64;
    /// Frames that a renderer that moved must stand still for before it is grouped again.
    static constexpr std::int64_t kStillFrames = 30;

    struct Member {
        Renderer* renderer;
        Bounds box;
        Vec3 origin; ///< what its visible range is measured from
        int layer;
        DistanceRange range;
        std::uint64_t order;
        std::uint64_t placing; ///< tells this time that it was grouped from any other, of any renderer
        /// It has moved since it was first grouped, as a person who stops and walks on or a car held at a light:
        /// one that may move again casts its shadow with what moves, so that the kept shadow of what stands still
        /// is not drawn anew as it comes and goes.
        bool mayMoveAgain;
    };
    struct Group {
        Bounds box;     ///< of its members
        Bounds origins; ///< of its members
        LayerMask layers = 0;
        DistanceRange range{kInfinity, 0}; ///< from the nearest of its members' ranges to the farthest
        std::vector<Member> members;
    };

    static RendererGrid& instance();

    void enable(Renderer& renderer);
    void disable(Renderer& renderer);
    /// It moved, or its layer, visible range or bounds changed. Its group keeps it until the next `settle`.
    void change(Renderer& renderer);
    /// It moved: a change, and one that it may make again.
    void move(Renderer& renderer);
    /// It will move in time: grouped, it is one that may move again.
    void willMove(Renderer& renderer);

    /// Groups what has been enabled since the last call and takes out what has changed.
    void settle();

    const std::vector<Group>& groups() const { return groups_; }
    const std::vector<Renderer*>& loose() const { return loose_; }

private:
    using Key = std::pair<int, int>; // the square

    static bool mayStandStill(const Renderer& renderer);
    void queue(Renderer& renderer);
    void addToGroup(Renderer& renderer);
    void removeFromGroup(Renderer& renderer);
    void addLoose(Renderer& renderer);
    void removeLoose(Renderer& renderer);
    void groupTheStill();
    void compact();

    std::vector<Group> groups_;
    std::map<Key, std::uint32_t> byKey_;
    std::size_t emptyGroups_ = 0;
    std::vector<Renderer*> loose_;
    std::vector<Renderer*> queue_;
    std::size_t nextLoose_ = 0;
    std::uint64_t placings_ = 0;
};

} // namespace kb
