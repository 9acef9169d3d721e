#pragma once

#include "engine/core/color.hpp"
#include "engine/render/renderer.hpp"

#include <deque>

namespace kb {

/// A ribbon through points in the world. Its texture's u runs along it.
class LineRenderer : public Renderer {
public:
    std::vector<Vec3> points;
    MaterialPtr material; ///< none gives plain, see-through colour
    float width = 0.2f;
    Color startColor;
    Color endColor;
    bool flat = false;       ///< lies level, as on a road, and doesn't turn to face the camera
    float textureLength = 0; ///< metres for each repeat of the texture; 0 stretches it over the whole

    Bounds bounds() const override;
    void submit(const View& view, DrawQueue& queue) override;

protected:
    /// Whether there is ribbon between this point and the one before.
    virtual bool joinsPrevious(std::size_t /*index*/) const { return true; }

private:
    /// What the last ribbon was made from, and the ribbon: while that stays the same it is sent again as it was, so
    /// that a picture drawn from it, as a map's, can be told to be the same and kept.
    struct Made {
        std::vector<Vec3> points;
        std::vector<bool> joins;
        float width = 0;
        Color startColor, endColor;
        bool flat = false;
        float textureLength = 0;
        Vec3 eye{};
        bool operator==(const Made&) const = default;
    };
    Made made_;
    MeshPtr ribbon_;
};

/// A ribbon that its object leaves behind: skid marks, streaks. `startColor` is at the oldest end.
class TrailRenderer : public LineRenderer {
public:
    bool emitting = true;
    float lifetime = 3;   ///< seconds
    float spacing = 0.4f; ///< metres between points

    void clear();

private:
    struct Mark {
        double time;
        bool joined;
    };

    void onLateUpdate() override;
    bool joinsPrevious(std::size_t index) const override { return index >= marks_.size() || marks_[index].joined; }

    std::deque<Mark> marks_; ///< one for each point
    bool wasEmitting_ = false;
};

} // namespace kb
