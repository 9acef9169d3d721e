#pragma once

#include "engine/ui/fwd.hpp"
#include "engine/ui/sprite.hpp"
#include "kits/localisation/localised_text.hpp"

// Each acts on the `ui::Text` of its own object.
namespace kb {

using ModifierType = ui::Casing;

/// A localised text whose lines run upwards in Arabic.
class LocaliseRichText : public LocalisedText {
public:
    void Localise() override;
};

/// Shows the words that the layout gave it in English, and its key's words in any other language.
class StyleLocaliseText : public LocalisedText {
public:
    std::string textFormat;

    void ApplyStyle(LocalisedText& text);

private:
    void onAwake() override;
};

/// Localises its object's `LocalisedText` again whenever it is enabled.
class OverRideUiLocalisation : public Component {
public:
    void onEnable() override;
};

/// Turns a level's localised name into the question that the end screen asks.
class LocalizationTextMerger : public Component {
public:
    enum class TextCategory { LEVELENDNAME, INSTRUCTION, LEVELNAME };
    TextCategory category = TextCategory::LEVELENDNAME;

    Routine ChangeValue();

private:
    void onStart() override { run(ChangeValue()); }
};

class ArabicLineSpacing : public Component {
public:
    void AlterLineSpacing();

private:
    void onAwake() override { AlterLineSpacing(); }
};

/// Has a size and a fit of its own for Arabic, and gives the layout's back afterwards.
class ArabicSizeFit : public Component {
public:
    int size = 0;
    bool bestfit = false;
    bool setScale = false;
    float scaleAmount = 1;

    void CacheSettings();
    void UpdateSettings(bool languageChanged);

private:
    void onAwake() override { CacheSettings(); }
    void onStart() override { UpdateSettings(false); }
    void onEnable() override;
    void onDisable() override;

    bool sBestFit_ = false;
    float sSize_ = 0;
    Vec3 sScale_{1};
};

/// Scales the font in Chinese, once however often it is enabled.
class JapaneseLineSpacing : public Component {
public:
    float fontSizeMultiplier = 1;

    void AlterLineSpacing();

private:
    void onEnable() override { AlterLineSpacing(); }

    bool scaled_ = false;
};

class TextSizeSetChineseJapanese : public Component {
public:
    bool bestfit = false;
    int size = 0;

private:
    void onEnable() override;
};

/// Cuts a long number short: "12345+".
class Truncate : public Component {
public:
    /// Does so in every frame.
    bool bypass = false;

    void SetNumber(const std::string& numberText, int limit);

private:
    void onEnable() override { textOrWarn(); }
    void onUpdate() override;
    ui::Text* textOrWarn() const;
};

class CharRemover : public Component {
public:
    char _char = ' ';
    Ref<ui::Text> textField;

private:
    void onStart() override;
};

/// A button with two faces.
class ActionButton : public Component {
public:
    ui::Sprite primaryAction, secondaryAction;
    Ref<ui::Text> primaryText, secondaryText;

    void SetPrimary(bool isPrimary);
};

} // namespace kb
