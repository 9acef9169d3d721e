#include "art/vehicles/vehicle_model.hpp"

#include "art/vehicles/bus_body.hpp"
#include "art/vehicles/car_body.hpp"
#include "art/vehicles/coachwork.hpp"
#include "art/vehicles/extras.hpp"
#include "art/vehicles/wheels.hpp"

namespace kb::art::vehicles {
namespace {

template <class Row> bool lists(std::span<const Row> table, std::string_view name) {
    return std::ranges::find(table, name, &Row::name) != table.end();
}

/// Gives the paint of a part that sits at `origin` the side-on texture coordinates that decals expect.
MeshPtr mappedForDecals(const MeshPtr& part, Vec3 origin, Vec3 size) {
    Mesh mesh = *part;
    for (const auto index : mesh.subMeshes[kPaintSlot]) {
        const Vec3 point = origin + mesh.vertices[index].position;
        mesh.vertices[index].uv = {point.z / size.z + 0.5f, point.y / size.y};
    }
    return makeMesh(std::move(mesh));
}

/// The body slot that a slot of the simple parts goes to.
std::size_t standInSlot(std::size_t slot) {
    if (slot == kLetteringSlot) return kFarLetteringSlot;
    return slot < kBodySlotCount ? slot : std::size_t{kEnamelSlot};
}

/// The design made as a simple vehicle is, with the writing of the detailed one, from the cells of its sheet. Its
/// slots are folded into the body's: the lenses into the enamel, the wheels into the matte.
void addStandIn(const VehicleDesign& design, VehicleModel& detailed) {
    Coachwork work(design, Detail::Simple);
    work.model.labels = detailed.labels;
    buildCoachwork(work);
    detailed.labels = std::move(work.model.labels);
    const MeshPtr parts = work.finishMesh();
    Mesh mesh;
    mesh.subMeshes.resize(kBodySlotCount);
    for (std::size_t slot = 0; slot < parts->subMeshes.size(); ++slot) mesh.append(*parts, slot, standInSlot(slot));
    const WheelLayout& wheels = work.model.wheels;
    detailed.standInWheel = makeSimpleWheel(wheels, design.rims);
    detailed.standInWheelsOut = wheels.halfTrack - detailed.wheels.halfTrack;
    const auto addAxle = [&](Mesh& to, float z) {
        for (const float x : {wheels.halfTrack, -wheels.halfTrack})
            to.append(*detailed.standInWheel, 0, kMatteSlot, composeMatrix(Vec3{x, wheels.radius, z}, {}, Vec3(1)));
    };
    for (const float z : wheels.extraAxles) addAxle(mesh, z);
    addAxle(mesh, wheels.rearZ);
    // Its shadow is the same outline without the patches laid over it, which a map's texel is far too coarse to tell.
    Coachwork outline(design, Detail::Simple);
    outline.outlineOnly = true;
    buildCoachwork(outline);
    const MeshPtr outlineParts = outline.finishMesh();
    Mesh shadow;
    shadow.subMeshes.resize(kBodySlotCount);
    for (std::size_t slot = 0; slot < outlineParts->subMeshes.size(); ++slot)
        shadow.append(*outlineParts, slot, standInSlot(slot));
    for (const float z : wheels.extraAxles) addAxle(shadow, z);
    addAxle(shadow, wheels.rearZ);
    addAxle(shadow, wheels.frontZ);
    detailed.standIn = mappedForDecals(makeMesh(std::move(mesh)), {}, detailed.size);
    detailed.standInShadow = makeMesh(std::move(shadow));
}

/// The body as the driving camera sees it. That camera follows from behind and above, some 14.4 m from the middle of
/// a school bus and 9 m from a hatchback's; there the round parts keep within half a pixel of the body's through its
/// lens of 55 degrees at 1280 x 720, and the body takes over from a fifth nearer, where they keep within five eighths
/// of one. The garage's and showroom's cameras, nearer than that as their lenses reckon it, see the body.
void addDrivingBody(const VehicleDesign& design, VehicleModel& detailed) {
    constexpr float kShareOfFollowing = 0.8f, kHalfPixelAtAMetre = 0.5f * 2 * 0.5206f / 720;
    const Vec3 size = detailed.size;
    const float following = std::hypot(1.3f + 1.85f * size.y, size.z / 2 + 3.4f + 1.75f * size.y);
    detailed.drivingFrom = kShareOfFollowing * following;
    detailed.roundTolerance = following * kHalfPixelAtAMetre;
    Coachwork work(design, Detail::Driving, detailed.roundTolerance);
    work.model.labels = detailed.labels;
    buildCoachwork(work);
    detailed.drivingBody = mappedForDecals(work.finishModel().body, {}, detailed.size);
    detailed.drivingCabinOnGlass = work.cabinOnGlass;
    detailed.drivingTyre = makeTyre(detailed.wheels, detailed.roundTolerance);
    detailed.drivingRim =
        makeRim(design.rims, detailed.wheels.radius * detailed.wheels.rimShare, detailed.roundTolerance);
}

} // namespace

void buildCoachwork(Coachwork& work) {
    const VehicleDesign& design = work.design;
    if (lists(busShapes(), design.shape)) {
        buildBus(work, rowNamed(busShapes(), design.shape, "shape"));
    } else {
        buildCar(work, rowNamed(carShapes(), design.shape, "shape"));
    }
    for (const std::string& name : design.extras) {
        const Extra extra = rowNamed(lists(liveries(), name) ? liveries() : accessories(), name, "extras");
        if (extra.fit) extra.fit(work);
    }
    work.letter(work.marks.flank, View::Sides, work.marks.banner, design.lettering, design.letteringColor);
}

VehicleModel buildVehicleModel(const VehicleDesign& design) {
    Coachwork work(design, Detail::Full);
    buildCoachwork(work);
    VehicleModel model = work.finishModel();
    model.body = mappedForDecals(model.body, {}, model.size);
    for (DoorModel& door : model.doors) door.mesh = mappedForDecals(door.mesh, door.hinge, model.size);
    model.tyre = makeTyre(model.wheels);
    model.rim = makeRim(design.rims, model.wheels.radius * model.wheels.rimShare);
    addStandIn(design, model);
    addDrivingBody(design, model);
    return model;
}

} // namespace kb::art::vehicles
