#pragma once

#include "engine/ui/graphic.hpp"

namespace kb::ui {

/// A star's socket, and the gold star that lands in it.
class Star final : public Graphic {
public:
    bool earned() const { return earned_; }
    void setEarned(bool earned);
    /// Earns it with a flourish, after `delay` real seconds.
    void land(float delay = 0);

    void paint(Pen& pen, const Rect& rect) override;
    std::optional<std::uint64_t> drawnFrom() const override;

private:
    bool earned_ = false;
    std::optional<double> landsFrom_;
};

/// The stars under its object, as a score.
class StarRow final : public Component {
public:
    int earned() const;
    void setEarned(int count);
    /// Lands that many, one every `interval` real seconds.
    void land(int count, float interval = 0.35f);
};

} // namespace kb::ui
