#pragma once

#include "engine/ui/text.hpp"

namespace kb::ui {

struct Span;

/// A text, shaped once, that can be broken into lines at any size. Lines run left to right.
class TextBlock {
public:
    struct Letter {
        enum class Kind { Visible, Space, LineBreak };
        Kind kind = Kind::Visible;
        Font font = Font::SemiBold;
        ShapedGlyph glyph; ///< in ems of the block
        float scale = 1;
        std::optional<Color> color;
    };
    /// A letter on its baseline, in the units of the rectangle that it was set in.
    struct Placed {
        const Letter* letter;
        Vec2 origin;
    };
    struct Setting {
        Rect rect;
        float size = 0;
        bool fits = true;
        std::vector<Placed> letters;
        Vec2 end;
    };

    TextBlock(std::string_view words, const TextStyle& style);

    const std::string& plainText() const { return plain_; }
    Vec2 measure(float width) const;
    /// The last setting is remembered.
    const Setting& setIn(const Rect& rect);

private:
    struct Line {
        std::size_t begin = 0, end = 0;
        float width = 0;
        float scale = 1;
    };
    using Lines = std::vector<Line>;

    void append(const Span& span);
    Line lineOf(std::size_t begin, std::size_t end) const;
    Lines breakLines(float widthInEms, bool splitWords) const;
    Vec2 extentOf(const Lines& lines) const;
    bool fits(const Lines& lines, Vec2 roomInEms) const;
    void place(Lines lines);

    TextStyle style_;
    std::string plain_;
    std::vector<Letter> letters_;
    Setting setting_;
};

} // namespace kb::ui
