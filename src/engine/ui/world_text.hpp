#pragma once

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/fwd.hpp"

#include <string>

namespace kb {

class Image;

/// One line of words standing in the world: painted on a rounded plate, on both faces of an upright board that
/// faces -z, and lit by nothing, so that it reads alike by day and by night. The letters shrink to fit the plate.
class WorldText : public Component {
public:
    /// The board's width and height, in metres.
    Vec2 size{2.4f, 0.7f};
    Color letters{1, 1, 1, 1};
    Color plate{0.07f, 0.09f, 0.12f, 0.82f};
    /// The rim round the plate; none when fully clear.
    Color rim{1, 1, 1, 0.9f};

    /// The words shown; the board is painted again only when they change.
    void setText(const std::string& words);
    const std::string& text() const { return text_; }

    /// The board's picture of the words: the plate, its rim and the letters, `pixelsHigh` tall.
    static Image paint(const std::string& words, Vec2 size, Color letters, Color plate, Color rim,
                       int pixelsHigh = kPixelsHigh);

    static constexpr int kPixelsHigh = 96;

protected:
    void onAwake() override;

private:
    void build();

    std::string text_;
    TexturePtr texture_;
};

} // namespace kb
