#pragma once

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/render/fwd.hpp"
#include "engine/render/gpu_slot.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace kb {

namespace gl {
struct MeshObject;
}

struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
    Color color{1, 1, 1, 1}; ///< multiplies the material's colour and texture
};

/// Triangles, in one index list for each material slot. Triangle (a, b, c) faces along cross(b - a, c - a), which is
/// clockwise as seen from its front.
class Mesh {
public:
    using Indices = std::vector<std::uint32_t>;

    std::vector<Vertex> vertices;
    std::vector<Indices> subMeshes;
    /// False for a mesh that is only drawn: once the card has its vertices, they are let go of here, and it can no
    /// longer be changed or added to another. Its bounds stay.
    bool keepsVertices = true;

    /// A part drawn in two forms, a near one and a simpler far one, in runs of the slots' triangles: sifted for a
    /// view, the far form stands in for the near one once the eye is `from` or more from `centre`, in the mesh's own
    /// space and units. Drawn whole, unsifted, the mesh shows the near forms, as the far forms' runs come last in each
    /// slot, from `nearFormsEnd`.
    struct TwoForms {
        Vec3 centre{0};
        float from = 0;
    };
    /// Triangles `first` to `first + count` of a slot, counted in triangles: one form of `twoForms[part]`.
    struct FormRun {
        std::uint32_t part = 0;
        std::uint32_t slot = 0;
        std::uint32_t first = 0, count = 0;
        bool isFar = false;
    };
    std::vector<TwoForms> twoForms;
    std::vector<FormRun> formRuns;
    /// The indices of a slot drawn whole: all but the far forms, which follow them.
    std::size_t nearFormsEnd(std::size_t slot) const;

    /// A section at z = `z`, from `min` to `max` in (x, y), through a part of the mesh closed by surfaces of its own
    /// that face in: a line from a point within the part to a point of `hiddenRuns`, which lie outside it, meets one
    /// of them on the way out. So an eye at a lower z that sees such a point through the section sees that surface
    /// in front of it, wherever the eye stands.
    struct Section {
        float z = 0;
        Vec2 min{0}, max{0};
    };
    /// Triangles `first` to `first + count` of a slot, counted in triangles, each wholly beyond `section` and outside
    /// the part it crosses: sifted for a view whose eye sees all three corners of one of them through the section, it
    /// is left out, as what the part hides. Drawn whole, they are drawn.
    struct HiddenRun {
        std::uint32_t slot = 0;
        std::uint32_t first = 0, count = 0;
    };
    std::optional<Section> section;
    std::vector<HiddenRun> hiddenRuns;

    /// A part of the mesh within `low` to `high`, closed by surfaces of its own that face out but for an opening in
    /// the plane where `dot(opening, (p, 1))` is 0, on whose side where that is below 0 the part lies, and for gaps
    /// low down that no eye sees into from the side of the plane `foot` where `dot(foot, (p, 1))` is below 0. A line
    /// from such an eye outside the part, on that side of both planes, to a point within the part passes through
    /// neither the opening nor the gaps: the eye sees the point only through the part's own surfaces, which are drawn
    /// in front of it.
    struct Enclosure {
        Vec4 opening{0}, foot{0};
        Vec3 low{0}, high{0};
    };
    /// Triangles of a slot, as `HiddenRun`, that lie within `enclosure`, on the inner side of its opening: sifted for
    /// a view whose eye stands outside it on the inner side of both its planes, they are left out.
    std::optional<Enclosure> enclosure;
    std::vector<HiddenRun> enclosedRuns;

    /// Call after changing a mesh that has already been drawn or measured. The card's copy is written over in place
    /// when it is next drawn.
    void markChanged();
    /// Counts the calls to `markChanged`, so that the card's copy can tell whether it is out of date.
    std::uint64_t changes() const { return changes_; }

    /// Adds one slot of another mesh, moved by `transform`, to one slot of this. Unused vertices are left behind.
    void append(const Mesh& source, std::size_t sourceSlot, std::size_t slot, const Mat4& transform = Mat4(1));

    const Bounds& bounds() const;
    std::size_t triangleCount() const;
    /// Shared by `makeMesh`, so that nothing changes it any more: a copy of it can be changed again.
    bool isShared() const { return shared_.value; }

    GpuSlot<gl::MeshObject> gpu;

private:
    friend MeshPtr makeMesh(Mesh mesh);

    /// Not passed on to a copy.
    struct Shared {
        bool value = false;
        Shared() = default;
        Shared(const Shared&) {}
        Shared& operator=(const Shared&) { return *this; }
    };

    mutable std::optional<Bounds> bounds_;
    std::uint64_t changes_ = 0;
    Shared shared_;
};

MeshPtr makeMesh(Mesh mesh);

/// Shared shapes one metre across, centred on the origin.
const MeshPtr& cubeMesh();
const MeshPtr& sphereMesh();
/// Upright, facing -z: seen by a camera that looks along +z.
const MeshPtr& quadMesh();
/// Lying flat, facing up.
const MeshPtr& planeMesh();

} // namespace kb
