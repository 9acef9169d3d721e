#pragma once

#include "engine/core/math.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/wall_cover.hpp"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace kb {

/// Picks out the triangles of one slot of a mesh that may colour a pixel. A software rasteriser shades every vertex,
/// on one thread, before it finds that most triangles face away, lie outside the picture or fall between pixels. It
/// reads the slot's indices where they lie, so it must not outlive the mesh or a change to it.
class TriangleSieve {
public:
    enum class Front { Clockwise, Anticlockwise, Both };
    /// A line across the picture, as (a, b, c): a point of the clip space lies beyond it where a x + b y + c w > 0.
    using Limit = Vec3;
    static constexpr std::size_t kMostLimits = 24;
    /// Pixels across each column whose top `sift` can tell.
    static constexpr int kTopColumn = 8;
    /// Triangles, in the mesh's order, told whole by their box before one by one.
    static constexpr std::size_t kClusterSize = 64;

    /// The forms of the sifting's first test and of its points' projection that this processor runs, the plain one
    /// first: `WideVectors`, eight triangles or eight points at once in the processor's 32-byte vectors, where it has
    /// them. Every form keeps the same triangles.
    enum class Form { Plain, WideVectors };
    static std::span<const Form> formsHere();
    /// The quickest of them, chosen once by what the processor has.
    static Form quickest();

    /// Of `clusterSize` triangles at most in each cluster; with none, every triangle is told one by one.
    TriangleSieve(const Mesh& mesh, std::size_t slot, std::size_t clusterSize = kClusterSize);

    /// Appends their indices, in the mesh's order, for a picture of `size` pixels that is sampled at their centres:
    /// a triangle that faces away or covers no pixel's centre is left out. Those wholly beyond any of `limits` are
    /// left out too, as those outside the picture are, and those that the walls of `cover`, a cover of the same view,
    /// hide whole. Of a part in two forms (`Mesh::TwoForms`), the one for the eye's distance is kept, and the near one
    /// where `toClip` has no eye, as a sun's parallel view. Of the mesh's `hiddenRuns`, those that the eye sees through
    /// its `section` are left out, and counted in `hidden`, in indices; they still fill `cover`, as what hides them
    /// hides what lies behind them. So are the `enclosedRuns`, for an eye outside the mesh's `enclosure` on the inner
    /// side of both its planes. Raises each of `tops`, for a column of `kTopColumn` pixels
    /// from the left, to the highest that a kept triangle may reach over it, in pixels up from the bottom.
    /// Unless `inOrder`, as for a see-through surface, those kept that the driver clips come first, in the mesh's order
    /// among themselves: returns how many indices they take. A driver clips every triangle of a draw in which one needs
    /// it. It clips those that reach before the eye or past its far end, and past the sides of the viewport that the
    /// picture is drawn through: `through` times the picture's width and height round its middle (see
    /// `gl::widening`). Those that reach past the picture's sides but need no clipping follow them, then the rest.
    /// Given `heightIn`, the row of the mesh's place in the world that gives a point's height, the kept triangles are
    /// solid and fill `cover` over the ground (`WallCover::fillOver`).
    /// Given `behindSolid`, once `cover` is filled, those that the solid triangles it took hide whole are left out too.
    /// Given `numbers`, appends to it the number of each triangle kept, by its place in the slot, one for every three
    /// indices appended to `kept` and in their order.
    std::size_t sift(const Mat4& toClip, IVec2 size, Front front, Mesh::Indices& kept,
                     std::span<const Limit> limits = {}, const WallCover* cover = nullptr, std::span<float> tops = {},
                     bool inOrder = false, std::optional<Vec4> heightIn = std::nullopt, std::size_t* hidden = nullptr,
                     bool behindSolid = false, IVec2 through = IVec2(1), Form form = quickest(),
                     std::vector<std::uint32_t>* numbers = nullptr) const;

    /// How many indices are left, and how many of them, from the first, the driver clips.
    struct Left {
        std::size_t count, reaching;
        bool operator==(const Left&) const = default;
    };
    /// Of the triangles that `sift` kept for the same view, `limits` and `cover`, given by their indices and the
    /// numbers it wrote of them, the first `reaching` indices those that the driver clips: leaves out, in place and in
    /// order, those that the solid triangles that `cover` has taken since hide whole. They are left out just as `sift`
    /// asked again with `behindSolid` would leave them out, but only the triangles kept are projected again and only
    /// whether they lie behind the solid triangles is asked, by cluster and then one by one. Unless the mesh has
    /// `hiddenRuns`, whose count of those the section hides `sift` gives afresh: `hidesThroughSection`.
    Left leaveOutBehindSolid(const Mat4& toClip, IVec2 size, std::span<std::uint32_t> kept,
                             std::span<std::uint32_t> numbers, std::size_t reaching, std::span<const Limit> limits,
                             const WallCover& cover) const;
    /// Whether some of its triangles may be hidden behind its mesh's section.
    bool hidesThroughSection() const { return !hiddenRuns_.empty(); }

private:
    void makeClusters(std::size_t most);

    using Triangle = std::array<std::uint32_t, 3>; ///< numbers of points

    /// A run of triangles of one form, by number.
    struct FormRun {
        std::size_t first, end;
        std::uint32_t part;
        bool isFar;
    };

    /// Triangles that follow each other, within one form of a part, told whole where they may be: all beyond one side
    /// or limit, all behind the cover, or all within the picture.
    struct Cluster {
        std::uint32_t first, end; ///< triangles, by number
        /// The points first used by its triangles, by number; and where in `owners_` the clusters whose own points its
        /// triangles use lie, itself among them unless they use none of their own.
        std::uint32_t pointsFirst, pointsEnd, ownersFirst, ownersEnd;
        Vec3 low, high, centre;
    };

    std::vector<Vec3> points_; ///< each once, however many vertices share it
    std::vector<Mesh::TwoForms> twoForms_;
    std::vector<FormRun> formRuns_; ///< in order
    std::optional<Mesh::Section> section_;
    std::vector<std::array<std::size_t, 2>> hiddenRuns_; ///< first and end, by number
    std::optional<Mesh::Enclosure> enclosure_;
    std::vector<std::array<std::size_t, 2>> enclosedRuns_; ///< first and end, by number
    std::vector<Triangle> triangles_;
    std::vector<Cluster> clusters_; ///< in order, every triangle in one
    std::vector<std::uint32_t> owners_;
    std::span<const std::uint32_t> indices_;
    bool toldWhole_;
};

} // namespace kb
