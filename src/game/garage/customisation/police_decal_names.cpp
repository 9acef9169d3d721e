/*
 * Turns a police decal's number into its localised name through the `PoliceDecalCountry` of that
 * value; a number outside the enumeration gives an empty string.
 */
#include "game/garage/customisation/police_decal_names.hpp"

#include "game/garage/customisation/car_customisation.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {

std::string policeDecalName(int number) {
    if (number < 0 || number >= std::ssize(membersOf<PoliceDecalCountry>())) return {};
    return Localisation::text("PoliceDecalName." + nameOf(static_cast<PoliceDecalCountry>(number)));
}

} // namespace kb
