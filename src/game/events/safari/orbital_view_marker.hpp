#pragma once

#include "engine/core/object.hpp"

namespace kb {

class Collider;

/// A spot of the park with a view all round: the first car that drives in on its way to a destination picked on the
/// minimap is shown the hint to look round the 360-degree view, once ever.
class OrbitalViewMarker final : public Component {
public:
    /// Hides the hint at once.
    void TurnOff360FtueAfterDelay();

private:
    void onTriggerEnter(Collider& other) override;
};

} // namespace kb
