#include "art/geometry/compact_mesh.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <span>
#include <stdexcept>

namespace kb::art {
namespace {

template <class T> bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

template <class T> std::size_t bytesOf(const std::vector<T>& values) { return values.capacity() * sizeof(T); }

/// The values met among a part's corners, each once, in the order first met. The same bits make the same value, so
/// that a negative zero stays one.
template <class Value> class Distinct {
public:
    explicit Distinct(std::size_t most) : table_(std::bit_ceil(std::max<std::size_t>(2 * most, 16)), kFree) {}

    std::uint16_t numberOf(const Value& value) {
        const std::size_t mask = table_.size() - 1;
        for (std::size_t at = hash(value) & mask;; at = (at + 1) & mask) {
            std::uint32_t& held = table_[at];
            if (held == kFree) {
                held = std::uint32_t(values.size());
                values.push_back(value);
                return std::uint16_t(held);
            }
            if (std::memcmp(&values[held], &value, sizeof(Value)) == 0) return std::uint16_t(held);
        }
    }

    std::vector<Value> values;

private:
    static constexpr std::uint32_t kFree = ~0u;

    static std::size_t hash(const Value& value) {
        static_assert(sizeof(Value) % sizeof(std::uint32_t) == 0);
        std::uint32_t words[sizeof(Value) / sizeof(std::uint32_t)];
        std::memcpy(words, &value, sizeof(Value));
        std::uint64_t h = 0x9E3779B97F4A7C15ull;
        for (const std::uint32_t word : words) h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        return std::size_t(h ^ (h >> 31));
    }

    std::vector<std::uint32_t> table_;
};

std::size_t indicesAt(const CompactMesh::Mark& mark, std::size_t slot) {
    return slot < mark.indices.size() ? mark.indices[slot] : 0;
}

/// Whether the triangles added between two marks are whole and use only the corners added between them.
bool isClosed(const Mesh& mesh, const CompactMesh::Mark& from, const CompactMesh::Mark& to) {
    for (std::size_t slot = 0; slot < to.indices.size(); ++slot) {
        const Mesh::Indices& indices = mesh.subMeshes[slot];
        if ((to.indices[slot] - indicesAt(from, slot)) % 3 != 0) return false;
        for (std::size_t i = indicesAt(from, slot); i < to.indices[slot]; ++i)
            if (indices[i] < from.corners || indices[i] >= to.corners) return false;
    }
    return true;
}

} // namespace

CompactMesh::Mark CompactMesh::Mark::of(const Mesh& mesh) {
    Mark mark{mesh.vertices.size(), {}};
    for (const Mesh::Indices& indices : mesh.subMeshes) mark.indices.push_back(indices.size());
    return mark;
}

CompactMesh::Part::Part(const Mesh& mesh, const Mark& from, const Mark& to) {
    const std::span<const Vertex> corners(mesh.vertices.data() + from.corners, to.corners - from.corners);
    constexpr std::size_t kNarrow = std::size_t(std::numeric_limits<std::uint16_t>::max()) + 1;
    const bool isNarrow = corners.size() <= kNarrow;
    if (isNarrow) {
        Distinct<Vec3> normals(corners.size());
        Distinct<Vec2> uvs(corners.size());
        Distinct<Color> colors(corners.size());
        corners_.reserve(corners.size());
        for (const Vertex& corner : corners) {
            corners_.push_back({corner.position, normals.numberOf(corner.normal), uvs.numberOf(corner.uv),
                                colors.numberOf(corner.color), 0});
        }
        normals_ = std::move(normals.values);
        uvs_ = std::move(uvs.values);
        colors_ = std::move(colors.values);
        normals_.shrink_to_fit();
        uvs_.shrink_to_fit();
        colors_.shrink_to_fit();
    } else {
        wide_.assign(corners.begin(), corners.end());
    }
    std::size_t count = 0;
    for (std::size_t slot = 0; slot < to.indices.size(); ++slot) count += to.indices[slot] - indicesAt(from, slot);
    (isNarrow ? narrowIndices_.reserve(count) : wideIndices_.reserve(count));
    slotStarts_.push_back(0);
    for (std::size_t slot = 0; slot < to.indices.size(); ++slot) {
        const Mesh::Indices& indices = mesh.subMeshes[slot];
        for (std::size_t i = indicesAt(from, slot); i < to.indices[slot]; ++i) {
            const auto index = std::uint32_t(indices[i] - from.corners);
            if (isNarrow)
                narrowIndices_.push_back(std::uint16_t(index));
            else
                wideIndices_.push_back(index);
        }
        slotStarts_.push_back(isNarrow ? narrowIndices_.size() : wideIndices_.size());
    }
}

void CompactMesh::Part::appendIndices(std::size_t slot, std::uint32_t first, Mesh::Indices& indices) const {
    if (slot >= slotCount()) return;
    const auto append = [&](const auto& own) {
        for (std::size_t i = slotStarts_[slot]; i < slotStarts_[slot + 1]; ++i) indices.push_back(first + own[i]);
    };
    if (narrowIndices_.empty())
        append(wideIndices_);
    else
        append(narrowIndices_);
}

std::size_t CompactMesh::Part::bytes() const {
    return sizeof(Part) + bytesOf(corners_) + bytesOf(wide_) + bytesOf(normals_) + bytesOf(uvs_) + bytesOf(colors_) +
           bytesOf(narrowIndices_) + bytesOf(wideIndices_) + bytesOf(slotStarts_);
}

bool CompactMesh::Part::operator==(const Part& other) const {
    return sameBytes(corners_, other.corners_) && sameBytes(wide_, other.wide_) &&
           sameBytes(normals_, other.normals_) && sameBytes(uvs_, other.uvs_) && sameBytes(colors_, other.colors_) &&
           narrowIndices_ == other.narrowIndices_ && wideIndices_ == other.wideIndices_ &&
           slotStarts_ == other.slotStarts_;
}

CompactMesh::CompactMesh(const Mesh& mesh) : CompactMesh(mesh, Mark{}) {}

CompactMesh::CompactMesh(const Mesh& mesh, const Mark& cut, const CompactMesh* sharing)
    : cornerCount_(mesh.vertices.size()), slotCount_(mesh.subMeshes.size()), keepsVertices_(mesh.keepsVertices),
      bounds_(mesh.bounds()) {
    const Mark end = Mark::of(mesh);
    if (!isClosed(mesh, {}, cut) || !isClosed(mesh, cut, end)) {
        parts_.push_back(std::make_shared<const Part>(mesh, Mark{}, end));
        return;
    }
    if (cut.corners > 0) parts_.push_back(std::make_shared<const Part>(mesh, Mark{}, cut));
    if (cut.corners == end.corners) return;
    auto rest = std::make_shared<const Part>(mesh, cut, end);
    if (sharing && !sharing->parts_.empty() && *sharing->parts_.back() == *rest)
        parts_.push_back(sharing->parts_.back());
    else
        parts_.push_back(std::move(rest));
}

Vertex CompactMesh::corner(std::size_t i) const {
    for (const PartPtr& part : parts_) {
        if (i < part->cornerCount()) return part->corner(i);
        i -= part->cornerCount();
    }
    throw std::out_of_range("no such corner");
}

MeshPtr CompactMesh::whole() const {
    if (MeshPtr made = whole_.lock()) return made;
    Mesh mesh;
    mesh.vertices.reserve(cornerCount_);
    eachCorner([&](const Vertex& corner) { mesh.vertices.push_back(corner); });
    mesh.subMeshes.resize(slotCount_);
    for (std::size_t slot = 0; slot < slotCount_; ++slot) {
        std::uint32_t first = 0;
        for (const PartPtr& part : parts_) {
            part->appendIndices(slot, first, mesh.subMeshes[slot]);
            first += std::uint32_t(part->cornerCount());
        }
    }
    mesh.keepsVertices = keepsVertices_;
    MeshPtr made = makeMesh(std::move(mesh));
    whole_ = made;
    return made;
}

} // namespace kb::art
