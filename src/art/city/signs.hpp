#pragma once

#include <optional>
#include <string_view>

#include "art/geometry/mesh_builder.hpp"
#include "engine/render/image.hpp"

namespace kb::art {

enum class Sign {
    Stop,
    GiveWay,
    NoEntry,
    OneWay,
    Parking,
    Zebra,
    BusStop,
    Hospital,
    Limit10,
    Limit20,
    Limit30,
    Limit40,
    Limit50,
    Limit60,
    Limit70,
    Limit80,
    EndOfLimit,
    MinimumSpeed,
    AheadOnly,
    TurnLeft,
    TurnRight,
    KeepRight,
    Roundabout,
    NoVehicles,
    NoLeftTurn,
    NoRightTurn,
    NoUTurn,
    NoParking,
    NoHorn,
    NoOvertaking,
    Clock,
    Chevron,
    School,
    LevelCrossing,
    TrafficLights,
    RoadWorks,
    Slippery,
    Hump,
    Crossroads,
    Danger,
    Count
};

/// The sign for a limit of 10, 20 ... 80; any other figure takes the nearest.
Sign speedLimitSign(int limit);
/// From a name such as "no_entry" or "limit_30".
std::optional<Sign> signNamed(std::string_view name);

/// The name boards of buildings. Shops come first.
enum class Board {
    Bakery,
    Cafe,
    Books,
    Flowers,
    Pizza,
    Toys,
    Pharmacy,
    Barber,
    Grocer,
    Fashion,
    Music,
    Cycles,
    IceCream,
    Post,
    Sports,
    Pets,
    School,
    Depot,
    Supermarket,
    Station,
    Library,
    Clinic,
    DrivingSchool,
    Park,
    CityHall,
    Museum,
    Hotel,
    Hospital,
    Arena,
    Coaches,
    Theatre,
    College,
    Bank,
    Freight,
    RoadClosed,
    Timber,
    Count
};
inline constexpr int kShopBoards = 16;
/// A board's width over its height.
inline constexpr float kBoardAspect = 256.f / 42;

Color boardColor(Board board);

/// A sign's plate, `size` across, facing -z with a steel back.
void addSignPlate(MeshBuilder& b, Sign sign, Vec3 centre, float size);
/// A name board, facing -z.
void addBoard(MeshBuilder& b, Board board, Vec3 centre, float height);

Image paintSigns();
/// One sign on a clear ground, for screens.
Image paintSign(Sign sign, int pixels);

} // namespace kb::art
