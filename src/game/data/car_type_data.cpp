#include "game/data/car_type_data.hpp"

#include "engine/core/resources.hpp"

namespace kb {

CarTypeData CarTypeData::of(VehicleTypes type) {
    const auto profile = Resources::find<CarTypeData>("CarTypeData/" + nameOf(type));
    return profile ? *profile : CarTypeData{};
}

CarTypeData CarTypeData::read(const Json& profile) {
    profile.allowOnly({"distance", "height", "pitchAngle", "characterdistance", "charactercamheight"});
    return {._pitchAngle = profile["pitchAngle"].asFloat(),
            ._height = profile["height"].asFloat(),
            ._distance = profile["distance"].asFloat(),
            ._charactercamheight = profile["charactercamheight"].asFloat(),
            ._characterdistance = profile["characterdistance"].asFloat()};
}

void CarTypeData::Init() {
    *this = {
        ._distance = _distance, ._characteryawangle = _characteryawangle, ._characterdistance = _characterdistance};
}

} // namespace kb
