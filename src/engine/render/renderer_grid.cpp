/*
 * Sorts enabled renderers into groups by the cell of the ground they stand in, and keeps those
 * that move or can't be relied on to stand still in a loose list. Enabling and changes only put a
 * renderer on a queue, or note the frame; `settle` then works the queue off, groups loose ones
 * that have stood still long enough and drops empty groups. Each renderer carries its own place as
 * indices into these lists, so whatever shifts an entry must also correct the place of the
 * renderer it belongs to.
 */
#include "engine/render/renderer_grid.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kb {
namespace {

using State = detail::GridPlace::State;

/// Of the loose renderers that may stand still, those looked at in each frame, in turn.
constexpr std::size_t kLooseCheckedEachFrame = 32;

// A group's sums rule out but don't confirm: a member seen from 50 to 80 widens a range of 0 to 20
// to 0 to 80, though at 30 neither is drawn.
void include(RendererGrid::Group& group, const RendererGrid::Member& member) {
    if (member.box.empty()) return;
    group.box.include(member.box);
    group.origins.include(Bounds{member.origin, member.origin});
    group.layers |= layerBit(member.layer);
    group.range = {std::min(group.range.nearest, member.range.nearest),
                   std::max(group.range.farthest, member.range.farthest)};
}

} // namespace

/// Its bounds follow what it tells of, and its range is measured from an object that it moves with, whose moves it
/// hears of.
bool RendererGrid::mayStandStill(const Renderer& renderer) {
    return renderer.boundsFollowTransform() &&
           (!renderer.rangeOrigin() || renderer.object().isUnder(*renderer.rangeOrigin()));
}

RendererGrid& RendererGrid::instance() {
    static RendererGrid grid;
    return grid;
}

void RendererGrid::enable(Renderer& renderer) {
    // Its bounds are read when the queue is settled, not now, so what is set up between enabling
    // and settling still counts.
    renderer.place_.state = State::Pending;
    queue(renderer);
}

void RendererGrid::disable(Renderer& renderer) {
    detail::GridPlace& place = renderer.place_;
    if (place.state == State::Placed) removeFromGroup(renderer);
    if (place.state == State::Loose) removeLoose(renderer);
    if (place.queued >= 0) {
        // The last in the queue fills the gap: of A, B, C, disabling A leaves C, B, with C told
        // that it is at 0. If the renderer is itself the last, it is given its own index again, so
        // `queued` may be cleared only after this.
        Renderer* last = queue_.back();
        queue_[static_cast<std::size_t>(place.queued)] = last;
        last->place_.queued = place.queued;
        queue_.pop_back();
        place.queued = -1;
    }
    place.state = State::Off;
}

void RendererGrid::change(Renderer& renderer) {
    detail::GridPlace& place = renderer.place_;
    if (place.state == State::Off) return;
    place.changedIn = Time::frameCount();
    // Until the queue is settled its group still has the old box. A loose one needs no queueing,
    // as the new frame number alone starts its wait over, and a pending one is queued already.
    if (place.state == State::Placed) queue(renderer);
}

void RendererGrid::move(Renderer& renderer) {
    // Moves while pending or loose don't count, so one that is put in its place just after it was
    // enabled is not taken for one that moves about.
    if (renderer.place_.state == State::Placed) renderer.place_.movedFromAGroup = true;
    change(renderer);
}

void RendererGrid::willMove(Renderer& renderer) {
    if (std::exchange(renderer.place_.movedFromAGroup, true)) return;
    // Its group took it as one that stays: it is grouped again as one that may move.
    if (renderer.place_.state == State::Placed) change(renderer);
}

void RendererGrid::queue(Renderer& renderer) {
    if (renderer.place_.queued >= 0) return;
    renderer.place_.queued = static_cast<std::int32_t>(queue_.size());
    queue_.push_back(&renderer);
}

void RendererGrid::settle() {
    for (Renderer* renderer : queue_) {
        detail::GridPlace& place = renderer->place_;
        place.queued = -1;
        // A changed renderer goes to the loose ones rather than straight to another group, so one
        // that moves in every frame is taken out of a group once and not each time.
        if (place.state == State::Placed) {
            removeFromGroup(*renderer);
            addLoose(*renderer);
        } else if (place.state == State::Pending) {
            if (mayStandStill(*renderer))
                addToGroup(*renderer);
            else
                addLoose(*renderer);
        }
    }
    queue_.clear();
    groupTheStill();
    compact();
}

void RendererGrid::groupTheStill() {
    const std::int64_t frame = Time::frameCount();
    // The work of a frame is bounded: with 320 loose renderers a round takes ten frames, so one
    // may wait that much longer than `kStillFrames`. With fewer than 32, some are looked at more
    // than once, which changes nothing.
    for (std::size_t checked = 0; checked < kLooseCheckedEachFrame && !loose_.empty(); ++checked) {
        if (nextLoose_ >= loose_.size()) nextLoose_ = 0;
        Renderer& renderer = *loose_[nextLoose_];
        const detail::GridPlace& place = renderer.place_;
        if (frame - place.changedIn >= kStillFrames && mayStandStill(renderer)) {
            removeLoose(renderer); // the last takes its index, to be looked at next
            addToGroup(renderer);
        } else {
            ++nextLoose_;
        }
    }
}

void RendererGrid::addToGroup(Renderer& renderer) {
    // The member is a snapshot: a later change of bounds, layer or range reaches the group only if
    // the renderer reports it, which has it taken out and added anew.
    Member member{.renderer = &renderer,
                  .box = renderer.bounds(),
                  .origin = {},
                  .layer = renderer.object().layer(),
                  .range = renderer.visibleRange(),
                  .order = renderer.listedOrder(),
                  .placing = ++placings_,
                  .mayMoveAgain = renderer.place_.movedFromAGroup};
    // Nothing to draw: kept apart from what has, for its middle is nowhere.
    constexpr int kNowhere = std::numeric_limits<int>::min();
    Key key{kNowhere, kNowhere};
    if (!member.box.empty()) {
        member.origin = renderer.rangeOrigin() ? renderer.rangeOrigin()->position() : member.box.centre();
        const Vec3 middle = member.box.centre() / kCellSize;
        // Rounded down rather than towards zero, so that a middle at -0.5 cells falls in cell -1
        // and not in cell 0 with those at 0.5. Height plays no part.
        key = {floorToInt(middle.x), floorToInt(middle.z)};
    }
    // The index offered is the one that a new group gets, so the group must be appended before
    // anything else touches the list.
    const auto [found, isNew] = byKey_.try_emplace(key, static_cast<std::uint32_t>(groups_.size()));
    if (isNew) groups_.emplace_back();
    Group& group = groups_[found->second];
    // A group that was emptied keeps its key and is filled again here; a new one was never counted
    // among the empty.
    if (group.members.empty() && !isNew) --emptyGroups_;
    include(group, member);
    renderer.place_.state = State::Placed;
    renderer.place_.group = found->second;
    renderer.place_.index = static_cast<std::uint32_t>(group.members.size());
    group.members.push_back(member);
}

void RendererGrid::removeFromGroup(Renderer& renderer) {
    Group& group = groups_.at(renderer.place_.group);
    std::vector<Member>& members = group.members;
    const std::uint32_t index = renderer.place_.index;
    if (index >= members.size() || members[index].renderer != &renderer)
        throw std::logic_error("a renderer is not where its group was said to keep it");
    members[index] = members.back();
    members[index].renderer->place_.index = index;
    members.pop_back();
    renderer.place_.state = State::Off;
    // What is left may take up less room.
    group = {.members = std::move(members)};
    // Sums can't be taken back, so they are built again from the members left.
    for (const Member& member : group.members) include(group, member);
    if (group.members.empty()) ++emptyGroups_;
}

void RendererGrid::addLoose(Renderer& renderer) {
    renderer.place_.state = State::Loose;
    renderer.place_.index = static_cast<std::uint32_t>(loose_.size());
    loose_.push_back(&renderer);
}

void RendererGrid::removeLoose(Renderer& renderer) {
    const std::uint32_t index = renderer.place_.index;
    loose_[index] = loose_.back();
    loose_[index]->place_.index = index;
    loose_.pop_back();
    renderer.place_.state = State::Off;
}

/// A drive leaves behind the groups of the maps it has left: once most are empty, they go.
void RendererGrid::compact() {
    constexpr std::size_t kFewest = 64;
    constexpr std::uint32_t kGone = std::numeric_limits<std::uint32_t>::max();
    // With 64 empty of 100 groups they go, as 128 is no less than 100; with 80 empty of 200 they
    // stay, as 160 is less.
    if (emptyGroups_ < kFewest || emptyGroups_ * 2 < groups_.size()) return;
    std::vector<std::uint32_t> renumbered(groups_.size(), kGone);
    std::vector<Group> kept;
    kept.reserve(groups_.size() - emptyGroups_);
    for (std::size_t at = 0; at < groups_.size(); ++at) {
        if (groups_[at].members.empty()) continue;
        renumbered[at] = static_cast<std::uint32_t>(kept.size());
        // Members move with their group as a whole, so their index in it stays right and only the
        // group's number changes.
        for (const Member& member : groups_[at].members) member.renderer->place_.group = renumbered[at];
        kept.push_back(std::move(groups_[at]));
    }
    std::map<Key, std::uint32_t> byKey;
    // A key left pointing to a dropped group would lead `addToGroup` to a wrong group or past the
    // end.
    for (const auto& [key, at] : byKey_)
        if (renumbered[at] != kGone) byKey.emplace(key, renumbered[at]);
    groups_ = std::move(kept);
    byKey_ = std::move(byKey);
    emptyGroups_ = 0;
}

} // namespace kb
