#pragma once

#include "engine/core/object.hpp"

namespace kb {

class CarCameras;

/// In a level with several cars: hands the controls and the camera to the next as each is parked.
class TimeTrail : public Component {
public:
    static constexpr int kHealth = 4;

    /// Starts before the level manager, which then finds a car and its health ready.
    TimeTrail() { executionOrder = -1; }

    /// In the order that they are parked.
    std::vector<Ref<Object>> cars;
    /// The one being driven.
    int carCounter = 0;
    /// Seconds from a hand-over until a frozen follow camera moves again.
    float time = 5;

    void carchanging(int i);
    Routine startupdatingin();

private:
    void onStart() override;
    void onUpdate() override;
    void takeOver(Object& car);
    void standBy(Object& car);
    void aimCamera(Object& car);

    Ref<CarCameras> cam;
};

} // namespace kb
