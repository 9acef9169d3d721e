#pragma once

#include "engine/render/renderer.hpp"

namespace kb {

/// Shows simpler models as a camera gets further from its object, and nothing beyond the last.
class LodGroup : public Component {
public:
    struct Level {
        float upTo = kInfinity; ///< metres
        std::vector<Ref<Renderer>> renderers;
    };

    const std::vector<Level>& levels() const { return levels_; }
    /// Nearest first. A renderer may be in several levels that follow one another.
    void setLevels(std::vector<Level> levels);

private:
    std::vector<Level> levels_;
};

} // namespace kb
