#pragma once

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "art/vehicles/shell.hpp"
#include "art/vehicles/vehicle_model.hpp"

namespace kb::art::vehicles {

/// The least height of a label's words on the lettering sheet, in its pixels.
inline constexpr float kLeastLabelPixels = 15;

namespace finish {
inline constexpr Finish kPaint{kPaintSlot, Color::hex(0xFFFFFF)};
inline constexpr Finish kShadedPaint{kPaintSlot, Color::hex(0xC4C4C4)};
inline constexpr Finish kSeam{kPaintSlot, Color::hex(0x707070)};
inline constexpr Finish kBlackTrim{kMatteSlot, Color::hex(0x1D2026)};
inline constexpr Finish kUnderside{kMatteSlot, Color::hex(0x111216)};
inline constexpr Finish kPlastic{kMatteSlot, Color::hex(0x353A44)};
inline constexpr Finish kGlossBlack{kEnamelSlot, Color::hex(0x14171D)};
inline constexpr Finish kWhiteEnamel{kEnamelSlot, Color::hex(0xF4F5F2)};
inline constexpr Finish kSteel{kEnamelSlot, Color::hex(0xAEB6C0)};
inline constexpr Finish kChrome{kChromeSlot, Color::hex(0xE4E9F0)};
inline constexpr Finish kGlass{kGlassSlot, Color::hex(0x24405A)};
} // namespace finish

/// A `Simple` vehicle is lettered on a sheet of its own, unless it is given the labels of a full one to borrow their
/// cells, as a stand-in is. A `Driving` one is the full one with its round parts and rounded edges in as few sides as
/// keep them within the coachwork's `roundTolerance` of the full one's: what is seen of it from a driving camera's
/// distance on.
enum class Detail { Full, Driving, Simple };

/// The places of a finished shape that extras are fitted to.
struct Landmarks {
    Volume hull;  ///< the lower body, or all of a bus
    Volume cabin; ///< what carries the roof
    Shell flank;  ///< the sides and ends, with their openings cut
    Shell top;    ///< everything seen from above
    Rect banner;  ///< the (z, y) panel of each side that is free for lettering
    float front = 0, rear = 0;
    float sill = 0, belt = 0;
    float roofFront = 0, roofRear = 0; ///< the level part of the roof
};

/// A part of the body closed all round but at its foot by a lining that faces in, and a section through it: what lies
/// wholly in front of `front` and above `foot` is outside it, and a line to such a point from within the part, which
/// stays above the foot, leaves through the lining. So an eye that sees it through the section sees the lining in
/// front of it (`Mesh::Section`).
struct LinedPart {
    Mesh::Section section;
    float front = 0, foot = 0;
};

/// What the windows of a vehicle made without a cabin show of one, as the near model's glass does: the seats up to
/// `seatsRise` metres above a window's foot, and the lining over them.
struct CabinTint {
    Color seats = Color::hex(0x565C69), lining = Color::hex(0x8D929B);
    float seatsRise = 0.2f;
    float shade = 0.8f; ///< of the light outside that the cabin takes under its roof
};

/// A vehicle while it is being built: the tools that every shape and extra works with, and what they have made.
class Coachwork {
public:
    Coachwork(const VehicleDesign& design, Detail detail, float roundTolerance = 0);

    const VehicleDesign& design;
    const Detail detail;
    const bool detailed;
    const float roundTolerance; ///< metres; 0 but for a `Driving` vehicle
    /// Whether what the windows show of the cabin is painted on their glass, which hides what lies behind it, rather
    /// than built behind them: always on a `Simple` vehicle, and on the `Driving` one of a shape whose cabin that
    /// camera sees only through its windows, which sets it before it glazes them.
    bool cabinOnGlass;
    /// Whether only what gives the vehicle its outline is built, for the sun's map to take its shadow from: none of
    /// the patches laid a few millimetres over its shells (panes, lamps, trims, writing) on a simple vehicle.
    bool outlineOnly = false;
    VehicleModel model;
    Landmarks marks;
    CabinTint cabinTint;
    /// Set where a lining closes the cabin: what lies in front of it comes last in each slot of the body, left out
    /// of a view that sees it through the section.
    std::optional<LinedPart> linedPart;
    /// Set where a part of the body is closed all round but at its foot and at an opening: what is built `enclosed`
    /// lies within it, on the inner side of both, and is left out of a view from outside it on that side of both.
    std::optional<Mesh::Enclosure> enclosure;
    /// Builds what `draw` builds, solids and shells kept, as lying within the `enclosure`.
    template <class Draw> void enclosed(Draw&& draw) {
        const Mark from = mark();
        draw();
        enclosed_.push_back({from, mark()});
    }

    Finish accent() const { return {kEnamelSlot, design.accent}; }

    /// The builder of the body's solid parts, set to a finish.
    MeshBuilder& solid(Finish finish);
    /// A solid block, with rounded edges on a detailed vehicle.
    void block(Finish finish, Vec3 centre, Vec3 size, float radius = 0.03f);
    template <class Draw> void bothSides(Draw&& draw) { solids_.bothSides(draw); }

    Shell shell(const Volume& volume, Finish finish, Fineness fineness = {}) const;
    void keep(const Shell& shell) { skin_.add(shell); }
    /// Keeps the shell's inner face, on a detailed vehicle.
    void line(Shell shell, Color color);

    /// Lays a patch over a shell; higher layers cover lower ones.
    void overlay(const Shell& shell, const Stencil& stencil, Finish finish, int layer = 1);
    void overlayPair(const Shell& shell, const Stencil& right, Finish finish, int layer = 1);
    /// Fits a window in a black frame, and returns its pane.
    Shell glaze(Shell& shell, const Stencil& stencil, float frameWidth, Finish frame = finish::kGlossBlack);
    /// Lays a pane over a shell of a vehicle without a cabin, tinted with what it would show of one.
    void tintPane(const Shell& shell, const Stencil& stencil, const CabinTint& tint, int layer = 2);
    /// Keeps the pane in the cabin's tint, which `cabinOnGlass` paints on the glass.
    void keepTinted(Shell pane, const Stencil& stencil, const CabinTint& tint);
    /// Opens an arch over each wheel that the shell reaches.
    void cutArches(Shell& shell, Finish lip, float lipWidth = 0.05f);
    /// Makes a door of all that lies behind the outline on each side, hinged at its front edge.
    void hingeSideDoors(Outline outline, float beyond);

    /// A pair of lamps flush with the shell. Either indicator or beacon stands for both, each on its own side.
    void lamps(Lamp lamp, const Shell& shell, const Stencil& right, int layer = 3);
    /// A pair of domed lamps that face along z, forwards if `facing` is positive.
    void roundLamps(Lamp lamp, Vec3 right, float facing, float radius, Finish bezel = finish::kBlackTrim);
    /// The same, but never lit.
    void roundLenses(Vec3 right, float facing, float radius, Color color);
    /// A pair of blocks that light up all round.
    void beacons(Vec3 right, Vec3 size);

    /// Writes on a shell, as large as fits the area.
    void letter(const Shell& shell, View view, Rect area, const std::string& text, Color color, int layer = 4);
    /// Writes on a panel at the origin of the solid builder's space, read from -z, painted at least `leastPixels`
    /// tall on the lettering sheet.
    void letterPanel(Vec2 size, const std::string& text, Color color, float leastPixels = kLeastLabelPixels);

    /// The end of the work on a detailed vehicle.
    VehicleModel finishModel();
    /// The end of the work on a simple one: the body slots, then one slot for each lamp.
    MeshPtr finishMesh();

private:
    /// How much has been built: each slot's indices among the solids, and the facets kept.
    struct Mark {
        std::vector<std::size_t> indices;
        std::size_t facets = 0;
    };
    Mark mark() const;
    float layerHeight(int layer) const;
    Finish lensFinish(Lamp lamp) const;
    void addRoundLens(Vec3 centre, float facing, float radius, Finish lens, Finish bezel);
    void addGlow(Lamp lamp, Vec3 centre, float facing, float radius);
    Rect placeLabel(const std::string& text, Vec2 size, float leastPixels = kLeastLabelPixels);
    void cutSideDoors();

    MeshBuilder solids_;
    Shell skin_;
    std::array<MeshBuilder, kLampCount> lit_;
    Outline doorOutline_;
    float doorsBeyond_ = 0;
    std::vector<std::array<Mark, 2>> enclosed_; ///< from and to
};

/// The row of a table with that name; `field` names the design's field in the error.
template <class Table> const auto& rowNamed(const Table& table, std::string_view name, std::string_view field) {
    const auto row = std::ranges::find_if(table, [&](const auto& candidate) { return candidate.name == name; });
    if (row == std::end(table))
        throw std::invalid_argument(std::string(field) + ": unknown \"" + std::string(name) + '"');
    return *row;
}

/// Builds the design's shape, then its extras.
void buildCoachwork(Coachwork& work);

} // namespace kb::art::vehicles
