#include "art/vehicles/vehicle_materials.hpp"

#include "art/geometry/mesh_builder.hpp"
#include "art/paint/painter.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

#include <array>

namespace kb::art::vehicles {
namespace {

MaterialPtr named(std::string name, MaterialPtr material) {
    material->name = std::move(name);
    return material;
}

MaterialPtr makeLettering(TexturePtr sheet) {
    MaterialPtr material = Material::lit(kWhite, sheet);
    material->textureScale = 1.f / Vec2(sheet->width(), sheet->height());
    material->blend = Blend::Transparent;
    return material;
}

/// Every label's words, white on clear, in its cell.
Image paintSheet(const std::vector<Label>& labels) {
    constexpr float kCapitalShare = 0.7f, kWidthShare = 0.96f;
    Vec2 size{1};
    for (const Label& label : labels) size = glm::max(size, label.area.max);
    Image sheet(int(size.x), int(size.y), kWhite.withAlpha(0));
    for (const auto& [text, area] : labels) {
        Painter(sheet).text(text, {area.centre().x, size.y - area.centre().y}, area.size().y * kCapitalShare, kWhite,
                            area.size().x * kWidthShare);
    }
    return sheet;
}

// Lettering is mostly seen at a slant, where mipmaps would smear it; from afar, without them, it would break up into
// specks.
constexpr TextureOptions kNearLettering{Wrap::Clamp, Filter::Linear}, kFarLettering{Wrap::Clamp, Filter::Trilinear};

/// Up close and as the stand-in sees it.
std::array<MaterialPtr, 2> makeLetterings(const std::vector<Label>& labels) {
    // The stand-in's copy is taken when it is first drawn.
    const TexturePtr near = makeTexture(paintSheet(labels), kNearLettering);
    const TexturePtr far = makeTexture(
        {near->width(), near->height()}, [near] { return near->image(); }, kFarLettering);
    return {named("VehicleLettering", makeLettering(near)), named("VehicleLetteringFar", makeLettering(far))};
}

MaterialPtr makeGlow() {
    MaterialPtr glow = Material::additive(kWhite.withAlpha(0.55f), softSpotTexture());
    glow->doubleSided = false;
    return glow;
}

MaterialPtr lyingOnRoad(MaterialPtr material) {
    constexpr int kOverMarkingsAndSkids = 3;
    material->decalLayer = kOverMarkingsAndSkids;
    return material;
}

MaterialPtr makeChrome() {
    MaterialPtr chrome = Material::paint(kWhite);
    chrome->gloss = 0.9f;
    chrome->reflectivity = 0.35f;
    return chrome;
}

} // namespace

std::vector<MaterialPtr> makeBodyMaterials(Color paint, const std::vector<Label>& labels) {
    static const MaterialPtr matte = named("VehicleMatte", Material::lit());
    static const MaterialPtr enamel = named("VehicleEnamel", Material::paint(kWhite));
    static const MaterialPtr chrome = named("VehicleChrome", makeChrome());
    static const MaterialPtr glass = named("VehicleGlass", Material::glass(kWhite.withAlpha(0.45f)));
    const auto [lettering, farLettering] = makeLetterings(labels);
    return {named("VehiclePaint", Material::paint(paint)), matte,       enamel, chrome, glass, lettering,
            named("StopSign", Material::paint(kWhite)),    farLettering};
}

MaterialPtr makeFarLettering(const std::vector<Label>& labels) {
    return named("VehicleLetteringFar", makeLettering(makeTexture(paintSheet(labels), kFarLettering)));
}

const std::vector<MaterialPtr>& litLampMaterials() {
    static const std::vector materials{makeGlow(), Material::unlit()};
    return materials;
}

const MaterialPtr& contactShadowMaterial() {
    static const MaterialPtr material = lyingOnRoad(Material::transparent(Color::hex(0x080C18, 0.8f)));
    return material;
}

MeshPtr makeContactShadow(Vec3 vehicleSize) {
    // Darkest under the body, still dark where its sides meet the road, and gone under half a metre beyond, by the
    // same distance on every side however long the vehicle is; rounded at the outer corners. Beyond the body it fades
    // at once, most of the way within 0.15 m of the side, then thinly: a band still dark 0.1 m out and fading evenly
    // over half a metre read, on a car some way ahead, as a dark outline round it. Its shading is in its corners, so
    // that no pixel of it reads a picture.
    struct Ring {
        float out;    ///< metres beyond the body's sides
        float alpha;  ///< of the material's darkness
        float corner; ///< metres cut off each corner
    };
    constexpr std::array<Ring, 4> kRings{{{-0.35f, 1, 0}, {0, 0.55f, 0}, {0.15f, 0.18f, 0}, {0.45f, 0, 0.4f}}};
    const Vec2 half = Vec2(vehicleSize.x, vehicleSize.z) / 2.f;
    Mesh mesh;
    mesh.subMeshes.resize(1);
    std::vector<std::vector<std::uint32_t>> rings;
    for (const Ring& ring : kRings) {
        const Vec2 reach = glm::max(half + ring.out, Vec2(0.1f));
        std::vector<std::uint32_t>& points = rings.emplace_back();
        for (const Vec2& quarter : {Vec2(1, 1), Vec2(-1, 1), Vec2(-1, -1), Vec2(1, -1)}) {
            // Round the rectangle in the order of its corners, each one point or two where it is cut.
            const bool alongX = quarter.x * quarter.y > 0;
            std::vector<Vec2> corner{reach * quarter};
            if (ring.corner > 0) {
                const Vec2 cutX = Vec2(reach.x - ring.corner, reach.y) * quarter;
                const Vec2 cutZ = Vec2(reach.x, reach.y - ring.corner) * quarter;
                corner = alongX ? std::vector{cutZ, cutX} : std::vector{cutX, cutZ};
            }
            for (const Vec2& at : corner) {
                points.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
                mesh.vertices.push_back({{at.x, 0, at.y}, kUp, {}, kWhite.withAlpha(ring.alpha)});
            }
        }
    }
    const auto face = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 &pa = mesh.vertices[a].position, &pb = mesh.vertices[b].position, &pc = mesh.vertices[c].position;
        if (glm::cross(pb - pa, pc - pa).y < 0) std::swap(b, c);
        mesh.subMeshes[0].insert(mesh.subMeshes[0].end(), {a, b, c});
    };
    face(rings[0][0], rings[0][1], rings[0][2]);
    face(rings[0][0], rings[0][2], rings[0][3]);
    // Each band joins a ring to the next, corner by corner: a ring of four to one of eight shares out each corner's
    // point to the two that cut it.
    for (std::size_t band = 0; band + 1 < rings.size(); ++band) {
        const std::vector<std::uint32_t>&inner = rings[band], &outer = rings[band + 1];
        const std::size_t step = outer.size() / inner.size();
        for (std::size_t i = 0; i < inner.size(); ++i) {
            const std::uint32_t here = inner[i], next = inner[(i + 1) % inner.size()];
            const std::size_t first = i * step, last = first + step - 1;
            for (std::size_t j = first; j < last; ++j) face(here, outer[j], outer[j + 1]);
            face(here, outer[last], outer[(last + 1) % outer.size()]);
            face(here, outer[(last + 1) % outer.size()], next);
        }
    }
    return makeMesh(std::move(mesh));
}

const MaterialPtr& skidMarkMaterial() {
    static const MaterialPtr material = [] {
        constexpr int kOverMarkings = 2;
        MaterialPtr rubber = Material::transparent(Color::hex(0x16181C, 0.7f));
        rubber->decalLayer = kOverMarkings;
        rubber->doubleSided = true;
        rubber->castsShadows = false;
        return named("SkidMarks", rubber);
    }();
    return material;
}

MaterialPtr makeUnderglowMaterial(Color color) {
    return named("VehicleNeon", lyingOnRoad(Material::additive(color, softPatchTexture())));
}

MeshPtr makeGroundPatch(Vec3 vehicleSize, float spread) {
    const Vec2 reach = Vec2(vehicleSize.x, vehicleSize.z) / 2.f + spread;
    return MeshBuilder().floor(rectangle(-reach, reach)).build();
}

} // namespace kb::art::vehicles
