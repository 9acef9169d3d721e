#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "art/geometry/mesh_builder.hpp"
#include "art/vehicles/volume.hpp"

namespace kb::art::vehicles {

/// What a surface is made of.
struct Finish {
    int slot = 0;
    Color color{1, 1, 1, 1};
};

/// Where a stencil is held. Side views use (z, y), end views (x, y) and the top view (x, z).
enum class View { Sides, Right, Left, Front, Rear, Top };

/// A convex outline held up to a shell: it picks out what faces it and lies behind it.
struct Stencil {
    View view = View::Sides;
    Outline outline;

    /// The same on the other side of the centre line.
    Stencil mirrored() const;
    Stencil grown(float distance) const { return {view, grow(outline, distance)}; }
};

/// How finely a volume is cut into facets.
struct Fineness {
    int edge = 2;                      ///< facets in each half of a rounded edge
    int across = 1, up = 1, along = 1; ///< facets over the flat parts
};

/// Bodywork as loose convex facets. Windows, arches and doors are cut out of it, and lamps and stripes are lifted
/// copies of it, so that every detail follows the curves it lies on.
class Shell {
public:
    struct Facet {
        std::vector<Vertex> corners;
        Finish finish;
    };

    Shell() = default;
    /// Everything but the volume's underside.
    Shell(const Volume& volume, const Fineness& fineness, Finish finish);

    Shell copy(const Stencil& stencil) const;
    /// Takes out, and returns, what the stencil picks.
    Shell cut(const Stencil& stencil);
    /// Takes out, and returns, the facets that `picks`, whole.
    Shell take(const std::function<bool(const Facet&)>& picks);
    /// Takes out every layer of one flank, inside and out, that lies further than `beyond` from the centre line.
    Shell cutThrough(const Stencil& stencil, float beyond);
    /// Where the stencil's point lands, if it does.
    std::optional<Vertex> hit(View view, Vec2 point) const;

    Shell& add(const Shell& other);
    Shell& refinish(Finish finish);
    Shell& lift(float distance);
    /// Turns it inside out, to be seen from within.
    Shell& flip();
    Shell& editCorners(const std::function<void(Vertex&)>& edit);

    const std::vector<Facet>& facets() const { return facets_; }
    void addTo(MeshBuilder& builder) const { addTo(builder, 0, facets_.size()); }
    /// Facets `first` to `end` alone.
    void addTo(MeshBuilder& builder, std::size_t first, std::size_t end) const;

private:
    Shell split(const Stencil& stencil, const std::function<bool(const Facet&)>& picks);

    std::vector<Facet> facets_;
};

/// A point as the view's stencils see it.
Vec2 project(View view, Vec3 point);

} // namespace kb::art::vehicles
