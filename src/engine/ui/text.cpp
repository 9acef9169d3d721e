/*
 * Turns a caption and a style into drawn words through two lazy caches: the translated words and
 * the TextBlock shaped from them. Measuring, fitting and painting all go through block(), which
 * first calls text() so that a change of language drops both caches. A new caption or style drops
 * the block at once and may ask for a new layout.
 */
#include "engine/ui/text.hpp"

#include "engine/render/fingerprint.hpp"
#include "engine/ui/pen.hpp"
#include "engine/ui/text_block.hpp"

namespace kb::ui {

Text::Text(Caption caption, const TextStyle& style) : style_(style) { setCaption(std::move(caption)); }

Text::~Text() = default;

const std::string& Text::text() const {
    if (std::exchange(translatedAt_, translationVersion()) != translationVersion()) {
        words_ = caption_.words();
        block_.reset();
    }
    return words_;
}

std::string Text::shownText() const { return block().plainText(); }

void Text::setKey(std::string key, std::vector<std::string> arguments) {
    setCaption({std::move(key), std::move(arguments)});
}

void Text::setCaption(Caption caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    words_ = caption_.words();
    // Noting the version here keeps text() from fetching the same words again.
    translatedAt_ = translationVersion();
    wordsChanged();
}

TextStyle& Text::restyle() {
    // The block is dropped before the caller writes to the style. That works because it is rebuilt
    // on next use; a write after that would not reach it.
    wordsChanged();
    return style_;
}

void Text::wordsChanged() {
    block_.reset();
    const auto* element = object().get<Element>();
    // An element fixed along both axes keeps its size whatever the words, so no layout is needed.
    if (element && element->placement().isFixed(0) && element->placement().isFixed(1)) return;
    invalidateLayout(object());
}

TextBlock& Text::block() const {
    const std::string& words = text();
    if (!block_) block_ = std::make_unique<TextBlock>(words, style_);
    return *block_;
}

std::optional<std::uint64_t> Text::drawnFrom() const {
    Fingerprint print;
    const TextStyle& s = style_;
    // Public fields change without any call, so whatever paint reads must be added here, or the
    // value stays the same while the look differs.
    print.add(text(), translationVersion(), s.font, s.size, s.align, s.wraps, s.balanced, s.bestFit, s.lineSpacing,
              s.casing, s.markup);
    print.add(color, outlineWidth, outlineColor, shadowColor);
    return print.value();
}

Vec2 Text::measure(float width) const { return block().measure(width); }

bool Text::overflows() const {
    const Rect rect = object().require<Element>().rect();
    return !text().empty() && !block().setIn(rect).fits;
}

float Text::shownSize() const { return block().setIn(object().require<Element>().rect()).size; }

Vec2 Text::endOfText(const Rect& rect) const { return block().setIn(rect).end; }

void Text::paint(Pen& pen, const Rect& rect) {
    const TextBlock::Setting& setting = block().setIn(rect);
    // Alpha is applied once, through the pen, so shadow, outline and coloured spans fade together.
    // The letters' own ink is therefore made opaque: alpha 0.5 used twice would give 0.25.
    Pen faded = pen.tinted(kWhite.withAlpha(color.a));
    const auto paintLayer = [&](Vec2 offset, float outline, std::optional<Color> only) {
        for (const auto& [letter, origin] : setting.letters) {
            const Color ink = only.value_or(letter->color.value_or(color.withAlpha(1)));
            faded.glyph(letter->font, letter->glyph.index, origin + offset, setting.size * letter->scale, ink, outline);
        }
    };
    constexpr float kShadowDrop = 0.07f; // ems
    if (shadowColor.a > 0) paintLayer({0, -setting.size * kShadowDrop}, outlineWidth, shadowColor);
    if (outlineWidth > 0) paintLayer({}, outlineWidth, outlineColor);
    paintLayer({}, 0, std::nullopt);
}

} // namespace kb::ui
