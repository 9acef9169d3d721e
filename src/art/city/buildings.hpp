#pragma once

#include <vector>

#include "art/city/model.hpp"
#include "art/city/signs.hpp"

namespace kb::art {

/// The ordinary buildings that line a district's streets.
enum class BuildingKind { House, Shop, Terrace, CityShop, Flats, Office, Warehouse, Count };

/// The shared variants of a kind, each with its garden or forecourt.
const std::vector<Model>& buildings(BuildingKind kind);
/// Centred and facing +z; `kind` is as for `simpleVehicle`.
Model parkedVehicle(std::string_view kind, Color paint);
/// Shared ones, in many shapes and paints.
const std::vector<Model>& parkedCars();

/// What a shop's windows show under its name board (one of the first `kShopBoards`).
Goods goodsSoldBy(Board board);
/// The colour of the band that carries a shop's board over its front: one of the four fronts' colours, by `draw`
/// (0 to 3), or cream where that one is too near the board's own for the board to read against it.
Color shopBandColor(Board board, int draw);

/// A stack of freight containers along x, centred.
void addContainers(Sketch& sketch, Vec2 centre, int count, unsigned seed);
/// A striped awning that hangs from a wall at `z` towards -z, and that cameras keep out of.
void addAwning(Sketch& s, float width, float y, float z, Color color);

} // namespace kb::art
