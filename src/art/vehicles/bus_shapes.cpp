/*
 * Holds the table of dimensions from which buses and lorries are built, one entry per body, and
 * hands it out as a read-only view. An entry names just the fields that differ from the defaults
 * in BusShape, so the coach, which gives no sill, gets 0.38. Changing a default there therefore
 * changes each entry here that leaves the field out. What kind of vehicle an entry makes follows
 * from its fields and not from its name: a bonnet above 0 adds a nose, a load with a cab length
 * makes a lorry, and a second window band makes a double decker.
 */
#include "art/vehicles/bus_body.hpp"

namespace kb::art::vehicles {

std::span<const BusShape> busShapes() {
    // Wheels: radius, width, front axle, rear axle, half track (0 for flush), rim share, further axles.
    // Windows: bottom, top, count.
    // clang-format off
    static const std::vector<BusShape> shapes{
        {.name = "school_bus", .length = 8.2f, .width = 2.4f, .height = 2.95f, .sill = 0.54f,
         .wheels = {0.5f, 0.3f, 3.15f, -1.75f, 0, 0.6f}, .bonnet = 1.45f, .roofRadius = 0.44f, .cornerRadius = 0.16f,
         .frontRake = 0.2f, .frontBow = 0.1f, .windows = {1.8f, 2.42f, 7}, .bonded = false, .school = true},
        {.name = "short_school_bus", .length = 6.2f, .width = 2.26f, .height = 2.78f, .sill = 0.48f,
         .wheels = {0.44f, 0.28f, 2.28f, -1.45f, 0, 0.6f}, .bonnet = 1.25f, .roofRadius = 0.4f, .cornerRadius = 0.16f,
         .frontRake = 0.26f, .frontBow = 0.1f, .windows = {1.64f, 2.26f, 4}, .bonded = false, .school = true},
        {.name = "flat_school_bus", .length = 8.2f, .width = 2.4f, .height = 3, .sill = 0.48f,
         .wheels = {0.48f, 0.3f, 2.15f, -2.2f, 0, 0.6f}, .roofRadius = 0.4f, .cornerRadius = 0.18f,
         .frontRake = 0.16f, .windows = {1.8f, 2.46f, 8}, .bonded = false, .school = true},
        {.name = "crew_bus", .length = 7.6f, .width = 2.4f, .height = 2.85f, .sill = 0.56f,
         .wheels = {0.52f, 0.32f, 2.82f, -1.9f, 0, 0.58f}, .bonnet = 1.5f, .roofRadius = 0.18f, .cornerRadius = 0.1f,
         .frontRake = 0.3f, .windows = {1.88f, 2.46f, 4}, .bonded = false},
        {.name = "safari_bus", .length = 7.4f, .width = 2.36f, .height = 3.05f, .sill = 0.7f,
         .wheels = {0.58f, 0.38f, 2.72f, -1.8f, 0, 0.52f}, .bonnet = 1.5f, .roofRadius = 0.24f, .cornerRadius = 0.12f,
         .frontRake = 0.14f, .windows = {1.98f, 2.7f, 4}, .bonded = false},
        {.name = "city_bus", .length = 9.6f, .width = 2.46f, .height = 2.9f, .sill = 0.32f,
         .wheels = {0.46f, 0.3f, 2.7f, -2.3f, 0, 0.62f}, .windows = {1.4f, 2.42f, 6}},
        {.name = "electric_bus", .length = 9.4f, .width = 2.46f, .height = 2.95f, .sill = 0.3f,
         .wheels = {0.46f, 0.3f, 2.4f, -2.6f, 0, 0.68f}, .roofRadius = 0.3f, .cornerRadius = 0.4f,
         .frontRake = 0.4f, .rearRake = 0.2f, .frontBow = 0.14f, .windows = {1.32f, 2.44f, 4}, .doorFromFront = 0.6f},
        {.name = "party_bus", .length = 8.2f, .width = 2.42f, .height = 2.9f, .sill = 0.36f,
         .wheels = {0.47f, 0.3f, 2.0f, -2.2f, 0, 0.68f}, .roofRadius = 0.36f, .cornerRadius = 0.3f,
         .frontRake = 0.3f, .rearRake = 0.1f, .windows = {1.68f, 2.38f, 3}, .doorFromFront = 0.42f},
        {.name = "coach", .length = 10.4f, .width = 2.5f, .height = 3.4f,
         .wheels = {0.5f, 0.3f, 3.0f, -2.2f, 0, 0.62f, {-3.5f}}, .roofRadius = 0.24f, .cornerRadius = 0.28f,
         .frontRake = 0.5f, .rearRake = 0.14f, .frontBow = 0.14f, .windows = {2.0f, 2.98f, 6}, .doorFromFront = 0.5f},
        {.name = "midi_coach", .length = 8.1f, .width = 2.38f, .height = 3.05f, .sill = 0.4f,
         .wheels = {0.47f, 0.3f, 1.95f, -2.3f, 0, 0.62f}, .roofRadius = 0.24f, .cornerRadius = 0.26f,
         .frontRake = 0.45f, .rearRake = 0.1f, .frontBow = 0.12f, .windows = {1.74f, 2.62f, 5}, .doorFromFront = 0.45f},
        {.name = "retro_bus", .length = 7.8f, .width = 2.34f, .height = 2.85f, .sill = 0.42f,
         .wheels = {0.47f, 0.28f, 1.75f, -2.0f, 0, 0.6f}, .roofRadius = 0.52f, .cornerRadius = 0.5f,
         .frontRake = 0.25f, .rearRake = 0.35f, .frontBow = 0.1f, .windows = {1.6f, 2.24f, 6}, .bonded = false, .doorFromFront = 0.6f},
        {.name = "double_decker", .length = 8.8f, .width = 2.46f, .height = 4.2f, .sill = 0.34f,
         .wheels = {0.48f, 0.3f, 2.3f, -2.3f, 0, 0.62f}, .roofRadius = 0.34f, .cornerRadius = 0.26f,
         .frontRake = 0.2f, .rearRake = 0.1f, .windows = {1.45f, 2.2f, 6}, .upperWindows = {3.0f, 3.74f, 7}, .bonded = false},
        {.name = "open_decker", .length = 9, .width = 2.46f, .height = 3.4f, .sill = 0.34f,
         .wheels = {0.48f, 0.3f, 2.4f, -2.3f, 0, 0.62f}, .roofRadius = 0.05f, .cornerRadius = 0.26f,
         .frontRake = 0.1f, .windows = {1.42f, 2.24f, 5}, .openTop = true},
        {.name = "lorry", .length = 7.6f, .width = 2.36f, .height = 2.85f, .sill = 0.5f,
         .wheels = {0.5f, 0.32f, 2.6f, -1.35f, 0, 0.6f, {-2.6f}}, .frontRake = 0.22f,
         .windows = {1.8f, 2.45f, 1}, .load = Load::Box, .cabLength = 2},
        {.name = "fire_engine", .length = 7.6f, .width = 2.42f, .height = 2.75f, .sill = 0.48f,
         .wheels = {0.5f, 0.32f, 2.45f, -1.9f, 0, 0.6f}, .roofRadius = 0.14f, .cornerRadius = 0.16f, .frontRake = 0.18f,
         .windows = {1.74f, 2.42f, 2}, .load = Load::FireBody, .cabLength = 2.8f},
        {.name = "safari_truck", .length = 6.8f, .width = 2.3f, .height = 2.6f, .sill = 0.72f,
         .wheels = {0.56f, 0.38f, 2.45f, -1.7f, 0, 0.52f}, .bonnet = 1.4f, .roofRadius = 0.14f, .cornerRadius = 0.12f,
         .windows = {1.86f, 2.36f, 1}, .bonded = false, .load = Load::SafariDeck, .cabLength = 1.65f},
        {.name = "expedition_truck", .length = 7.4f, .width = 2.42f, .height = 3, .sill = 0.85f,
         .wheels = {0.62f, 0.42f, 2.5f, -0.95f, 0, 0.5f, {-2.45f}}, .roofRadius = 0.1f, .cornerRadius = 0.1f, .frontRake = 0.25f,
         .frontBow = 0.03f, .windows = {2.1f, 2.72f, 1}, .bonded = false, .load = Load::SafariDeck, .cabLength = 2},
    };
    // clang-format on
    return shapes;
}

} // namespace kb::art::vehicles
