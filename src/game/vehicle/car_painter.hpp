#pragma once

#include "game/vehicle/cars.hpp"

namespace kb {

enum class CarPaintMode { COLOR, DECAL, POLICE_DECAL };

/// What a car asks of the component on its object that keeps the player's paint and decals: the garage's
/// `CarCustomisation`.
class CarPainter : public Component {
public:
    virtual CarPaintMode paintMode() const = 0;
    virtual bool isDecalMaterial(const std::string& name) const = 0;
    virtual bool isPoliceDecalMaterial(const std::string& name) const = 0;
    /// A copy in which the body-colour materials carry the saved colour.
    virtual MaterialList applyBodyColor(const MaterialList& materials) const = 0;
    virtual TexturePtr reflectionMap(bool inGarage) const = 0;
};

} // namespace kb
