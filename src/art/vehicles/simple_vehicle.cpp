/*
 * Builds plain, cheap versions of vehicles by name, with their shadow meshes and materials.
 * designOf turns a kind into a design, the coachwork code makes its parts at Detail::Simple, and
 * simpleSlotOf folds their many slots into a few. build then produces a body without its four main
 * wheels and a whole with them, both sorted so that outer triangles are drawn first. The public
 * functions build a kind when it is first asked for and hand out the same result from then on.
 */
#include "art/vehicles/simple_vehicle.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "art/vehicles/coachwork.hpp"
#include "art/vehicles/vehicle_materials.hpp"
#include "art/vehicles/wheels.hpp"
#include "engine/render/material.hpp"

namespace kb::art {
namespace {

using namespace vehicles;

// Taxi and police are saloons with extras. A kind not named here is passed on as the shape's own
// name, so it must be one that the coachwork knows.
VehicleDesign designOf(std::string_view kind) {
    if (kind == "taxi")
        return {
            .shape = "saloon", .accent = Color::hex(0x1D2026), .extras = {"taxi_sign", "side_stripe"}, .sign = "TAXI"};
    if (kind == "police") {
        return {.shape = "saloon",
                .accent = Color::hex(0x1D4ED8),
                .extras = {"light_bar", "door_panel"},
                .lettering = "POLICE",
                .letteringColor = Color::hex(0xF4F5F2)};
    }
    if (kind == "pickup" || kind == "lorry") return {.shape = std::string(kind), .face = "square"};
    return {.shape = std::string(kind)};
}

// Lamp slots follow the body's, hence the kBodySlotCount offset. Any slot without a case, a lamp's
// included, ends up as plain trim.
SimpleSlot simpleSlotOf(int slot) {
    switch (slot) {
    case kPaintSlot: return SimpleSlot::Paint;
    case kGlassSlot: return SimpleSlot::Glass;
    case kBodySlotCount + kHeadLamp: return SimpleSlot::HeadLamps;
    case kBodySlotCount + kBrakeLamp: return SimpleSlot::TailLamps;
    case kBodySlotCount + kLeftIndicator: return SimpleSlot::LeftIndicators;
    case kBodySlotCount + kRightIndicator: return SimpleSlot::RightIndicators;
    case kLetteringSlot: return SimpleSlot::Lettering;
    default: return SimpleSlot::Trim;
    }
}

/// Writes each slot's triangles but the lettering's outermost first, by how far the plane of each lies out from the
/// middle of `box`: what stands out, as a bumper, a lamp or the body's flanks, comes before what is set in behind or
/// under it, so that a car seen from any side shades less of itself that its nearer faces then hide. The planes are
/// taken to the centimetre and triangles in one plane keep their order, as where one lies over another the one
/// written last shows.
void writeOutermostFirst(Mesh& mesh, const Bounds& box) {
    for (std::size_t slot = 0; slot < mesh.subMeshes.size(); ++slot) {
        if (SimpleSlot(slot) == SimpleSlot::Lettering) continue;
        Mesh::Indices& indices = mesh.subMeshes[slot];
        std::vector<std::pair<int, std::size_t>> planes;
        for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
            const Vec3 a = mesh.vertices[indices[first]].position, b = mesh.vertices[indices[first + 1]].position,
                       c = mesh.vertices[indices[first + 2]].position;
            const Vec3 normal = glm::cross(b - a, c - a);
            const float length = glm::length(normal);
            // A triangle without area has no plane, so it is ranked as if it passed through the
            // middle.
            const float out = length > 0 ? glm::dot(normal / length, a - box.centre()) : 0;
            // Negated so that an ascending sort puts the outermost first: planes 0.854 and 0.20
            // out become -85 and -20. Two planes that round to the same centimetre tie, and the
            // stable sort keeps them as they were.
            planes.emplace_back(-static_cast<int>(std::lround(out * 100)), first);
        }
        std::ranges::stable_sort(planes, {}, &std::pair<int, std::size_t>::first);
        Mesh::Indices written;
        written.reserve(indices.size());
        for (const auto& [out, first] : planes)
            written.insert(written.end(), {indices[first], indices[first + 1], indices[first + 2]});
        indices = std::move(written);
    }
}

SimpleVehicle build(std::string_view kind) {
    const VehicleDesign design = designOf(kind);
    Coachwork work(design, Detail::Simple);
    // Fills in work.model, so the wheels, size and labels below can't be read before it.
    buildCoachwork(work);
    const MeshPtr parts = work.finishMesh();
    const WheelLayout& wheels = work.model.wheels;

    SimpleVehicle vehicle{.wheel = makeSimpleWheel(wheels),
                          .farWheel = makeSimpleWheel(wheels, "spokes", kFarWheelTolerance),
                          .wheelRadius = wheels.radius,
                          .size = work.model.size};
    if (!work.model.labels.empty()) vehicle.lettering = makeFarLettering(work.model.labels);
    Mesh mesh;
    mesh.subMeshes.resize(kSimpleSlotCount);
    // Several coachwork slots can land in one simple slot; their triangles are appended in turn.
    for (size_t slot = 0; slot < parts->subMeshes.size(); ++slot)
        mesh.append(*parts, slot, size_t(simpleSlotOf(int(slot))));
    const auto addWheel = [&](Vec3 hub) {
        mesh.append(*vehicle.wheel, 0, size_t(SimpleSlot::Trim), composeMatrix(hub, {}, Vec3(1)));
    };
    // Wheels on extra axles become part of the body, as hubs lists just the front and rear ones.
    for (const float z : wheels.extraAxles) {
        for (const float x : {wheels.halfTrack, -wheels.halfTrack}) addWheel({x, wheels.radius, z});
    }
    // Measured before the four main wheels are added, and used for both sorts, so that body and
    // whole rank their triangles from the same middle.
    const Bounds box = mesh.bounds();
    writeOutermostFirst(mesh, box);
    // Passes a copy, since the same mesh goes on to receive the wheels and become the whole.
    vehicle.body = makeMesh(mesh);
    for (const float z : {wheels.frontZ, wheels.rearZ}) {
        // Hubs are stored front before rear, and +x before -x on each axle. emplace_back returns
        // the new hub, which places the wheel in the whole mesh at the same spot.
        for (const float x : {wheels.halfTrack, -wheels.halfTrack})
            addWheel(vehicle.hubs.emplace_back(x, wheels.radius, z));
    }
    // The wheels were appended at the end of the trim, so the order has to be made again.
    writeOutermostFirst(mesh, box);
    vehicle.whole = makeMesh(std::move(mesh));
    return vehicle;
}

MeshPtr buildShadow(std::string_view kind) {
    const VehicleDesign design = designOf(kind);
    Coachwork outline(design, Detail::Simple);
    // Must be set before buildCoachwork, which does the building.
    outline.outlineOnly = true;
    buildCoachwork(outline);
    const WheelLayout wheels = outline.model.wheels;
    const MeshPtr parts = outline.finishMesh();
    Mesh shadow;
    shadow.subMeshes.resize(kSimpleSlotCount);
    for (size_t slot = 0; slot < parts->subMeshes.size(); ++slot)
        shadow.append(*parts, slot, size_t(simpleSlotOf(int(slot))));
    // Borrows the wheel of the simple vehicle, building that first if need be. The four wheels at
    // the hubs are left out of this mesh; those of the extra axles are in it, as in the body.
    const MeshPtr& wheel = simpleVehicle(kind).wheel;
    for (const float z : wheels.extraAxles) {
        for (const float x : {wheels.halfTrack, -wheels.halfTrack})
            shadow.append(*wheel, 0, size_t(SimpleSlot::Trim), composeMatrix({x, wheels.radius, z}, {}, Vec3(1)));
    }
    return makeMesh(std::move(shadow));
}

MaterialPtr makeLitLamp() {
    // The lenses carry their unlit colours; this lifts them to full brightness.
    constexpr float kBoost = 1.9f;
    return Material::unlit(kWhite.shaded(kBoost));
}

} // namespace

std::span<const std::string_view> townCarKinds() {
    static constexpr std::string_view kKinds[] = {"hatchback", "saloon", "estate", "suv",
                                                  "coupe",     "pickup", "van",    "taxi"};
    return kKinds;
}

std::span<const Color> townPaints() {
    static constexpr Color kPaints[] = {
        Color::hex(0xF2F4F8), Color::hex(0xB8C0CA), Color::hex(0x3A4150), Color::hex(0xD23B3B), Color::hex(0x2F6FC4),
        Color::hex(0x58B4DE), Color::hex(0x3C9A6A), Color::hex(0xE98A2E), Color::hex(0x8A2F4D), Color::hex(0xDCCBA4)};
    return kPaints;
}

const SimpleVehicle& simpleVehicle(std::string_view kind) {
    // A map's entries never move, so references handed out stay valid as more kinds are added.
    // std::less<> lets find() take the string_view without making a string.
    static std::map<std::string, SimpleVehicle, std::less<>> built;
    const auto found = built.find(kind);
    return found != built.end() ? found->second : built.emplace(kind, build(kind)).first->second;
}

const MeshPtr& simpleVehicleShadow(std::string_view kind) {
    static std::map<std::string, MeshPtr, std::less<>> built;
    const auto found = built.find(kind);
    return found != built.end() ? found->second : built.emplace(kind, buildShadow(kind)).first->second;
}

std::vector<MaterialPtr> simpleVehicleMaterials(const SimpleVehicle& vehicle, Color paint) {
    static const MaterialPtr trim = Material::lit(), glass = Material::glass(kWhite);
    const MaterialPtr& lamp = simpleLampMaterial(false);
    // One material per slot, in the order of the body's submeshes, so this list must change
    // together with SimpleSlot. The paint is new on each call, while trim, glass and lamps are
    // shared by all vehicles: altering one of those alters it everywhere. Without labels, the
    // lettering is whatever build left unset.
    return {Material::paint(paint), trim, glass, lamp, lamp, lamp, lamp, vehicle.lettering};
}

const MaterialPtr& simpleLampMaterial(bool lit) {
    static const MaterialPtr on = makeLitLamp(), off = Material::lit();
    return lit ? on : off;
}

void addParkedVehicle(MeshBuilder& builder, std::string_view kind, Color paint) {
    const Mesh& whole = *simpleVehicle(kind).whole;
    Mesh painted, rest;
    for (size_t slot = 0; slot < whole.subMeshes.size(); ++slot) {
        // Everything is merged into slot 0 and will share one material, so the lettering, which
        // has its own, is left out.
        if (SimpleSlot(slot) != SimpleSlot::Lettering)
            (SimpleSlot(slot) == SimpleSlot::Paint ? painted : rest).append(whole, slot, 0);
    }
    const auto saved = builder.scope();
    // Paint is applied as the builder's colour to the painted part; the rest goes in under white
    // to keep its own colours. The saved scope keeps these colour changes from reaching the
    // caller.
    builder.color(paint).add(painted).color(kWhite).add(rest);
}

} // namespace kb::art
