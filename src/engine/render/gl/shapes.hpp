#pragma once

#include "engine/render/gl/resources.hpp"
#include "engine/render/gl/shaders.hpp"
#include "engine/render/view.hpp"

#include <span>

namespace kb::gl {

/// The geometry of a queue of items, ready to be drawn from one point of view.
class Shapes {
public:
    /// Given the viewport's size in pixels, it leaves out the triangles that can't show there. That pays only where
    /// the driver draws in software, and would be wrong for a multisampled target.
    Shapes(const DrawQueue& items, const Mat4& worldToClip, std::optional<IVec2> siftFor);

    /// False if drawing that item of the queue would change nothing.
    bool shows(const DrawItem& item) const;
    /// Draws its mesh with the current program, which is given its place and its main texture.
    void draw(const DrawItem& item, const Program& program, unsigned features) const;

private:
    struct Run {
        std::size_t first, count;
    };

    const Run& runOf(const DrawItem& item) const { return runs_[&item - items_.data()]; }

    const DrawQueue& items_;
    Mat4 worldToClip_;
    std::vector<Run> runs_; ///< of the sifted indices, by item; empty if nothing was sifted
};

} // namespace kb::gl
