/*
 * Adapts texts to the current language, mainly by changing the style of the `ui::Text` beside each
 * component. The Arabic components turn the line spacing negative, the Chinese and Japanese ones
 * change size and fit, and others alter the words before or after the localised text is set. The
 * language is read afresh at each call, but most components act only when they wake, start or are
 * enabled; `ArabicSizeFit` also listens for a change of language.
 */
#include "game/shell/text/localised_texts.hpp"

#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {
namespace {

bool isArabic() { return Localisation::language() == "Arabic"; }
bool isChinese() {
    return Localisation::language() == "ChineseSimplified" || Localisation::language() == "ChineseTraditional";
}
// A negative spacing stacks the lines upwards, which reverses their order on the screen.
float lineDirection() { return isArabic() ? -1 : 1; }

ui::TextStyle& styleOf(const Component& component) { return component.object().require<ui::Text>().restyle(); }

void setFit(ui::TextStyle& style, bool bestFit, float size) {
    style.bestFit = bestFit;
    style.size = size;
}

} // namespace

void LocaliseRichText::Localise() {
    if (Key.empty()) return;
    float& spacing = styleOf(*this).lineSpacing;
    // Taking the absolute value first keeps the sign right however often this runs: 1.2 becomes
    // -1.2 in Arabic, stays so on a second call, and returns to 1.2 in another language.
    spacing = std::abs(spacing) * lineDirection();
    LocalisedText::Localise();
}

void StyleLocaliseText::onAwake() {
    // The layout's words are read, and the listener is added, before the base class wakes, so both
    // are ready if it localises there.
    textFormat = object().require<ui::Text>().text();
    OnPreLocalise.subscribe(this, &StyleLocaliseText::ApplyStyle);
    LocalisedText::onAwake();
}

void StyleLocaliseText::ApplyStyle(LocalisedText& text) {
    if (Localisation::language() == Localisation::kEnglish) text.PreLocaliseValue = textFormat;
}

void OverRideUiLocalisation::onEnable() {
    auto* localised = object().get<LocalisedText>();
    if (!localised) return;
    localised->takeKeyFromTextIfEmpty();
    localised->Localise();
}

Routine LocalizationTextMerger::ChangeValue() {
    // By then the localised text has had its first frame.
    co_await seconds(0.001);
    // Builds on `PreLocaliseValue`, not on the text shown, so a name such as Bridge gives
    // 'Bridge'? with one pair of quotes even if this runs again. Other categories keep their text.
    if (auto* localised = object().get<LocalisedText>(); localised && category == TextCategory::LEVELENDNAME)
        localised->setValue(fmt::format("'{}'?", localised->PreLocaliseValue));
}

void ArabicLineSpacing::AlterLineSpacing() {
    if (object().get<ui::Text>()) styleOf(*this).lineSpacing = lineDirection();
}

// Must run before `UpdateSettings` first changes the style, or the Arabic values would be kept as
// the layout's.
void ArabicSizeFit::CacheSettings() {
    sBestFit_ = styleOf(*this).bestFit;
    sSize_ = styleOf(*this).size;
    sScale_ = object().localScale();
}

void ArabicSizeFit::onEnable() {
    Localisation::changed.subscribe(this, [this](const std::string&, const std::string&) { UpdateSettings(true); });
}

void ArabicSizeFit::onDisable() { Localisation::changed.unsubscribe(this); }

// At the start, with false, a language other than Arabic leaves the layout untouched. After a
// change of language it also has to undo the Arabic settings, so it goes on and puts the cached
// ones back.
void ArabicSizeFit::UpdateSettings(bool languageChanged) {
    if (!isArabic() && !languageChanged) return;
    ui::TextStyle& style = styleOf(*this);
    setFit(style, isArabic() ? bestfit : sBestFit_, isArabic() ? static_cast<float>(size) : sSize_);
    // The spacing is not cached: it becomes exactly 1 or -1, whatever the layout had.
    style.lineSpacing = lineDirection();
    if (setScale) object().setLocalScale(isArabic() ? Vec3(scaleAmount) : sScale_);
}

void JapaneseLineSpacing::AlterLineSpacing() {
    // The flag is set only when the language is Chinese, since the first test ends the condition
    // early. Enabling in another language therefore does not use up the one scaling.
    if (!isChinese() || std::exchange(scaled_, true)) return;
    ui::TextStyle& style = styleOf(*this);
    setFit(style, false, static_cast<float>(roundToInt(style.size * fontSizeMultiplier)));
}

void TextSizeSetChineseJapanese::onEnable() {
    if (isChinese() || Localisation::language() == "Japanese")
        setFit(styleOf(*this), bestfit, static_cast<float>(size));
}

ui::Text* Truncate::textOrWarn() const {
    auto* text = object().get<ui::Text>();
    if (!text) Log::warn("Text component is not assigned.");
    return text;
}

// The limit counts letters, not bytes, hence the decoding. With a limit of 5, "1234567" becomes
// "12345+", while "12345" is shown as it is.
void Truncate::SetNumber(const std::string& numberText, int limit) {
    const auto length = static_cast<std::size_t>(limit);
    const std::u32string letters = ui::decodeUtf8(numberText);
    if (ui::Text* text = textOrWarn())
        text->setText(letters.size() > length ? ui::encodeUtf8(letters.substr(0, length)) + '+' : numberText);
}

void Truncate::onUpdate() {
    constexpr int kLimit = 5;
    // Repeating this is stable: "12345+" has six letters, so it is cut to five and gets its plus
    // sign back.
    if (const auto* text = object().get<ui::Text>(); text && bypass) SetNumber(text->text(), kLimit);
}

void CharRemover::onStart() {
    if (textField) textField->setText(replaceAll(textField->text(), std::string(1, _char), ""));
}

void ActionButton::SetPrimary(bool isPrimary) {
    object().require<ui::Image>().sprite = isPrimary ? primaryAction : secondaryAction;
    primaryText->object().setActive(isPrimary);
    secondaryText->object().setActive(!isPrimary);
}

} // namespace kb
