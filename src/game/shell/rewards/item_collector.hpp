#pragma once

#include "engine/core/template.hpp"
#include "kits/tween/tween.hpp"

#include <deque>

namespace kb {

/// A flying icon's colour.
class ItemHandler : public Component {
public:
    void resetColor(Ref<ui::Image> image);
    void resetColor();
    Sequence Fade(float time);

private:
    Ref<ui::Image> img_;
};

/// Bursts coins or blueprints out of a reward and flies them into their counter, in real time. It
/// only animates: pay first, with `Currency::addQuietly`. `scenes::coinCollector()` makes one.
class ItemCollector : public Component {
public:
    /// One icon. If its name holds "Coin" it drives the coin counters, and otherwise the blueprint counters.
    Template itemPrefab;

    /// Between world positions. Collections may overlap; each runs its own callback, once, unless the
    /// widget is deactivated or destroyed first.
    void Collect(Vec3 startPosition, Vec3 endPosition, std::function<void()> completionCallback = {});
    /// Between the middles of two widgets.
    void Collect(const Object& from, const Object& to, std::function<void()> completionCallback = {});
    /// Between the last positions again.
    void Collect() { Collect(startPosition_, endPosition_); }

    ui::Canvas* GetRootCanvas() const;
    /// One of the `count` burst directions that has not been taken in this wave.
    int GetAnglesIndex(int count);

private:
    void onDisable() override;

    Routine collect(Vec3 from, Vec3 to, std::function<void()> done);
    Routine splash();
    void showBlast(Vec3 position);
    Object& takeItem();
    float launch(Object& item, Vec3 from, Vec3 to);
    void putBack(const Ref<Object>& item);
    float burstDistance() const;
    bool collectsCoins() const;

    Vec3 startPosition_;
    Vec3 endPosition_;
    std::deque<Ref<Object>> itemPool_;
    std::vector<Ref<Object>> activeItems_;
    Ref<Object> particleToPlay_;
    std::vector<int> anglesIndex_;
};

} // namespace kb
