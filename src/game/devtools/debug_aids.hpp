#pragma once

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/car_properties.hpp"

#include <string>
#include <vector>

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

/// A developer's list of named switches, kept as data.
struct Pragmas {
    std::vector<PragmaData> pData;
};

/// A place to hang a breakpoint when an object is enabled.
class OnEnableDebug : public Component {
private:
    void onEnable() override {}
};

/// A developer's object that takes itself out of the scene as soon as it is made.
class ClearAll : public Component {
private:
    void onAwake() override;
};

/// Looks for each catalogue car among the cars that ship with the game and those that come in packs, by name in any
/// case. It keeps the count for a debugger to read.
class AssetBundleVerifier : public Component {
public:
    CarList allCarData;
    std::vector<std::string> clientCars;
    std::vector<std::string> assetBundleCars;

    int matches() const { return matches_; }

private:
    void onStart() override;
    int matches_ = 0;
};

class CarCustomisation;

/// Looks up each vehicle's customisation, so that a debugger can look at what it holds.
class CarCustomizationVerifier : public Component {
public:
    std::vector<Ref<Object>> allVehicles;

    const std::vector<Ref<CarCustomisation>>& found() const { return found_; }

private:
    void onStart() override;
    std::vector<Ref<CarCustomisation>> found_;
};

} // namespace kb
