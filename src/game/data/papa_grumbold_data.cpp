/*
 * Loads each car's companion places from JSON and lets cars be renumbered, which leaves the list
 * out of order until `Sort` is called.
 */
#include "game/data/papa_grumbold_data.hpp"

namespace kb {

PapaGrumboldData PapaGrumboldData::read(const Json& entries) {
    PapaGrumboldData data;
    for (const Json& entry : entries.items())
        data.cargrumbolddata.push_back({entry["CarName"].asText(), entry["CarNo"].asInt(), entry["parentPos"].asVec3(),
                                        entry["parentEntryPos"].asVec3()});
    return data;
}

void PapaGrumboldData::UpdateCarNo(const std::string& CarName, int no) {
    CarGrumboldData entry;
    const auto found = std::ranges::find(cargrumbolddata, CarName, &CarGrumboldData::CarName);
    if (found != cargrumbolddata.end()) {
        // Copied before the erase, which invalidates `found`.
        entry = *found;
        cargrumbolddata.erase(found);
    }
    entry.CarNo = no;
    cargrumbolddata.push_back(entry);
}

// Stable, so entries sharing a number keep their relative order.
void PapaGrumboldData::Sort() { std::ranges::stable_sort(cargrumbolddata, {}, &CarGrumboldData::CarNo); }

} // namespace kb
