/*
 * Supplies the camera settings of a vehicle type from its resource profile, with the struct's
 * defaults wherever the profile or one of its values is absent.
 */
#include "game/data/car_type_data.hpp"

#include "engine/core/resources.hpp"

namespace kb {

CarTypeData CarTypeData::of(VehicleTypes type) {
    // The profile is copied, so a caller's changes, `Init` among them, don't reach the loaded
    // resource.
    const auto profile = Resources::find<CarTypeData>("CarTypeData/" + nameOf(type));
    return profile ? *profile : CarTypeData{};
}

CarTypeData CarTypeData::read(const Json& profile) {
    profile.allowOnly(
        {"distance", "height", "pitchAngle", "characterdistance", "charactercamheight", "garageTarget", "garageFOV"});
    const CarTypeData defaults;
    return {._pitchAngle = profile["pitchAngle"].asFloat(defaults._pitchAngle),
            ._height = profile["height"].asFloat(defaults._height),
            ._distance = profile["distance"].asFloat(defaults._distance),
            ._charactercamheight = profile["charactercamheight"].asFloat(defaults._charactercamheight),
            ._characterdistance = profile["characterdistance"].asFloat(defaults._characterdistance),
            ._camTargetPositon = profile["garageTarget"].asVec3(defaults._camTargetPositon),
            ._garageFOV = profile["garageFOV"].asFloat(defaults._garageFOV)};
}

// Resets every field but the three named here; the new value is built from the old fields before
// it is assigned.
void CarTypeData::Init() {
    *this = {
        ._distance = _distance, ._characteryawangle = _characteryawangle, ._characterdistance = _characterdistance};
}

} // namespace kb
