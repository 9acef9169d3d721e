#pragma once

#include "engine/render/mesh.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace kb::art {

/// A mesh kept to be built into others, or made whole again, in about half the room: a corner's normal, colour and
/// place in the texture are numbers into lists, which most corners share, and its indices take 16 bits. It is made of
/// parts, so that two meshes can share one: a building seen near and far shares the walls and roofs that show from any
/// distance. Made whole, or added to a builder, it gives the mesh that it was made from, to the byte.
class CompactMesh {
public:
    /// How far a mesh had been built: its corners, and the indices in each of its slots.
    struct Mark {
        std::size_t corners = 0;
        std::vector<std::size_t> indices;

        static Mark of(const Mesh& mesh);
    };

    /// The normals, places in the texture and colours that a part's corners are numbered by.
    struct Lists {
        std::vector<Vec3> normals;
        std::vector<Vec2> uvs;
        std::vector<Color> colors;

        std::size_t bytes() const;
    };

    class Part;

    /// While one lives, the parts made on its thread number their corners in lists that they share, as many as 16 bits
    /// number: the town's models have most of their normals, colours and places in the texture in common.
    class [[nodiscard]] Sharing {
    public:
        Sharing();
        Sharing(const Sharing&) = delete;
        Sharing& operator=(const Sharing&) = delete;
        ~Sharing();

        struct Numbers;

    private:
        friend class CompactMesh::Part;

        std::unique_ptr<Numbers> numbers_;
        Sharing* outer_;
    };

    /// A run of corners and the triangles between them, each slot's indices counted from its first corner.
    class Part {
    public:
        /// What `mesh` gained between two marks, which its triangles there must not reach outside of.
        Part(const Mesh& mesh, const Mark& from, const Mark& to);

        std::size_t cornerCount() const { return wide_.empty() ? corners_.size() : wide_.size(); }
        Vertex corner(std::size_t i) const {
            if (!wide_.empty()) return wide_[i];
            const Corner& corner = corners_[i];
            return {corner.position, lists_->normals[corner.normal], lists_->uvs[corner.uv],
                    lists_->colors[corner.color]};
        }
        /// Calls `use(vertex)` for each corner, in order.
        template <class Use> void eachCorner(Use&& use) const {
            if (!wide_.empty()) {
                for (const Vertex& corner : wide_) use(corner);
                return;
            }
            const Vec3* const normals = lists_->normals.data();
            const Vec2* const uvs = lists_->uvs.data();
            const Color* const colors = lists_->colors.data();
            for (const Corner& corner : corners_)
                use(Vertex{corner.position, normals[corner.normal], uvs[corner.uv], colors[corner.color]});
        }
        std::size_t slotCount() const { return slotStarts_.size() - 1; }
        /// Calls `use(a, b, c)` for each whole triangle of a slot, by its corners' numbers in the part.
        template <class Use> void eachTriangle(std::size_t slot, Use&& use) const {
            if (slot >= slotCount()) return;
            const std::size_t start = slotStarts_[slot], end = slotStarts_[slot + 1];
            const auto each = [&](const auto& indices) {
                for (std::size_t i = start; i + 2 < end; i += 3)
                    use(std::uint32_t(indices[i]), std::uint32_t(indices[i + 1]), std::uint32_t(indices[i + 2]));
            };
            if (narrowIndices_.empty())
                each(wideIndices_);
            else
                each(narrowIndices_);
        }
        /// Adds a slot's indices, each `first` more, to a list.
        void appendIndices(std::size_t slot, std::uint32_t first, Mesh::Indices& indices) const;
        /// The room that it takes, in bytes, but for its lists.
        std::size_t bytes() const;
        const std::shared_ptr<const Lists>& lists() const { return lists_; }
        /// Corner for corner and index for index, to the byte.
        bool operator==(const Part& other) const;

    private:
        struct Corner {
            Vec3 position;
            std::uint16_t normal, uv, color, unused;
        };
        // A part of more corners than 16 bits can number keeps them whole.
        std::vector<Corner> corners_;
        std::vector<Vertex> wide_;
        std::shared_ptr<const Lists> lists_;
        std::vector<std::uint16_t> narrowIndices_;
        std::vector<std::uint32_t> wideIndices_;
        std::vector<std::size_t> slotStarts_; ///< one for each slot and one past the last
    };
    using PartPtr = std::shared_ptr<const Part>;

    /// The whole of a mesh, in one part.
    explicit CompactMesh(const Mesh& mesh);
    /// In two parts, before `cut` and after it, where each of its triangles lies wholly on one side of the cut (or else
    /// in one). The second is `sharing`'s own last part where the two are the same.
    CompactMesh(const Mesh& mesh, const Mark& cut, const CompactMesh* sharing = nullptr);

    const Bounds& bounds() const { return bounds_; }
    std::size_t cornerCount() const { return cornerCount_; }
    std::size_t slotCount() const { return slotCount_; }
    const std::vector<PartPtr>& parts() const { return parts_; }
    /// Calls `use(a, b, c)` for each triangle of a slot, by its corners' numbers in the whole mesh, in order.
    template <class Use> void eachTriangle(std::size_t slot, Use&& use) const {
        std::uint32_t first = 0;
        for (const PartPtr& part : parts_) {
            part->eachTriangle(
                slot, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) { use(first + a, first + b, first + c); });
            first += std::uint32_t(part->cornerCount());
        }
    }
    /// Calls `use(vertex)` for each corner, in order.
    template <class Use> void eachCorner(Use&& use) const {
        for (const PartPtr& part : parts_) part->eachCorner(use);
    }
    /// The corner of that number in the whole mesh.
    Vertex corner(std::size_t i) const;

    /// The mesh made whole, shared by whatever holds it: it is made again only once they have all let go of it.
    MeshPtr whole() const;

private:
    std::vector<PartPtr> parts_;
    std::size_t cornerCount_ = 0;
    std::size_t slotCount_ = 0;
    bool keepsVertices_ = true;
    Bounds bounds_;
    mutable std::weak_ptr<const Mesh> whole_;
};

using CompactMeshPtr = std::shared_ptr<const CompactMesh>;

} // namespace kb::art
