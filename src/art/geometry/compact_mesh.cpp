/*
 * Packs a mesh into parts whose corners hold 16-bit numbers into lists of distinct normals,
 * texture places and colours, and unpacks it again. A `CompactMesh` cuts its mesh at a `Mark` if
 * no triangle crosses the cut, and each `Part` numbers its corners through `Distinct` tables.
 * Those tables belong to the thread's innermost living `Sharing`, or to the part alone if there is
 * none. The tables go when their owner does, while the lists live on through the parts that point
 * to them.
 */
#include "art/geometry/compact_mesh.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <span>
#include <stdexcept>

namespace kb::art {
namespace {

template <class T> std::size_t bytesOf(const std::vector<T>& values) { return values.capacity() * sizeof(T); }

// 65536, the count of numbers from 0 to 65535, so a part of exactly that many corners is still
// narrow.
constexpr std::size_t kNarrow = std::size_t(std::numeric_limits<std::uint16_t>::max()) + 1;

/// Numbers the values met among corners, each once, in the order first met, into a list. The same bits make the same
/// value, so that a negative zero stays one.
template <class Value> class Distinct {
public:
    explicit Distinct(std::vector<Value>& values) : values_(values) { rehash(64); }

    std::uint16_t numberOf(const Value& value) {
        // Grows before the table is more than half full, at the 33rd value for a table of 64, so a
        // free place is always there to end the probing below.
        if (2 * (values_.size() + 1) > table_.size()) rehash(2 * table_.size());
        const std::size_t mask = table_.size() - 1;
        for (std::size_t at = hash(value) & mask;; at = (at + 1) & mask) {
            std::uint32_t& held = table_[at];
            if (held == kFree) {
                held = std::uint32_t(values_.size());
                values_.push_back(value);
                // The number is cut to 16 bits unchecked: whoever calls must first make sure of
                // room, as `hasRoomFor` does.
                return std::uint16_t(held);
            }
            if (std::memcmp(&values_[held], &value, sizeof(Value)) == 0) return std::uint16_t(held);
        }
    }

private:
    static constexpr std::uint32_t kFree = ~0u;

    static std::size_t hash(const Value& value) {
        static_assert(sizeof(Value) % sizeof(std::uint32_t) == 0);
        std::uint32_t words[sizeof(Value) / sizeof(std::uint32_t)];
        std::memcpy(words, &value, sizeof(Value));
        std::uint64_t h = 0x9E3779B97F4A7C15ull;
        for (const std::uint32_t word : words) h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        // Folds the high bits down, since the mask keeps only the low ones.
        return std::size_t(h ^ (h >> 31));
    }

    // `size` must be a power of two, for the mask. The values are already distinct, so each takes
    // the first free place without being compared, and keeps its number.
    void rehash(std::size_t size) {
        table_.assign(size, kFree);
        for (std::uint32_t i = 0; i < values_.size(); ++i) {
            std::size_t at = hash(values_[i]) & (size - 1);
            while (table_[at] != kFree) at = (at + 1) & (size - 1);
            table_[at] = i;
        }
    }

    std::vector<Value>& values_;
    std::vector<std::uint32_t> table_;
};

thread_local CompactMesh::Sharing* current = nullptr;

// A mark may know fewer slots than a later one, and a default mark none: a slot it lacks had no
// indices yet.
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

// `lists` must stay declared first, because the three tables are built on references into it.
struct CompactMesh::Sharing::Numbers {
    std::shared_ptr<Lists> lists = std::make_shared<Lists>();
    Distinct<Vec3> normals{lists->normals};
    Distinct<Vec2> uvs{lists->uvs};
    Distinct<Color> colors{lists->colors};

    // Reckons with the worst, that every corner brings a new value: with 65000 in the longest
    // list, 536 corners fit and 537 do not.
    bool hasRoomFor(std::size_t corners) const {
        return std::max({lists->normals.size(), lists->uvs.size(), lists->colors.size()}) + corners <= kNarrow;
    }
    // Shrinking gives back spare capacity and leaves every number as it was, so parts already made
    // from these lists still read rightly.
    ~Numbers() {
        lists->normals.shrink_to_fit();
        lists->uvs.shrink_to_fit();
        lists->colors.shrink_to_fit();
    }
};

// Puts itself in front of the `Sharing` in force before, which the destructor restores; nested
// ones must therefore end in reverse order, on the thread that made them.
CompactMesh::Sharing::Sharing() : numbers_(std::make_unique<Numbers>()), outer_(std::exchange(current, this)) {}

CompactMesh::Sharing::~Sharing() { current = outer_; }

std::size_t CompactMesh::Lists::bytes() const {
    return sizeof(Lists) + bytesOf(normals) + bytesOf(uvs) + bytesOf(colors);
}

CompactMesh::Mark CompactMesh::Mark::of(const Mesh& mesh) {
    Mark mark{mesh.vertices.size(), {}};
    for (const Mesh::Indices& indices : mesh.subMeshes) mark.indices.push_back(indices.size());
    return mark;
}

CompactMesh::Part::Part(const Mesh& mesh, const Mark& from, const Mark& to) {
    const std::span<const Vertex> corners(mesh.vertices.data() + from.corners, to.corners - from.corners);
    const bool isNarrow = corners.size() <= kNarrow;
    if (isNarrow) {
        // Numbered in the lists that are shared, unless they are too full to be sure of room, when the parts that come
        // after share new ones; else in its own.
        std::unique_ptr<Sharing::Numbers> own;
        // Only the tables are replaced: earlier parts keep the full lists alive through their own
        // pointers.
        if (current && !current->numbers_->hasRoomFor(corners.size()))
            current->numbers_ = std::make_unique<Sharing::Numbers>();
        Sharing::Numbers& numbers = current ? *current->numbers_ : *(own = std::make_unique<Sharing::Numbers>());
        corners_.reserve(corners.size());
        for (const Vertex& corner : corners) {
            corners_.push_back({corner.position, numbers.normals.numberOf(corner.normal),
                                numbers.uvs.numberOf(corner.uv), numbers.colors.numberOf(corner.color), 0});
        }
        lists_ = numbers.lists;
    } else {
        wide_.assign(corners.begin(), corners.end());
    }
    // Counted beforehand so that one reservation is enough, as `bytes` counts capacity and not
    // size.
    std::size_t count = 0;
    for (std::size_t slot = 0; slot < to.indices.size(); ++slot) count += to.indices[slot] - indicesAt(from, slot);
    (isNarrow ? narrowIndices_.reserve(count) : wideIndices_.reserve(count));
    slotStarts_.push_back(0);
    for (std::size_t slot = 0; slot < to.indices.size(); ++slot) {
        const Mesh::Indices& indices = mesh.subMeshes[slot];
        for (std::size_t i = indicesAt(from, slot); i < to.indices[slot]; ++i) {
            // Counted from the part's first corner: with `from.corners` at 100, index 104 becomes
            // 4.
            const auto index = std::uint32_t(indices[i] - from.corners);
            if (isNarrow)
                narrowIndices_.push_back(std::uint16_t(index));
            else
                wideIndices_.push_back(index);
        }
        // Slots of 6 and 3 indices give starts of 0, 6 and 9.
        slotStarts_.push_back(isNarrow ? narrowIndices_.size() : wideIndices_.size());
    }
}

void CompactMesh::Part::appendIndices(std::size_t slot, std::uint32_t first, Mesh::Indices& indices) const {
    if (slot >= slotCount()) return;
    const auto append = [&](const auto& own) {
        for (std::size_t i = slotStarts_[slot]; i < slotStarts_[slot + 1]; ++i) indices.push_back(first + own[i]);
    };
    // Both lists are empty in a part without triangles, and then either choice adds nothing.
    if (narrowIndices_.empty())
        append(wideIndices_);
    else
        append(narrowIndices_);
}

// The lists are left out because several parts may share them, and would count them more than
// once.
std::size_t CompactMesh::Part::bytes() const {
    return sizeof(Part) + bytesOf(corners_) + bytesOf(wide_) + bytesOf(narrowIndices_) + bytesOf(wideIndices_) +
           bytesOf(slotStarts_);
}

bool CompactMesh::Part::operator==(const Part& other) const {
    if (cornerCount() != other.cornerCount() || slotStarts_ != other.slotStarts_ ||
        narrowIndices_ != other.narrowIndices_ || wideIndices_ != other.wideIndices_)
        return false;
    // Compares the unpacked values, since two parts numbered in different lists can hold the same
    // corner under different numbers.
    for (std::size_t i = 0; i < cornerCount(); ++i) {
        const Vertex mine = corner(i), theirs = other.corner(i);
        if (std::memcmp(&mine, &theirs, sizeof(Vertex)) != 0) return false;
    }
    return true;
}

CompactMesh::CompactMesh(const Mesh& mesh) : CompactMesh(mesh, Mark{}) {}

CompactMesh::CompactMesh(const Mesh& mesh, const Mark& cut, const CompactMesh* sharing)
    : cornerCount_(mesh.vertices.size()), slotCount_(mesh.subMeshes.size()), keepsVertices_(mesh.keepsVertices),
      bounds_(mesh.bounds()) {
    const Mark end = Mark::of(mesh);
    // If a triangle crosses the cut, or a slot's indices on either side are not whole triangles,
    // the mesh stays in one part and nothing is shared.
    if (!isClosed(mesh, {}, cut) || !isClosed(mesh, cut, end)) {
        parts_.push_back(std::make_shared<const Part>(mesh, Mark{}, end));
        return;
    }
    if (cut.corners > 0) parts_.push_back(std::make_shared<const Part>(mesh, Mark{}, cut));
    // Nothing follows the cut: with no corners there, the check above leaves no triangles either.
    // An empty mesh ends here with no parts.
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
        // With parts of 100 and 50 corners, corner 120 becomes corner 20 of the second.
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
        // Each part counts its corners from 0, so its indices are raised by the corners of the
        // parts before it, in the order `eachCorner` laid them down.
        std::uint32_t first = 0;
        for (const PartPtr& part : parts_) {
            part->appendIndices(slot, first, mesh.subMeshes[slot]);
            first += std::uint32_t(part->cornerCount());
        }
    }
    mesh.keepsVertices = keepsVertices_;
    MeshPtr made = makeMesh(std::move(mesh));
    // Held weakly, so this cache does not itself keep the unpacked mesh in memory.
    whole_ = made;
    return made;
}

} // namespace kb::art
