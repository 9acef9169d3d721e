#pragma once

#include "engine/core/json.hpp"

namespace kb {

/// Where the companion sits in one car, and where he gets in, in the car's own space.
struct CarGrumboldData {
    std::string CarName;
    int CarNo = 0;
    Vec3 parentPos;
    Vec3 parentEntryPos;
};

/// The companion's place in each car: the resource "PapaGrumboldData/GrumboldData".
struct PapaGrumboldData {
    static PapaGrumboldData read(const Json& entries);

    std::vector<CarGrumboldData> cargrumbolddata;

    /// Renumbers the car's entry and moves it to the end; an unknown car adds a nameless entry.
    void UpdateCarNo(const std::string& CarName, int no);
    /// By number.
    void Sort();
};

} // namespace kb
