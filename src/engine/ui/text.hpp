#pragma once

#include "engine/ui/caption.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/unicode.hpp"

namespace kb::ui {

class TextBlock;

struct TextStyle {
    Font font = Font::SemiBold;
    float size = theme::kBodySize;
    Vec2 align = Anchor::Centre;
    bool wraps = true;
    /// Wrapped lines are made as even as their number allows, so that no word stands alone on the last.
    bool balanced = false;
    /// Shrinks, down to half of `size`, rather than overflow its element.
    bool bestFit = true;
    /// A multiple of the usual distance between lines; below zero they run upwards.
    float lineSpacing = 1;
    Casing casing = Casing::None;
    /// Reads <b>, <color=#RRGGBB>, <color=yellow>, <size=30>, <size=80%> and <br>.
    bool markup = true;
};

/// Shaped words. Given a key, it follows the language by itself.
class Text final : public Graphic {
public:
    explicit Text(Caption caption = {}, const TextStyle& style = {});
    ~Text() override;

    float outlineWidth = 0;
    Color outlineColor = theme::kInk;
    /// A copy drawn just below; none while clear.
    Color shadowColor = kClear;

    /// The words in the current language, with their markup.
    const std::string& text() const;
    /// The words as the player reads them.
    std::string shownText() const;
    void setText(std::string words) { setCaption(plain(std::move(words))); }
    void setNumber(long long number) { setText(std::to_string(number)); }
    /// `arguments` replace {0}, {1} and so on.
    void setKey(std::string key, std::vector<std::string> arguments = {});
    const Caption& caption() const { return caption_; }
    void setCaption(Caption caption);

    const TextStyle& style() const { return style_; }
    /// The style, to be changed at once.
    TextStyle& restyle();
    void setFontSize(float size) { restyle().size = size; }

    /// The room that it needs at full size, wrapped at that width.
    Vec2 measure(float width = kInfinity) const;
    /// Whether it spills out of its element, best fit or not.
    bool overflows() const;
    /// The size that its words are set at in its element: less than the style's where best fit shrinks them.
    float shownSize() const;
    /// Where the next letter would stand on its baseline.
    Vec2 endOfText(const Rect& rect) const;

    void paint(Pen& pen, const Rect& rect) override;
    std::optional<std::uint64_t> drawnFrom() const override;

private:
    void wordsChanged();
    TextBlock& block() const;

    Caption caption_;
    TextStyle style_;
    mutable std::string words_;
    mutable int translatedAt_ = 0;
    mutable std::unique_ptr<TextBlock> block_;
};

} // namespace kb::ui
