/*
 * Turns a key into words and puts them in the object's text, on starting and again at each change
 * of language. Waking must come first, as it may take the key from the caption before `Localise`
 * overwrites it.
 */
#include "kits/localisation/localised_text.hpp"

#include "engine/ui/text.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {

void LocalisedText::onAwake() {
    takeKeyFromTextIfEmpty();
    Localisation::changed.subscribe(this, [this](const std::string&, const std::string&) { Localise(); });
}

void LocalisedText::takeKeyFromTextIfEmpty() {
    if (const auto* text = object().get<ui::Text>(); text && Key.empty()) Key = text->caption().value;
}

void LocalisedText::Localise() {
    if (Key.empty()) return;
    PreLocaliseValue = Localisation::text(Key);
    OnPreLocalise.raise(*this);
    // Casing comes after the listeners, so words that they put into `PreLocaliseValue` are cased
    // too.
    PreLocaliseValue = ui::withCasing(PreLocaliseValue, Modifier);
    setValue(PreLocaliseValue);
}

void LocalisedText::setValue(std::string words) {
    if (auto* text = object().get<ui::Text>(); text && !words.empty()) text->setText(std::move(words));
}

} // namespace kb
