#include "engine/render/gl/laid_overlay.hpp"

#include "engine/render/fingerprint.hpp"
#include "engine/render/gl/flat_pass.hpp"
#include "engine/render/overlay_parts.hpp"
#include "engine/render/texture.hpp"

#include <GLES2/gl2ext.h>
#include <glm/ext/matrix_clip_space.hpp>

#include <algorithm>
#include <memory>

namespace kb::gl {
namespace {

/// The picture that the changed parts are drawn in side by side, before they are read: small, so that no picture of
/// the screen's size is held for the overlay.
constexpr int kSheetWidth = 512, kSheetHeight = 256;
/// An overlay whose shapes reach more of the screen than this, as panels over half of it, is drawn into the picture
/// shown: held in memory, it and what is read of the frame under it would each take room near half the screen's.
constexpr float kMostShare = 0.48f;
/// What is read of the overlay is read into room let go of once it has been taken in, if it took more than this, as
/// the first frame's overlay read whole: what changes from frame to frame takes far less.
constexpr std::size_t kMostRoomKept = std::size_t{1} << 20;

/// The squares of the held overlay, row by row from the bottom, that something reaches.
struct Reach {
    int columns = 0, rows = 0;
    std::vector<bool> reached;
    std::size_t count = 0;

    explicit Reach(IVec2 size)
        : columns((size.x + OverlayLayer::kSide - 1) / OverlayLayer::kSide),
          rows((size.y + OverlayLayer::kSide - 1) / OverlayLayer::kSide),
          reached(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), false), size_(size) {}

    void mark(int x, int y, int width, int height) {
        constexpr int kSide = OverlayLayer::kSide;
        const int left = std::max(x, 0), bottom = std::max(y, 0);
        const int right = std::min(x + width, size_.x), top = std::min(y + height, size_.y);
        if (right <= left || top <= bottom) return;
        for (int row = bottom / kSide; row <= (top - 1) / kSide; ++row)
            for (int column = left / kSide; column <= (right - 1) / kSide; ++column) {
                std::vector<bool>::reference square = reached[static_cast<std::size_t>(row * columns + column)];
                count += !square;
                square = true;
            }
    }
    /// The runs of squares side by side that it reaches, row by row.
    std::vector<Area> runs() const {
        constexpr int kSide = OverlayLayer::kSide;
        std::vector<Area> found;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns;) {
                if (!reached[static_cast<std::size_t>(row * columns + column)]) {
                    ++column;
                    continue;
                }
                const int first = column;
                while (column < columns && reached[static_cast<std::size_t>(row * columns + column)]) ++column;
                const int x = first * kSide, y = row * kSide;
                found.push_back({x, y, std::min(column * kSide, size_.x) - x, std::min(y + kSide, size_.y) - y});
            }
        return found;
    }

private:
    IVec2 size_;
};

/// A part drawn and read, and where its pixels lie in the buffer.
struct Piece {
    Area area;
    std::size_t offset = 0;
};

struct Laid {
    OverlayLayer layer;
    GLenum format = GL_RGBA;
    /// The overlay drawn last, as matched with the next.
    std::vector<ShownShape> shapes;
    std::vector<std::weak_ptr<Texture>> seen;
    IVec2 size{0};
    bool valid = false;
    /// What the driver is reading of the overlay drawn last, and whether the held overlay is emptied first.
    Name buffer;
    std::size_t room = 0;
    std::vector<Piece> pending;
    bool emptyFirst = false;
    bool later = false; ///< the picture shown lacks its overlay
};

Laid& laid() {
    static Laid held;
    return held;
}

std::vector<ShownShape> shapesOf(const DrawList& overlay) {
    std::vector<ShownShape> now;
    now.reserve(overlay.shapes().size());
    for (const DrawList::Shape& shape : overlay.shapes()) {
        Fingerprint print;
        // A picture painted again, or a sheet of glyphs grown, changes what the same triangles show.
        print.add(shape.print, shape.texture ? shape.texture->version() : 0);
        now.push_back({print.value(), shape.area});
    }
    return now;
}

/// Whether every texture that the overlay draws with is one that the overlay drawn last drew with, and still there:
/// one made in the place of one let go of can't pass for it.
bool texturesSeen(const DrawList& overlay, const Laid& held) {
    return std::ranges::all_of(overlay.batches(), [&held](const DrawList::Batch& batch) {
        return !batch.texture || std::ranges::any_of(held.seen, [&batch](const std::weak_ptr<Texture>& texture) {
            return texture.lock() == batch.texture;
        });
    });
}

/// The parts cut into pieces no larger than the sheet, within the screen.
std::vector<Area> piecesOf(std::span<const Area> parts, IVec2 size) {
    std::vector<Area> pieces;
    for (const Area& part : parts) {
        const IVec2 low = glm::clamp(IVec2{part.x, part.y}, IVec2(0), size),
                    high = glm::clamp(IVec2{part.x + part.width, part.y + part.height}, IVec2(0), size);
        for (int y = low.y; y < high.y; y += kSheetHeight)
            for (int x = low.x; x < high.x; x += kSheetWidth)
                pieces.push_back({x, y, std::min(kSheetWidth, high.x - x), std::min(kSheetHeight, high.y - y)});
    }
    return pieces;
}

} // namespace

void setLaidFormat(GLenum format) { laid().format = format; }
GLenum laidFormat() { return laid().format; }

bool layOverlay(const DrawList& overlay, IVec2 size) {
    Laid& held = laid();
    if (held.format == 0 || overlay.shapes().size() != overlay.additions() || !drawsInSoftware()) return false;
    takeLaidOverlayIn();
    std::vector<ShownShape> now = shapesOf(overlay);
    Reach reach(size);
    for (const ShownShape& shape : now) {
        const IVec2 low(glm::floor(shape.area.min)), high(glm::ceil(shape.area.max));
        reach.mark(low.x, low.y, high.x - low.x, high.y - low.y);
    }
    if (static_cast<float>(reach.count) * OverlayLayer::kSide * OverlayLayer::kSide >
        kMostShare * static_cast<float>(size.x) * static_cast<float>(size.y)) {
        held.valid = false;
        return false;
    }
    const bool matched = held.valid && held.size == size && texturesSeen(overlay, held);
    // Unmatched, all that it reaches is drawn, into a held overlay emptied first.
    std::vector<Area> parts;
    if (matched) {
        for (const OverlayPart& part : partsChanged(held.shapes, now, size))
            parts.push_back({part.min.x, part.min.y, part.max.x - part.min.x, part.max.y - part.min.y});
    } else {
        parts = reach.runs();
    }
    held.emptyFirst = !matched;
    held.size = size;
    held.shapes = std::move(now);
    held.seen.clear();
    for (const DrawList::Batch& batch : overlay.batches())
        if (batch.texture) held.seen.push_back(batch.texture);
    held.valid = true;
    held.later = true;

    std::vector<Area> pieces = piecesOf(parts, size);
    std::size_t bytes = 0;
    for (const Area& piece : pieces) bytes += static_cast<std::size_t>(piece.width) * piece.height * 4;
    if (bytes == 0) return true;
    // Room for what changes, let go of once far more than that: the first frame's overlay is drawn whole.
    if (held.room < bytes || held.room > 4 * bytes + (std::size_t{1} << 20)) {
        held.buffer = Name(Name::Kind::Buffer);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, held.buffer);
        glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_READ);
        held.room = bytes;
    }
    // Side by side on the sheet, in rows; once it is full, what it holds is read and it is cleared for the next.
    const Target& sheet = Target::pooled(Target::Kind::Color, kSheetWidth, kSheetHeight);
    const Mat4 toClip = glm::ortho<float>(0, kSheetWidth, 0, kSheetHeight);
    std::vector<OverlayPart> onSheet;
    std::vector<IVec2> placed;
    std::size_t offset = 0;
    const auto drawSheet = [&] {
        if (onSheet.empty()) return;
        sheet.bind();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        drawFlat(overlay, toClip, onSheet, placed);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, held.buffer);
        for (std::size_t i = 0; i < onSheet.size(); ++i) {
            const IVec2 extent = onSheet[i].max - onSheet[i].min;
            sheet.readPartIntoPackBuffer({placed[i].x, placed[i].y, extent.x, extent.y}, held.format, offset);
            held.pending.push_back({{onSheet[i].min.x, onSheet[i].min.y, extent.x, extent.y}, offset});
            offset += static_cast<std::size_t>(extent.x) * extent.y * 4;
        }
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        onSheet.clear();
        placed.clear();
    };
    IVec2 at{0};
    int rowHeight = 0;
    for (const Area& piece : pieces) {
        if (at.x + piece.width > kSheetWidth) at = {0, at.y + rowHeight}, rowHeight = 0;
        if (at.y + piece.height > kSheetHeight) {
            drawSheet();
            at = IVec2(0), rowHeight = 0;
        }
        onSheet.push_back({{piece.x, piece.y}, {piece.x + piece.width, piece.y + piece.height}, 0});
        placed.push_back(at);
        at.x += piece.width;
        rowHeight = std::max(rowHeight, piece.height);
    }
    drawSheet();
    return true;
}

void overlayDrawnIn() { laid().later = false; }

bool overlayLaidLater() { return laid().later; }

void takeLaidOverlayIn() {
    Laid& held = laid();
    if (held.pending.empty() && !held.emptyFirst) return;
    if (std::exchange(held.emptyFirst, false) || held.layer.size() != held.size) held.layer.reset(held.size);
    if (held.pending.empty()) return;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, held.buffer);
    const auto* pixels = static_cast<const std::uint8_t*>(
        glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(held.room), GL_MAP_READ_BIT));
    if (pixels) {
        for (const Piece& piece : held.pending)
            held.layer.write(piece.area.x, piece.area.y, piece.area.width, piece.area.height, pixels + piece.offset,
                             piece.area.width);
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    } else {
        // Not read: the next overlay is drawn whole.
        held.valid = false;
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    held.pending.clear();
    if (held.room > kMostRoomKept) {
        held.buffer = Name();
        held.room = 0;
    }
}

const OverlayLayer& laidOverlay() { return laid().layer; }

std::vector<Area> laidOverlayReach() {
    const Laid& held = laid();
    Reach reach(held.size);
    if (!held.emptyFirst && held.layer.size() == held.size)
        held.layer.forEachRun([&reach](int x, int y, int width, int height) { reach.mark(x, y, width, height); });
    for (const Piece& piece : held.pending) reach.mark(piece.area.x, piece.area.y, piece.area.width, piece.area.height);
    return reach.runs();
}

void letGoOfLaidOverlay() {
    Laid& held = laid();
    if (held.later || !held.pending.empty()) return;
    held.layer.reset(IVec2(0));
    held.shapes.clear();
    held.shapes.shrink_to_fit();
    held.seen.clear();
    held.valid = false;
    held.buffer = Name();
    held.room = 0;
}

void layOverlayOverPicture(Image& picture) {
    if (!laid().later) return;
    takeLaidOverlayIn();
    const OverlayLayer& layer = laid().layer;
    if (layer.size() != IVec2{picture.width(), picture.height()}) return;
    const bool swap = laid().format != GL_RGBA;
    auto* pixels = reinterpret_cast<std::uint8_t*>(picture.pixels().data());
    const int width = picture.width(), height = picture.height();
    for (int row = 0; row < height; ++row)
        layer.layOver(0, height - 1 - row, width, 1, pixels + static_cast<std::size_t>(row) * width * 4, width, swap);
}

} // namespace kb::gl
