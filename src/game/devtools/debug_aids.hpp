#pragma once

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"

#include <string>

namespace kb {

/// Tunes how strongly the steering arrows turn, for this run only.
class ArrowSensitivityDebug : public Component {
public:
    Ref<ui::Slider> SensitivitySlider;
    Ref<ui::Text> MultiplierValueDisplay;

    void UpdateSensitivity(float value);

private:
    void onStart() override;
};

/// Shows two texts as the game formats them: one with no arguments, one with the single argument 9.
class TransaltionFormatVerifier : public Component {
public:
    Ref<ui::Text> text;
    Ref<ui::Text> text2;
    std::string key;
    std::string key2;

private:
    void onStart() override;
};

/// Logs the ideal time that a best time and damage would give.
class Caltime : public Component {
public:
    int maxTimeInSeconds = 0;
    int timeRemaining = 0;
    int currentDamage = 0;
    int besttime = 0;

    static double idealTime(int maxTimeInSeconds, int besttime, int currentDamage);

private:
    void onStart() override;
};

/// A named switch of a developer's list.
struct PragmaData {
    std::string name;
    bool val = false;

    Color GetPragmaColor() const { return val ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1}; }
};

} // namespace kb
