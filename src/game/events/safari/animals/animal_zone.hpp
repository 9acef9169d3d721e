#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

#include <vector>

namespace kb {

/// A trigger over a herd's habitat: the herd is on only while the player's vehicle is inside, and then without the
/// animals that the running safari mission hides.
class AnimalZone : public Component {
public:
    /// Holds the herd.
    Ref<Object> animalGroup;
    /// Only the player's vehicle switches the herd; else any collider on a layer of `triggerLayer`.
    bool enabledOnlyByPlayerVehicle = true;
    LayerMask triggerLayer = 0;
    /// The group's animals in its order, found as the zone wakes.
    std::vector<Ref<Object>> animals;

    void SetEnabled(bool enable);

private:
    void onAwake() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    /// What switches the herd: the vehicle that the collider belongs to, or the collider's own object.
    Object* switcherOf(const Collider& other) const;
};

} // namespace kb
