/*
 * Shapes a text once into letters measured in ems, then breaks and places them for any width or
 * size without shaping again. The constructor fills the letters; measure breaks them for a given
 * width at full size, while setIn looks for a size that fits a rectangle and has place turn the
 * lines into positions. Widths are divided by the font size on the way in and results multiplied
 * by it on the way out.
 */
#include "engine/ui/text_block.hpp"

#include "engine/ui/markup.hpp"

#include <cmath>

namespace kb::ui {
namespace {

using Kind = TextBlock::Letter::Kind;

constexpr float kLineHeight = 1.28f; // ems
constexpr float kSlack = 0.01f;      // ems; text that was measured to fit must not wrap through rounding
constexpr float kSmallestFit = 0.5f;
constexpr float kShrinkStep = 0.95f;

} // namespace

TextBlock::TextBlock(std::string_view words, const TextStyle& style) : style_(style) {
    const std::string cased = withCasing(words, style.casing);
    for (const Span& span : style.markup ? parseMarkup(cased, style.size) : std::vector{Span{cased}}) append(span);
}

// Cuts the span into words, single spaces and line breaks, so that breakLines can find its places:
// "go on" gives a word, a space and a word. Advances and offsets take the span's scale here, so
// later sums need not. Placed letters point into letters_, which must not grow once a setting
// exists.
void TextBlock::append(const Span& span) {
    plain_ += span.text;
    const Font font = span.bold ? Font::ExtraBold : style_.font;
    for (std::string_view rest = span.text; !rest.empty();) {
        const Kind kind = rest[0] == '\n' ? Kind::LineBreak : rest[0] == ' ' ? Kind::Space : Kind::Visible;
        const std::string_view word = rest.substr(0, kind == Kind::Visible ? rest.find_first_of(" \n") : 1);
        rest.remove_prefix(word.size());
        if (kind == Kind::LineBreak) {
            letters_.push_back({kind});
            continue;
        }
        for (const ShapedGlyph& glyph : shapeWord(font, word).glyphs)
            letters_.push_back({kind,
                                font,
                                {glyph.index, glyph.offset * span.scale, glyph.advance * span.scale},
                                span.scale,
                                span.color});
    }
}

TextBlock::Line TextBlock::lineOf(std::size_t begin, std::size_t end) const {
    // A blank line gets scale 1 and so keeps a normal height; otherwise the largest letter
    // decides.
    Line line{begin, end, 0, begin == end ? 1.0f : 0.0f};
    for (std::size_t i = begin; i < end; ++i) {
        line.width += letters_[i].glyph.advance;
        line.scale = std::max(line.scale, letters_[i].scale);
    }
    return line;
}

// Breaks greedily: when a visible letter passes the limit, the line ends at its last space, and
// that space belongs to neither line. Spaces never cause a break themselves, so they may hang over
// the edge. A word without a space before it on its line runs over, unless splitWords lets it
// break before the letter that is too much.
TextBlock::Lines TextBlock::breakLines(float widthInEms, bool splitWords) const {
    const float limit = style_.wraps ? widthInEms + kSlack : kInfinity;
    Lines lines;
    std::size_t begin = 0, lastSpace = 0;
    float width = 0;
    const auto breakAt = [&](std::size_t end, std::size_t next, std::size_t reached) {
        lines.push_back(lineOf(begin, end));
        begin = next;
        // The letters already read past the break now count towards the new line.
        width = lineOf(next, reached + 1).width;
    };
    for (std::size_t i = 0; i < letters_.size(); ++i) {
        width += letters_[i].glyph.advance;
        if (letters_[i].kind == Kind::LineBreak)
            breakAt(i, i + 1, i);
        else if (letters_[i].kind == Kind::Space)
            lastSpace = i;
        else if (width > limit && lastSpace > begin)
            breakAt(lastSpace, lastSpace + 1, i);
        else if (width > limit && splitWords && i > begin)
            breakAt(i, i, i);
    }
    // Added even when empty, so an empty text has one line and a final line break leaves a blank
    // one.
    lines.push_back(lineOf(begin, letters_.size()));
    return lines;
}

Vec2 TextBlock::extentOf(const Lines& lines) const {
    Vec2 extent;
    for (const Line& line : lines) {
        // The first line takes its full height whatever the spacing. Two lines of scale 1 at
        // spacing 0.5 are 1.28 + 0.64 = 1.92 ems high.
        const float spacing = &line == &lines.front() ? 1 : std::abs(style_.lineSpacing);
        extent = {std::max(extent.x, line.width), extent.y + line.scale * kLineHeight * spacing};
    }
    return extent;
}

bool TextBlock::fits(const Lines& lines, Vec2 roomInEms) const {
    // The blank above the first line and under the last may stick out.
    const Vec2 extent = extentOf(lines);
    return extent.x <= roomInEms.x + kSlack && extent.y <= roomInEms.y + (kLineHeight - 1);
}

Vec2 TextBlock::measure(float width) const {
    const float room = width / style_.size;
    Lines lines = breakLines(room, false);
    // An infinite room cannot be halved, so it is left alone.
    if (style_.balanced && lines.size() > 1 && std::isfinite(room)) {
        // The narrowest room that takes no more lines. Greedy breaking at the widest of those lines gives the same
        // lines again, so the block is set as it was measured.
        float fits = room, tooNarrow = 0;
        for (int step = 0; step < 12; ++step) {
            // If a room of 10 gives two lines but 5 gives three, 5 becomes too narrow and 7.5 is
            // tried next. `fits` always holds a width that works, so it is the one used
            // afterwards.
            const float middle = (fits + tooNarrow) / 2;
            (breakLines(middle, false).size() <= lines.size() ? fits : tooNarrow) = middle;
        }
        lines = breakLines(fits, false);
    }
    return extentOf(lines) * style_.size;
}

const TextBlock::Setting& TextBlock::setIn(const Rect& rect) {
    // Size 0 means that nothing is set yet. Style and letters stay as constructed, so the
    // rectangle alone decides whether the last setting still holds.
    if (setting_.size > 0 && setting_.rect == rect) return setting_;
    const float smallest = style_.bestFit ? style_.size * kSmallestFit : style_.size;
    float size = style_.size;
    // Each step takes off 5 per cent, 20 to 19 to 18.05, but stops at half size. Lines are broken
    // anew each time, since the same width holds more ems at a smaller size. Words stay whole
    // here, so a long one shrinks before the next step may split it.
    while (size > smallest && !fits(breakLines(rect.size().x / size, false), rect.size() / size))
        size = std::max(size * kShrinkStep, smallest);

    Lines lines = breakLines(rect.size().x / size, true);
    // Must come before place, which reads the rectangle and size from here and appends to the
    // emptied letters.
    setting_ = {rect, size, fits(lines, rect.size() / size)};
    place(std::move(lines));
    return setting_;
}

void TextBlock::place(Lines lines) {
    if (style_.lineSpacing < 0) std::ranges::reverse(lines);
    const float size = setting_.size;
    const Rect& rect = setting_.rect;
    // Starts at the top of the block, with y pointing up. With 60 units to spare, align.y 1 leaves
    // none above, 0.5 leaves 30 and 0 leaves all 60.
    float lineFoot = rect.max.y - (rect.size().y - extentOf(lines).y * size) * (1 - style_.align.y);
    for (const Line& line : lines) {
        const float spacing = &line == &lines.front() ? 1 : std::abs(style_.lineSpacing);
        lineFoot -= line.scale * kLineHeight * spacing * size;
        // Each line is aligned by its own width, and its baseline is set so that the capitals
        // stand in the middle of its height.
        Vec2 origin(rect.min.x + (rect.size().x - line.width * size) * style_.align.x,
                    lineFoot + line.scale * (kLineHeight - kCapHeight) / 2 * size);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Letter& letter = letters_[i];
            if (letter.kind == Kind::Visible)
                setting_.letters.push_back({&letter, origin + letter.glyph.offset * size});
            origin.x += letter.glyph.advance * size;
        }
        setting_.end = origin;
    }
}

} // namespace kb::ui
