#pragma once

#include "game/data/car_properties.hpp"

// The catalogue document: {"Cardata": [car, ...]}. Its flags are the numbers 0 and 1.
// The readers throw `DocumentError`, naming the field.
namespace kb {

CarList readCatalogue(const std::string& text);
_DynamicCarProperties readCar(const Json& object);
/// "NULL", or RRGGBB or RRGGBBAA behind an optional "#" or "0x".
Color hexToColor(const Json& text);

Json writeCatalogue(const CarList& cars, float version);

} // namespace kb
