#include "art/vehicles/coachwork.hpp"

#include <cmath>

namespace kb::art::vehicles {
namespace {

enum LitSlot { kGlowSlot, kLensSlot, kLitSlotCount };

constexpr int kLensSides = 12;

struct LampColors {
    Color off, lit;
};
const LampColors kAmber{Color::hex(0xA65A0E), Color::hex(0xFF8A14)};
const std::array<LampColors, kLampCount> kLampColors{{
    {Color::hex(0xD5E6F5), Color::hex(0xFFFBE6)},
    {Color::hex(0x94121A), Color::hex(0xFF2A22)},
    kAmber,
    kAmber,
    {Color::hex(0xC9CED4), Color::hex(0xFFFFFF)},
    {Color::hex(0xC01824), Color::hex(0xFF4040)},
    {Color::hex(0x1746C8), Color::hex(0x4C9BFF)},
}};

/// Which of a pair of lamps lies on the side of `x`.
Lamp onSide(Lamp lamp, float x) {
    if (lamp == kLeftIndicator || lamp == kRightIndicator) return x < 0 ? kLeftIndicator : kRightIndicator;
    if (lamp == kLeftBeacon || lamp == kRightBeacon) return x < 0 ? kLeftBeacon : kRightBeacon;
    return lamp;
}

std::array<Vec3, 2> pairOf(Vec3 right) { return {right, Vec3(-right.x, right.y, right.z)}; }

/// Turns a profile, measured in radii, about the z axis.
void addDome(MeshBuilder& builder, Vec3 centre, float facing, float radius, const std::vector<Vec2>& profile,
             int sides) {
    const auto placed = builder.at(centre);
    builder.rotateX(90 * facing).scale(Vec3(radius)).lathe(profile, sides);
}

/// The (z, y) edge of a wheel arch, from the sill in front of the wheel to the sill behind it.
Outline archEdge(Vec2 hub, float radius, float sill, int steps) {
    Outline edge;
    const float from = std::asin(std::clamp((sill - hub.y) / radius, 0.f, 0.9f));
    if (sill < hub.y - 0.02f) edge.emplace_back(hub.x + radius, sill);
    for (int i = 0; i <= steps; ++i) {
        const float angle = glm::mix(from, glm::radians(180.f) - from, float(i) / float(steps));
        edge.push_back(hub + radius * Vec2(std::cos(angle), std::sin(angle)));
    }
    if (sill < hub.y - 0.02f) edge.emplace_back(hub.x - radius, sill);
    return edge;
}

float lowestOf(const Shell& shell) {
    float lowest = kInfinity;
    for (const auto& facet : shell.facets()) {
        for (const Vertex& corner : facet.corners) lowest = std::min(lowest, corner.position.y);
    }
    return lowest;
}

/// The (z, y) points laid on the shell's right side, `proud` out from it. Where one misses, its neighbour's depth
/// serves.
Points drape(const Shell& shell, const Outline& points, float proud, float depth) {
    Points draped;
    for (const Vec2& point : points) {
        if (const auto hit = shell.hit(View::Right, point)) depth = hit->position.x;
        draped.emplace_back(depth + proud, point.y, point.x);
    }
    return draped;
}

/// Turns a pane's normals up towards its top and out towards its sides, as if it bulged a little. A flat pane mirrors
/// one colour, the ground's from a camera above it, as a bus's rear windows are seen when it is driven; bulged, its
/// upper part mirrors the sky and its lower the ground, and the sun's highlight falls on some part of it more often.
void bulge(Shell& pane, const Stencil& stencil) {
    if (stencil.view == View::Top) return;
    constexpr float kFoot = -0.1f, kTop = 0.9f, kAcross = 0.15f;
    const Rect extent = extentOf(stencil.outline);
    const Vec3 across = stencil.view == View::Front || stencil.view == View::Rear ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
    pane.editCorners([&](Vertex& corner) {
        const Vec2 share = glm::clamp(shareOf(extent, project(stencil.view, corner.position)), 0.f, 1.f);
        corner.normal = glm::normalize(corner.normal + kUp * glm::mix(kFoot, kTop, share.y) +
                                       across * (kAcross * (2 * share.x - 1)));
    });
}

} // namespace

Coachwork::Coachwork(const VehicleDesign& vehicleDesign, Detail detail, float tolerance)
    : design(vehicleDesign), detail(detail), detailed(detail != Detail::Simple),
      roundTolerance(detail == Detail::Driving ? tolerance : 0), cabinOnGlass(detail == Detail::Simple) {
    solids_.roundWithin(roundTolerance);
    for (MeshBuilder& lit : lit_) lit.roundWithin(roundTolerance);
}

MeshBuilder& Coachwork::solid(Finish finish) { return solids_.slot(finish.slot).color(finish.color); }

void Coachwork::block(Finish finish, Vec3 centre, Vec3 size, float radius) {
    if (detailed) {
        solid(finish).roundedBox(centre, size, radius);
    } else {
        solid(finish).box(centre, size);
    }
}

Shell Coachwork::shell(const Volume& volume, Finish finish, Fineness fineness) const {
    if (!detailed) fineness = {.edge = 1, .across = 1, .up = 1, .along = (fineness.along + 2) / 3};
    if (roundTolerance > 0) {
        // A rounded edge turns through a quarter of a circle in twice `edge` facets.
        const float radius = std::max({volume.sideRadius, volume.roofRadius, volume.endsRadius, volume.sillRadius,
                                       volume.noseRadius, volume.tailRadius});
        constexpr int kQuarters = 4;
        const int sides = sidesWithin(2 * kQuarters * fineness.edge, radius, roundTolerance);
        fineness.edge = std::max(1, (sides + 2 * kQuarters - 1) / (2 * kQuarters));
    }
    return {volume, fineness, finish};
}

void Coachwork::line(Shell shell, Color color) {
    if (detailed) keep(shell.flip().refinish({kMatteSlot, color}));
}

float Coachwork::layerHeight(int layer) const {
    // Simple vehicles are seen from further off, where depths are coarser.
    return float(layer) * (detailed ? 0.003f : 0.006f);
}

void Coachwork::overlay(const Shell& shell, const Stencil& stencil, Finish finish, int layer) {
    if (outlineOnly && !detailed) return;
    keep(shell.copy(stencil).lift(layerHeight(layer)).refinish(finish));
}

void Coachwork::overlayPair(const Shell& shell, const Stencil& right, Finish finish, int layer) {
    overlay(shell, right, finish, layer);
    overlay(shell, right.mirrored(), finish, layer);
}

Shell Coachwork::glaze(Shell& shell, const Stencil& stencil, float frameWidth, Finish frame) {
    if (!detailed) {
        tintPane(shell, stencil, cabinTint);
        return shell.copy(stencil).lift(layerHeight(2)).refinish(finish::kGlass);
    }
    // The frame laps a little over the pane, taken from the body before the pane is cut from it: lifted off the body
    // from the pane's very edge, it left the seam between them open at a slant, and the cabin glinted through it.
    constexpr float kLap = 0.008f;
    if (cabinOnGlass) {
        // Nothing lies behind glass that carries the cabin, so the frame, as wide as the lapping one, is cut from the
        // body round its pane and takes the place of the paint under it, rather than lying over it.
        Shell ring = frameWidth > 0 ? shell.cut(stencil.grown(frameWidth + kLap)) : Shell{};
        Shell pane = (frameWidth > 0 ? ring : shell).cut(stencil).refinish(finish::kGlass);
        keepTinted(pane, stencil, cabinTint);
        keep(ring.refinish(frame));
        return pane;
    }
    Shell ring;
    if (frameWidth > 0) {
        ring = shell.copy(stencil.grown(frameWidth));
        ring.cut(stencil.grown(-kLap));
    }
    Shell pane = shell.cut(stencil).refinish(finish::kGlass);
    Shell glass = pane;
    bulge(glass, stencil);
    keep(glass);
    if (frameWidth > 0) keep(ring.lift(layerHeight(2)).refinish(frame));
    return pane;
}

void Coachwork::tintPane(const Shell& shell, const Stencil& stencil, const CabinTint& tint, int layer) {
    if (outlineOnly && !detailed) return;
    keepTinted(shell.copy(stencil).lift(layerHeight(layer)), stencil, tint);
}

void Coachwork::keepTinted(Shell pane, const Stencil& stencil, const CabinTint& tint) {
    // The near model's glass lets this much of the cabin through, which lies in the shade of its roof.
    constexpr float kSeenThrough = 0.5f;
    const Color glass = finish::kGlass.color;
    const Rect extent = extentOf(stencil.outline);
    Shell seats;
    if (stencil.view != View::Top) {
        seats =
            pane.cut({stencil.view, rectangle(extent.min - 1.f, {extent.max.x + 1, extent.min.y + tint.seatsRise})});
    }
    pane.refinish({kGlassSlot, lerp(glass, tint.lining.shaded(tint.shade), kSeenThrough)})
        .add(seats.refinish({kGlassSlot, lerp(glass, tint.seats.shaded(tint.shade), kSeenThrough)}));
    bulge(pane, stencil);
    keep(pane);
}

void Coachwork::cutArches(Shell& shell, Finish lip, float lipWidth) {
    const WheelLayout& wheels = model.wheels;
    const float radius = wheels.archRadius(), sill = lowestOf(shell);
    std::vector<float> axles = wheels.extraAxles;
    axles.insert(axles.end(), {wheels.frontZ, wheels.rearZ});
    for (const float z : axles) {
        const Vec2 hub{z, wheels.radius};
        const auto crown = shell.hit(View::Right, {z, hub.y + radius - 0.01f});
        if (!crown) continue;
        // Ten steps over the arch's half turn are as fine as a circle of twenty sides.
        const int steps = detailed ? std::max(5, sidesWithin(20, radius, roundTolerance) / 2) : 5;
        const Stencil opening{View::Sides, archEdge(hub, radius, sill - 0.01f, steps)};
        if (!detailed) {
            overlay(shell, opening, finish::kUnderside, 2);
            continue;
        }
        const auto ring = [&](float extra, float proud) {
            return drape(shell, archEdge(hub, radius + extra, sill + 0.01f, steps), proud, crown->position.x);
        };
        const Points edge = ring(0, lipWidth / 2), blend = ring(lipWidth, 0), ridge = ring(lipWidth / 2, lipWidth / 2);
        Points inner = edge;
        for (Vec3& point : inner) point.x = wheels.halfTrack - wheels.width * 1.4f;
        bothSides([&] {
            solid(lip).sheet({edge, ridge, blend});
            solid(finish::kUnderside).sheet({inner, edge}).polygon(inner);
        });
        shell.cut(opening);
    }
}

void Coachwork::hingeSideDoors(Outline outline, float beyond) {
    doorOutline_ = std::move(outline);
    doorsBeyond_ = beyond;
}

void Coachwork::cutSideDoors() {
    constexpr float kOpenDegrees = 58;
    for (const View view : {View::Left, View::Right}) {
        const float side = view == View::Left ? -1.f : 1.f;
        const Shell door = skin_.cutThrough({view, doorOutline_}, doorsBeyond_);
        const Vec3 hinge{side * marks.hull.halfWidth, 0, extentOf(doorOutline_).max.x};
        MeshBuilder builder;
        door.addTo(builder.translate(-hinge));
        model.doors[view == View::Left ? 0 : 1] = {builder.build(kBodySlotCount), hinge, -side * kOpenDegrees};
    }
}

Finish Coachwork::lensFinish(Lamp lamp) const {
    return {detailed ? int(kEnamelSlot) : kBodySlotCount + int(lamp), kLampColors[lamp].off};
}

void Coachwork::addGlow(Lamp lamp, Vec3 centre, float facing, float radius) {
    constexpr float kClearOfLens = 0.06f;
    MeshBuilder& lit = lit_[lamp];
    const auto placed = lit.at(centre, facing > 0 ? 180 : 0);
    lit.slot(kGlowSlot).color(kLampColors[lamp].lit).panel(rectangle(Vec2(-radius), Vec2(radius)), -kClearOfLens);
    if (lamp == kBrakeLamp) model.brakeLamps.push_back(centre);
}

void Coachwork::lamps(Lamp lamp, const Shell& shell, const Stencil& right, int layer) {
    if (outlineOnly && !detailed) return;
    for (const Stencil& stencil : {right, right.mirrored()}) {
        const Rect extent = extentOf(stencil.outline);
        const Lamp own = onSide(lamp, extent.centre().x);
        Shell lens = shell.copy(stencil).lift(layerHeight(layer));
        keep(lens.refinish(lensFinish(own)));
        const auto centre = lens.hit(stencil.view, extent.centre());
        if (!detailed || !centre) continue;
        lens.lift(layerHeight(1)).refinish({kLensSlot, kLampColors[own].lit}).addTo(lit_[own]);
        addGlow(own, centre->position, stencil.view == View::Front ? 1 : -1, 0.08f + extent.size().y);
        if (lamp == kHeadLamp) model.headLamps = {0, centre->position.y, centre->position.z};
    }
}

void Coachwork::addRoundLens(Vec3 centre, float facing, float radius, Finish lens, Finish bezel) {
    const int sides = detailed ? kLensSides : kLensSides / 2;
    addDome(solid(lens), centre, facing, radius, {{1, 0.22f}, {0, 0.5f}}, sides);
    if (detailed)
        addDome(solid(bezel), centre, facing, radius, {{0, -0.35f}, {1.15f, -0.3f}, {1.22f, 0.22f}, {0, 0.22f}}, sides);
}

void Coachwork::roundLamps(Lamp lamp, Vec3 right, float facing, float radius, Finish bezel) {
    for (const Vec3& centre : pairOf(right)) {
        const Lamp own = onSide(lamp, centre.x);
        addRoundLens(centre, facing, radius, lensFinish(own), bezel);
        addDome(lit_[own].slot(kLensSlot).color(kLampColors[own].lit), centre, facing, radius,
                {{1.03f, 0.26f}, {0, 0.56f}}, kLensSides);
        addGlow(own, centre, facing, 0.04f + 2.2f * radius);
    }
    if (lamp == kHeadLamp) model.headLamps = {0, right.y, right.z};
}

void Coachwork::roundLenses(Vec3 right, float facing, float radius, Color color) {
    for (const Vec3& centre : pairOf(right))
        addRoundLens(centre, facing, radius, {kEnamelSlot, color}, finish::kBlackTrim);
}

void Coachwork::beacons(Vec3 right, Vec3 size) {
    for (const Vec3& centre : pairOf(right)) {
        const Lamp own = onSide(kLeftBeacon, centre.x);
        block(lensFinish(own), centre, size, 0.04f);
        lit_[own].slot(kLensSlot).color(kLampColors[own].lit).roundedBox(centre, size + 0.012f, 0.04f);
        for (const float facing : {-1.f, 1.f}) addGlow(own, centre + Vec3(0, 0, facing * size.z / 2), facing, 0.5f);
    }
}

Rect Coachwork::placeLabel(const std::string& text, Vec2 size, float leastPixels) {
    constexpr float kPixelsPerMetre = 120, kMostWidth = 1024, kGap = 4;
    const Vec2 pixels =
        glm::round(size * std::min(std::max(kPixelsPerMetre, leastPixels / size.y), kMostWidth / size.x));
    for (const Label& label : model.labels) {
        if (label.text == text && label.area.size() == pixels) return label.area;
    }
    if (!detailed) {
        // A stand-in's areas differ from the full vehicle's by a few millimetres: it borrows the cell of the same
        // words whose shape comes nearest.
        const auto misfit = [&](const Label& label) {
            const Vec2 cell = label.area.size();
            return label.text == text ? std::abs(cell.x / cell.y - pixels.x / pixels.y) : kInfinity;
        };
        const auto nearest = std::ranges::min_element(model.labels, {}, misfit);
        if (nearest != model.labels.end() && nearest->text == text) return nearest->area;
    }
    const Vec2 corner{0, model.labels.empty() ? 0 : model.labels.back().area.max.y + kGap};
    model.labels.push_back({text, {corner, corner + pixels}});
    return model.labels.back().area;
}

void Coachwork::letter(const Shell& shell, View view, Rect area, const std::string& text, Color color, int layer) {
    if (text.empty() || (outlineOnly && !detailed)) return;
    if (view == View::Sides) {
        for (const View side : {View::Left, View::Right}) letter(shell, side, area, text, color, layer);
        return;
    }
    const Rect cell = placeLabel(text, area.size());
    Shell patch = shell.copy({view, rectangle(area.min, area.max)});
    patch.editCorners([&](Vertex& corner) {
        Vec2 share = shareOf(area, project(view, corner.position));
        if (view == View::Left || view == View::Front) share.x = 1 - share.x;
        corner.uv = glm::mix(cell.min, cell.max, share);
    });
    keep(patch.lift(layerHeight(layer)).refinish({kLetteringSlot, color}));
}

void Coachwork::letterPanel(Vec2 size, const std::string& text, Color color, float leastPixels) {
    if (text.empty()) return;
    const Rect cell = placeLabel(text, size, leastPixels);
    const auto saved = solids_.scope();
    solid({kLetteringSlot, color}).uvArea(cell.min, cell.max).panel(rectangle(-size / 2.f, size / 2.f));
}

Coachwork::Mark Coachwork::mark() const {
    Mark mark{.facets = skin_.facets().size()};
    for (const Mesh::Indices& indices : solids_.mesh().subMeshes) mark.indices.push_back(indices.size());
    return mark;
}

MeshPtr Coachwork::finishMesh() {
    // Each slot's runs of indices built enclosed, the kept facets' among them as they are added.
    std::vector<std::array<std::size_t, 2>> enclosedIndices[kBodySlotCount];
    const auto note = [&](const Mark& from, const Mark& to) {
        for (std::size_t slot = 0; slot < to.indices.size() && slot < kBodySlotCount; ++slot) {
            const std::size_t first = slot < from.indices.size() ? from.indices[slot] : 0;
            if (to.indices[slot] > first) enclosedIndices[slot].push_back({first, to.indices[slot]});
        }
    };
    std::size_t facetsAdded = 0;
    for (const auto& [from, to] : enclosed_) {
        note(from, to);
        skin_.addTo(solids_, facetsAdded, from.facets);
        const Mark before = mark();
        skin_.addTo(solids_, from.facets, to.facets);
        note(before, mark());
        facetsAdded = to.facets;
    }
    skin_.addTo(solids_, facetsAdded, skin_.facets().size());
    MeshPtr built =
        solids_.shadeNearGround(marks.sill, 0.45f, 0.2f).build(kBodySlotCount + (detailed ? 0 : kLampCount));
    if (!linedPart && !enclosure) return built;
    Mesh mesh = *built;
    // What lies in front of the lined part goes last in each slot, in its order; each triangle's mark of lying
    // enclosed goes with it.
    const auto outside = [&](std::uint32_t index) {
        const Vec3& point = mesh.vertices[index].position;
        return point.z > linedPart->front && point.y > linedPart->foot;
    };
    for (std::size_t slot = 0; slot < mesh.subMeshes.size(); ++slot) {
        Mesh::Indices& indices = mesh.subMeshes[slot];
        std::vector<std::uint8_t> isEnclosed(indices.size() / 3, 0);
        if (enclosure && slot < kBodySlotCount) {
            for (const auto& [first, end] : enclosedIndices[slot])
                std::fill(isEnclosed.begin() + std::ptrdiff_t(first / 3), isEnclosed.begin() + std::ptrdiff_t(end / 3),
                          1);
        }
        if (linedPart) {
            Mesh::Indices inFront;
            std::vector<std::uint8_t> enclosedInFront;
            std::size_t kept = 0;
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                const bool hides = outside(indices[i]) && outside(indices[i + 1]) && outside(indices[i + 2]);
                if (hides) {
                    inFront.insert(inFront.end(), &indices[i], &indices[i] + 3);
                    enclosedInFront.push_back(isEnclosed[i / 3]);
                } else {
                    std::copy_n(&indices[i], 3, &indices[kept]);
                    isEnclosed[kept / 3] = isEnclosed[i / 3];
                    kept += 3;
                }
            }
            if (!inFront.empty()) {
                std::ranges::copy(inFront, indices.begin() + static_cast<std::ptrdiff_t>(kept));
                std::ranges::copy(enclosedInFront, isEnclosed.begin() + static_cast<std::ptrdiff_t>(kept / 3));
                mesh.hiddenRuns.push_back({static_cast<std::uint32_t>(slot), static_cast<std::uint32_t>(kept / 3),
                                           static_cast<std::uint32_t>(inFront.size() / 3)});
            }
        }
        for (std::size_t first = 0; first < isEnclosed.size();) {
            if (!isEnclosed[first]) {
                ++first;
                continue;
            }
            std::size_t end = first;
            while (end < isEnclosed.size() && isEnclosed[end]) ++end;
            mesh.enclosedRuns.push_back({static_cast<std::uint32_t>(slot), static_cast<std::uint32_t>(first),
                                         static_cast<std::uint32_t>(end - first)});
            first = end;
        }
    }
    if (linedPart) mesh.section = linedPart->section;
    if (!mesh.enclosedRuns.empty()) mesh.enclosure = enclosure;
    return makeMesh(std::move(mesh));
}

VehicleModel Coachwork::finishModel() {
    if (!doorOutline_.empty()) {
        // The doors are cut from the facets kept, which no longer lie where they were marked.
        cutSideDoors();
        enclosed_.clear();
    }
    model.body = finishMesh();
    for (int lamp = 0; lamp < kLampCount; ++lamp) {
        if (!lit_[lamp].empty()) model.litLamps[lamp] = lit_[lamp].build(kLitSlotCount);
    }
    return model;
}

} // namespace kb::art::vehicles
