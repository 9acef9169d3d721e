#pragma once

#include "engine/core/math.hpp"
#include "engine/render/mesh.hpp"

#include <array>

namespace kb {

/// Picks out the triangles of one slot of a mesh that may colour a pixel. A software rasteriser shades every vertex,
/// on one thread, before it finds that most triangles face away, lie outside the picture or fall between pixels.
class TriangleSieve {
public:
    enum class Front { Clockwise, Anticlockwise, Both };

    TriangleSieve(const Mesh& mesh, std::size_t slot);

    /// Appends their indices, in the mesh's order, for a picture of `size` pixels that is sampled at their centres.
    void sift(const Mat4& toClip, IVec2 size, Front front, Mesh::Indices& kept) const;

private:
    struct Triangle {
        std::array<std::uint32_t, 3> points;
        std::array<std::uint32_t, 3> vertices;
    };

    std::vector<Vec3> points_; ///< each once, however many vertices share it
    std::vector<Triangle> triangles_;
};

} // namespace kb
