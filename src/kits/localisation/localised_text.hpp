#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/unicode.hpp"

namespace kb {

/// Shows a key in its object's text, and lets listeners change the words first. A text that needs
/// no such step is simply given its key: see `ui::Text::setKey`.
class LocalisedText : public Component {
public:
    /// If empty on waking, what the text says is taken as the key.
    std::string Key;
    ui::Casing Modifier = ui::Casing::None;
    /// Raised between looking the words up and showing them.
    Event<LocalisedText&> OnPreLocalise;
    std::string PreLocaliseValue;

    virtual void Localise();
    /// Empty words leave the text as it is.
    void setValue(std::string words);
    void takeKeyFromTextIfEmpty();

protected:
    void onAwake() override;
    void onStart() override { Localise(); }
};

} // namespace kb
