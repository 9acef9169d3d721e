#pragma once

#include "engine/core/color.hpp"
#include "engine/core/event.hpp"
#include "engine/ui/fwd.hpp"
#include "engine/ui/pointer.hpp"
#include "game/data/car_properties.hpp"

namespace kb {

class Cars;
class PriceBadge;

/// A spectrum to paint the car, or light its underglow, with any of its colours: the picture on this object, and a
/// handle that the player drags along it. The colour under the handle goes on the car, and where the handle stands
/// is saved for each car. It works only on the garage's car.
class ColorPicker : public Component, public ui::PointerHandler {
public:
    bool forNeon = false;
    /// The handle: a child, moved only sideways.
    Ref<Object> pickerObj;
    /// Where the handle goes while nothing is saved: its local position.
    Vec2 defaultPosition{0};
    Color pickedColor;
    /// The last point picked, local to the picture, from its middle.
    Vec2 pos{0};

    void OnEnter() { isDraggable_ = true; }
    void OnExit() { isDraggable_ = false; }
    void OnClick(Vec2 screenPoint);
    /// Picks again where the handle stands; after a spectrum is bought.
    void SetCurrentPostionColor();
    /// The palette's middle, for a car that has never been painted from it.
    void setColorOnUnlocked();
    /// Back to the saved place and the saved colour.
    void SetDefaultColor();
    void ChangedTheColorIfPossible();

    /// "<car>_Color" or "<car>_Neon".
    std::string positionKey() const;

    bool takesDrag(Vec2) const override { return true; }
    void onPointerEnter(const ui::Pointer&) override { OnEnter(); }
    /// A finger that slides off the end while it drags still holds the handle, which stops at the end.
    void onPointerExit(const ui::Pointer&) override {
        if (!held_) OnExit();
    }
    void onPointerDown(const ui::Pointer& pointer) override;
    void onPointerUp(const ui::Pointer&) override { held_ = false; }
    void onDrag(const ui::Pointer& pointer) override { OnClick(pointer.position); }

private:
    void onEnable() override;
    /// The garage's car, if it shows one.
    Cars* shownCar();
    Vec2 halfSize() const;
    /// Picks the pixel under the handle, and saves what was picked.
    void pickAtHandle();
    void placeHandle(float x);

    Ref<Cars> cars_;
    bool isDraggable_ = false;
    bool held_ = false;
};

/// Beside a spectrum: its price while it is locked, and reports of its panel opening and closing.
class SpectrumSlider : public Component {
public:
    /// `NEONS` or `COLORS`.
    CustomiseOptions type = CustomiseOptions::COLORS;
    Ref<PriceBadge> badge;
    /// Shown while the spectrum is locked on an owned car.
    Ref<Object> priceOptionsInfoPanelsSpectrum;
    _DynamicCarProperties currentCar;

    /// Every slider that is up redraws its badge, after a spectrum is bought.
    static inline Event<> updateUIForPurcahse;
    static void CallUpdateUIForPurcahse() { updateUIForPurcahse.raise(); }

    void UpdateUi();

private:
    void onEnable() override;
    void onDisable() override;
    void report(const std::string& action) const;
};

/// The offer of a spectrum: its price in coins and in videos, over a car or a bus.
class SpectrumPopup : public Component {
public:
    bool forNeon = false;
    Ref<Object> popup;
    Ref<PriceBadge> price;
    /// Between the two prices, when both are offered.
    Ref<Object> ORText;
    Ref<Object> CarBG, BusBG;
    _DynamicCarProperties currCar;

    bool isOpen() const;
    void OpenPopup();
    void Close();
    void updateTexts();
    void updatePopup();

private:
    void report(const std::string& action) const;
};

} // namespace kb
