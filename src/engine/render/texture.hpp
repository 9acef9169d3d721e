#pragma once

#include "engine/render/fwd.hpp"
#include "engine/render/gpu_slot.hpp"
#include "engine/render/image.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace kb {

namespace gl {
struct TextureAccess;
struct TextureObject;
class Target;
} // namespace gl

enum class Wrap { Repeat, Clamp };

/// How a texture is sampled, cheapest first.
enum class Filter {
    Nearest,  ///< palettes
    Linear,   ///< drawn at about its own size: glyphs, icons
    Mipmaps,  ///< seen from near and far
    Trilinear ///< as Mipmaps, with no visible step between levels
};

struct TextureOptions {
    Wrap wrap = Wrap::Repeat;
    Filter filter = Filter::Mipmaps;
    /// Whether the pixels stay readable and editable here once they are on the graphics card. Large pictures that
    /// nothing reads again leave only the card's copy.
    bool keepsPixels = true;
    /// Whether an opaque picture that lets go of its pixels goes to the card in sixteen bits a pixel, half the memory.
    /// A software rasteriser reads a picture of eight bits a channel with no smaller levels in the shader's own code,
    /// but calls out for each read of one of sixteen bits: the sky's clouds cost it two fifths more so. A picture with
    /// smaller levels is read by a call either way, of about twice the instructions at sixteen bits (350 against 178).
    bool packsOpaque = true;
    /// Whether the alpha is the picture's opacity, multiplied into its colour as it goes to the card, so that the
    /// colour of clear pixels does not bleed into their neighbours. A picture whose alpha carries a value of its
    /// own keeps its colour as it is.
    bool alphaIsOpacity = true;
    /// Whether the painting that it put off until it is first drawn touches only what it was given, as a file's
    /// decoding does: pictures first drawn in the same frame are then painted side by side on threads of their own.
    /// One seen from near and far has its smaller levels averaged down there too, beside its painting, rather than on
    /// the drawing thread as it is sent.
    bool paintsApart = false;
};

/// An image that can be drawn with. UV (0, 0) is its bottom left corner and (1, 1) its top right, so the image's first
/// row is at v = 1. It reaches the graphics card when first drawn.
class Texture {
public:
    explicit Texture(Image image, TextureOptions options = {});
    /// White whose opacity is the coverage, a quarter of the memory of an image here and on the card. Its pixels are
    /// always kept.
    explicit Texture(Coverage coverage, TextureOptions options = {});
    /// One of that size whose pixels are painted when they are first drawn or read, for pictures that may never be.
    Texture(IVec2 size, std::function<Image()> paint, TextureOptions options = {});
    virtual ~Texture() = default;
    Texture(const Texture&) = delete; // shared by pointer: a copy would have no pixels to send once they are let go

    int width() const { return width_; }
    int height() const { return height_; }
    const TextureOptions& options() const { return options_; }

    /// Empty for a render texture or one of coverage. Throws `std::logic_error` once the pixels have been sent away and
    /// let go.
    const Image& image() const;
    /// The pixels, to be changed at once; they are sent again before the next draw. Throws as `image` does.
    Image& edit();
    /// The pixels, of which only `count` rows from `first` (counted from the top) change: only those are sent again.
    Image& editRows(int first, int count);
    /// As `editRows`, for a texture of coverage; throws `std::logic_error` for any other.
    Coverage& editCoverageRows(int first, int count);
    /// As `editCoverageRows`, for pixels to be filled that are clear still and that nothing drawn from it reads, as a
    /// page of glyphs fills clear room: what was drawn from it shows the same (`shownVersion`).
    Coverage& fillCoverageRows(int first, int count);
    /// Replaces the pixels, whether or not the old ones were let go.
    void setImage(Image image);
    /// Smaller levels painted for themselves, each half the size of the one before from the second level on; those
    /// past them are averaged down as usual. For a picture whose detail must read at a distance rather than melt into
    /// its average. They are let go with the pixels. A picture yet to be painted keeps them, unpainted.
    void setSmallerLevels(std::vector<Image> levels);
    /// Counts the changes to its pixels, drawings into it included.
    std::uint64_t version() const { return version_; }
    /// Counts the changes that may change what was drawn from it: all but the clear pixels filled.
    std::uint64_t shownVersion() const { return version_ - fills_; }

    std::string name;

protected:
    Texture(int width, int height, TextureOptions options);

private:
    friend gl::TextureAccess;

    /// What a painting that was put off gives: the pixels and the smaller levels made with them, if any.
    struct Painted {
        Image image;
        std::vector<Image> levels;
    };

    void markRows(int first, int count);
    void paintIfPending() const;
    /// The painting that it put off, taken to be run on any thread, and what it is to make with it.
    std::function<Painted()> takePendingPaint() const;
    /// Takes the pixels of the painting that it put off, keeping the smaller levels painted for it or made with it.
    void takePainted(Painted painted);
    /// Whether its smaller levels come down to a pixel, so that none is left to be averaged on the card.
    bool levelsWhole() const;
    /// Notes that the painting put off went to the card as it was made, pixels and levels, in a picture of that size.
    void sentAsMade(int width, int height);

    int width_;
    int height_;
    TextureOptions options_;
    Image image_;
    std::vector<Image> smallerLevels_;
    Coverage coverage_;
    bool changed_ = true;
    std::uint64_t version_ = 0;
    /// Of the changes counted by `version_`, those that filled clear pixels.
    std::uint64_t fills_ = 0;
    int changedFrom_ = 0, changedTo_ = 0; ///< the rows to send again, when only some changed
    bool pixelsReleased_ = false;
    mutable std::function<Image()> pendingPaint_;
    GpuSlot<gl::TextureObject> gpu_;
};

/// A texture that a camera draws into; transparent until then.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, Filter filter = Filter::Linear);

    /// Fetches the picture from the graphics card.
    Image read();
    /// Fetches it as the card holds it, its colour multiplied by its opacity: for a copy that is to go back to the
    /// card as it is (`alphaIsOpacity` false), to the byte, glows of no opacity included.
    Image readAsStored();

    /// If set, runs once before the texture is first used: a picture that is never shown is never drawn.
    std::function<void(RenderTexture&)> paintOnFirstUse;

    /// Whether, once it is drawn and first shown, the picture is kept on the card as a still texture (sixteen bits a
    /// pixel where it is opaque) and the target that it was drawn in is let go. It can't be drawn into or read after.
    bool settles = false;

    /// Whether it has been shown or read since the last call. A camera that draws into it in every frame is spared the
    /// frames in which nobody looks at it.
    bool takeLookedAt() { return std::exchange(lookedAt_, false); }

    /// What the camera that last drew into it drew, so that a picture that would come out the same is not drawn
    /// again; 0 for nothing known.
    std::uint64_t drawnFrom = 0;

private:
    friend gl::TextureAccess;

    bool lookedAt_ = true; // so that its first frame is drawn as any other
};

TexturePtr makeTexture(Image image, TextureOptions options = {});
TexturePtr makeTexture(Coverage coverage, TextureOptions options = {});
TexturePtr makeTexture(IVec2 size, std::function<Image()> paint, TextureOptions options = {});

/// A white disc that fades to nothing at its rim: glows and smoke.
const TexturePtr& softSpotTexture();
/// A white disc, dense in its middle and soft at its rim: a puff of smoke or dust that reads for the pixels it costs.
const TexturePtr& softPuffTexture();
/// Clouds of smoke or dust, `kBillowCells` a side, none shaped like another: a few broad lobes melted into one soft
/// body that is never quite opaque and thins evenly to its edge, faintly mottled and lit from above, so that puffs
/// laid over one another run together into a trail rather than standing apart as lumps.
constexpr int kBillowCells = 2;
const TexturePtr& billowTexture();
/// Where each of the billows' clouds lies in its cell, in the cell's own share of the picture from 0 to 1 each way:
/// outside it a read between the picture's texels finds the picture clear, its alpha and its premultiplied colour
/// nought. For a cell with nothing in it, `low` lies beyond `high`.
struct BillowBounds {
    Vec2 low, high;
};
const std::array<BillowBounds, kBillowCells * kBillowCells>& billowBounds();
/// A white rounded square with a soft edge: the shade under a vehicle.
const TexturePtr& softPatchTexture();

} // namespace kb
