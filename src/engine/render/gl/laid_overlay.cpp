#include "engine/render/gl/laid_overlay.hpp"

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
/// A sheet's pixels, read whole.
constexpr std::size_t kSheetBytes = std::size_t{kSheetWidth} * kSheetHeight * 4;
/// The sheets drawn and read in one frame at most, and so the read room held, made once at this size: what changed
/// beyond them is drawn in the frames after, the picture shown drawn with its overlay in until it is all held. Read
/// room sized to the most that one frame asked (five or six sheets for an overlay drawn whole, as it is first) was
/// held while the overlay was, and made again at another size each time it was let go of.
constexpr std::size_t kSheetsAFrame = 2;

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
    std::size_t offset = 0; ///< of its lower left pixel, in a sheet read whole
};

struct Laid {
    OverlayLayer layer;
    GLenum format = GL_RGBA;
    /// The overlay drawn last, as matched with the next.
    std::vector<ShownShape> shapes;
    std::vector<std::weak_ptr<Texture>> seen;
    IVec2 size{0};
    bool valid = false;
    /// What the driver is reading of the overlay drawn last, and whether the held overlay is emptied first. Its room,
    /// in whole sheets, is kept for as long as the overlay is held: made and let go of as what changed asked, room of
    /// sizes that differ from frame to frame left holes among what the frames allocate, which held the heap larger.
    Name buffer;
    std::size_t room = 0;
    std::vector<Piece> pending;
    /// What the held overlay does not yet show of the overlay drawn last, drawn in the frames after.
    std::vector<Area> left;
    bool emptyFirst = false;
    bool kept = false;  ///< held for the frame drawing now, though it may not be laid over its picture
    bool later = false; ///< the picture shown lacks its overlay
};

Laid& laid() {
    static Laid held;
    return held;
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
    std::vector<ShownShape> now = shapesShown(overlay);
    Reach reach(size);
    for (const ShownShape& shape : now) {
        const IVec2 low(glm::floor(shape.area.min)), high(glm::ceil(shape.area.max));
        reach.mark(low.x, low.y, high.x - low.x, high.y - low.y);
    }
    if (static_cast<float>(reach.count) * OverlayLayer::kSide * OverlayLayer::kSide >
        kMostShare * static_cast<float>(size.x) * static_cast<float>(size.y)) {
        held.valid = false;
        held.left.clear();
        return false;
    }
    const bool matched = held.valid && held.size == size && texturesSeen(overlay, held);
    // Unmatched, all that it reaches is drawn, into a held overlay emptied first.
    std::vector<Area> parts;
    if (matched) {
        parts = std::move(held.left);
        for (const OverlayPart& part : partsChanged(held.shapes, now, size))
            parts.push_back({part.min.x, part.min.y, part.max.x - part.min.x, part.max.y - part.min.y});
    } else {
        parts = reach.runs();
    }
    held.left.clear();
    held.emptyFirst = !matched;
    held.size = size;
    held.shapes = std::move(now);
    held.seen.clear();
    for (const DrawList::Batch& batch : overlay.batches())
        if (batch.texture) held.seen.push_back(batch.texture);
    held.valid = true;
    held.kept = true;

    std::vector<Area> pieces = piecesOf(parts, size);
    // The tallest first, so that the rows of a sheet waste less of it.
    std::ranges::stable_sort(pieces, std::ranges::greater{}, &Area::height);
    // Side by side on sheets, in rows; each sheet is read whole, so that every read is of one size. What the frame's
    // sheets can't take is left to the next.
    std::vector<IVec2> at;
    std::vector<std::size_t> sheetOf;
    std::size_t sheets = 1;
    {
        IVec2 next{0};
        int rowHeight = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (next.x + pieces[i].width > kSheetWidth) next = {0, next.y + rowHeight}, rowHeight = 0;
            if (next.y + pieces[i].height > kSheetHeight) {
                if (sheets == kSheetsAFrame) {
                    held.left.assign(pieces.begin() + static_cast<std::ptrdiff_t>(i), pieces.end());
                    pieces.resize(i);
                    break;
                }
                next = IVec2(0), rowHeight = 0, ++sheets;
            }
            at.push_back(next);
            sheetOf.push_back(sheets - 1);
            const std::size_t pixel = static_cast<std::size_t>(next.y) * kSheetWidth + static_cast<std::size_t>(next.x);
            held.pending.push_back({pieces[i], (sheets - 1) * kSheetBytes + pixel * 4});
            next.x += pieces[i].width;
            rowHeight = std::max(rowHeight, pieces[i].height);
        }
    }
    // The frame's picture is laid on only once the held overlay will show all of it.
    held.later = held.left.empty();
    if (pieces.empty()) return held.later;
    if (held.room == 0) {
        held.buffer = Name(Name::Kind::Buffer);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, held.buffer);
        glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(kSheetsAFrame * kSheetBytes), nullptr,
                     GL_STREAM_READ);
        held.room = kSheetsAFrame * kSheetBytes;
    }
    const Target& sheet = Target::pooled(Target::Kind::Color, kSheetWidth, kSheetHeight);
    const Mat4 toClip = glm::ortho<float>(0, kSheetWidth, 0, kSheetHeight);
    std::vector<OverlayPart> onSheet;
    std::vector<IVec2> placed;
    for (std::size_t i = 0, index = 0; index < sheets; ++index) {
        onSheet.clear();
        placed.clear();
        for (; i < pieces.size() && sheetOf[i] == index; ++i) {
            const Area& piece = pieces[i];
            onSheet.push_back({{piece.x, piece.y}, {piece.x + piece.width, piece.y + piece.height}, 0});
            placed.push_back(at[i]);
        }
        sheet.bind();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        drawFlat(overlay, toClip, onSheet, placed);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, held.buffer);
        sheet.readPartIntoPackBuffer({0, 0, kSheetWidth, kSheetHeight}, held.format, index * kSheetBytes);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    }
    return held.later;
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
                             kSheetWidth);
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    } else {
        // Not read: the next overlay is drawn whole.
        held.valid = false;
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    held.pending.clear();
}

const OverlayLayer& laidOverlay() { return laid().layer; }

std::size_t laidReadRoom() { return laid().room; }

void letGoOfLaidOverlay() {
    Laid& held = laid();
    if (held.later || !held.pending.empty() || std::exchange(held.kept, false)) return;
    held.layer.reset(IVec2(0));
    held.shapes.clear();
    held.shapes.shrink_to_fit();
    held.seen.clear();
    held.left.clear();
    held.left.shrink_to_fit();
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
