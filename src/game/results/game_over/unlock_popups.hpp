#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/vehicle_types.hpp"
#include "game/shell/popups/popup.hpp"

#include <string>

namespace kb {

/// Congratulations on a car just bought in the car upsell popup: its picture, a car's or a bus's caption, and a
/// way on in it.
class VehicleUnlockPopup : public Popup {
public:
    Ref<ui::Image> vehicleIcon;
    Ref<Object> carText;
    Ref<Object> busText;

    std::string vehicleName;
    VehicleCategory vehicleCategory = VehicleCategory::BUS;
    int vehicleNumber = 0;
    int price = 0;

    void Init(const std::string& car, int paid);
    void Show() override;
    void Close() override;
    /// The next lesson, in the car.
    void Drive();

    /// A vehicle type counts as a bus when its name says so: "MINI_BUS" does, "SUV_TRUCK" does not.
    static bool isBusType(VehicleTypes type);

private:
    void report(const std::string& action, const std::string& button = {}) const;
};

/// An older new-car notice kept in a scene: later, or the garage.
class NewCarUnlocked : public Component {
public:
    static inline Ref<NewCarUnlocked> instance;
    Ref<Object> popup1;
    Ref<Object> popup2;

    void OK();
    void TryNow();

private:
    void onAwake() override;
    void onStart() override;
};

/// An older new-chapter notice kept in a scene: later, or the home screen.
class NewChapterUnlocked : public Component {
public:
    void Later();
    void ViewNow();
};

} // namespace kb
