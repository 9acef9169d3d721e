#pragma once

#include "engine/render/fwd.hpp"
#include "engine/render/gl/context.hpp"
#include "engine/render/image.hpp"
#include "engine/render/triangle_sieve.hpp"

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace kb::gl {

/// Owns one GL object. Deletion is left to `collectGarbage`, so an owner may outlive the context.
class Name {
public:
    enum class Kind { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer };

    Name() = default;
    explicit Name(Kind kind);
    Name(Name&& other) noexcept : kind_(other.kind_), id_(std::exchange(other.id_, 0)) {}
    Name& operator=(Name other) noexcept;
    ~Name();

    operator GLuint() const { return id_; }

private:
    Kind kind_ = Kind::Texture;
    GLuint id_ = 0;
};

void collectGarbage();
/// Makes names of buffers and vertex arrays ahead of those that the frames to come take, where the caller has just
/// waited for the driver to catch up: made in the middle of a frame, each would be a wait of its own.
void makeNamesAhead();
/// Deletes at once what owners that are gone left, not waiting for the frame's end; never within a pass.
void deleteGarbage();

/// Whole pixels, from the bottom left.
struct Area {
    int x = 0, y = 0, width = 0, height = 0;

    bool operator==(const Area&) const = default;
};

/// Something to draw into. Its colour, like every texture's on the card, has premultiplied alpha.
class Target {
public:
    enum class Kind {
        Color,       ///< can be sampled and read
        Scene,       ///< colour and depth
        SmoothScene, ///< the same, multisampled; must be copied to a Color target of its size
        ShadowMap,
        KeptShadowMap ///< the same in floats, for the map read frame after frame
    };

    /// Whether a Color target also has room for the smaller levels of a texture that is sampled from afar.
    enum class Levels { One, Chain };

    Target(Kind kind, int width, int height, Levels levels = Levels::One);
    /// A Scene target that draws into the colour of `colour`, a Color target that must outlive it, with a depth of its
    /// own: a scene drawn in it lies in the other's picture.
    struct DrawnOver {};
    Target(DrawnOver, const Target& colour);

    /// How long a pooled target outlives its last use.
    enum class Keep {
        AWhile,       ///< freed once unused for a while
        UntilReplaced ///< the world's own, kept while the world is hidden; freed when one of its kind in another size
                      ///< comes
    };

    /// A target kept for reuse, with whatever was last drawn in it.
    static Target& pooled(Kind kind, int width, int height, Keep keep = Keep::AWhile);
    /// Has those of the kind that were kept until replaced go once unused for a while, as when what they were kept for
    /// is drawn in another way now.
    static void keepOnlyAWhile(Kind kind);
    /// Lets go at once of those of that size that are kept only a while: for a picture that is drawn once, whose
    /// scene and depth would otherwise outlast it by a second. Only those of `kind`, if one is given.
    static void letGoOfSize(int width, int height, std::optional<Kind> kind = std::nullopt);
    /// Lets go at once of the one of `kind` and that size kept until replaced, if there is one: true where there was.
    static bool letGoOfKept(Kind kind, int width, int height);
    static std::size_t pooledCount();

    void bind() const;
    void clear(const Color& color) const;
    /// Sets all of its depth to the farthest, as a whole clear would, but by copying rows kept at the farthest over it:
    /// bound, and within the scissor if one is set.
    void clearDepth() const;
    void copyTo(const Target& other) const;
    /// The depth, into another of its size: all of it, or the same part of it.
    void copyDepthTo(const Target& other) const { copyDepthTo(other, area_); }
    void copyDepthTo(const Target& other, const Area& part) const;
    /// The depth of `part` into `other` with its lower corner at `to`.
    void copyDepthPartTo(const Target& other, const Area& part, IVec2 to) const;
    /// Into that part of the other, stretched to fit it.
    void copyTo(const Target& other, const Area& region) const;
    /// Its pixels in `part`, as they are, into the other with their first at `to`.
    void copyPartTo(const Target& other, const Area& part, IVec2 to) const;
    void copyToWindow(const Area& area) const;
    Image read() const;
    /// Its pixels as the card holds them, their colour multiplied by their opacity.
    Image readAsStored() const;
    /// Its pixels, rows from the bottom, in that format of four bytes a pixel, into the start of the bound pixel pack
    /// buffer: the driver copies them as it reaches the call, and nothing waits.
    void readIntoPackBuffer(GLenum format) const;
    /// Its `rows` rows from `first`, RGBA, into the bound pixel pack buffer from `offset` bytes on.
    void readRowsIntoPackBuffer(int first, int rows, std::size_t offset) const;
    /// Replaces all of its pixels with those at the start of the bound pixel unpack buffer, RGBA, rows from the
    /// bottom: the driver copies them as it reaches the call, and nothing waits.
    void writeFromUnpackBuffer() const { writeRowsFromUnpackBuffer(0, area_.height, 0); }
    /// Replaces its `rows` rows from `first` with those in the bound pixel unpack buffer from `offset` bytes on.
    void writeRowsFromUnpackBuffer(int first, int rows, std::size_t offset) const;
    /// Its pixels in `part` into the bound pixel pack buffer where they lie in a picture of its size laid there from
    /// `offset` bytes on, RGBA, rows from the bottom: the rest of the buffer is left as it is.
    void readPartIntoPackBuffer(const Area& part, std::size_t offset) const;
    /// Replaces its pixels in `part` with those where they lie in a picture of its size laid in the bound pixel unpack
    /// buffer from `offset` bytes on.
    void writePartFromUnpackBuffer(const Area& part, std::size_t offset) const;

    Kind kind() const { return kind_; }
    Area area() const { return area_; }
    GLuint texture() const { return drawnInto_ ? drawnInto_ : GLuint{texture_}; }

private:
    void copyTo(GLuint framebuffer, const Area& area) const;

    Kind kind_;
    Area area_;
    Name framebuffer_{Name::Kind::Framebuffer};
    Name texture_;
    Name samples_;
    Name depth_;
    GLuint drawnInto_ = 0; ///< the colour of another target that this one draws into
};

/// The picture of the whole screen, remade when its size changes.
Target& screenTarget(int width, int height);
const Target* lastFrame();

struct TextureObject {
    Name uploaded;
    std::unique_ptr<Target> target;
    int uploadedWidth = 0, uploadedHeight = 0; ///< what the card holds, so that changed rows can be sent alone
    bool uploadedCoverage = false;
};

/// The card's side of a Texture.
struct TextureAccess {
    /// Paints a render texture that has put it off, and settles it when it is to be shown and settles. This draws, so
    /// it must come before a pass begins.
    static void prepare(Texture* texture, bool toShow = true);
    static void bind(Texture& texture, int unit);
    /// Paints those of them that put their painting off and paint apart (`TextureOptions::paintsApart`) side by side,
    /// each on a thread of its own but the first, and returns once all are painted.
    static void paintSideBySide(std::span<Texture* const> textures);
    /// Sends what changed of its pixels, painting those put off, now rather than when a draw binds it: a picture
    /// whose smaller levels the driver makes has it first finish what was sent before, which at a frame's start is
    /// nothing of the frame's.
    static void send(Texture& texture);
    static Target& target(RenderTexture& texture);
    /// What a render texture was drawn into, to be read, if it holds it still: none once it has settled.
    static const Target* drawnInto(const Texture& texture);
};

struct MeshObject {
    Name vertexArray{Name::Kind::VertexArray};
    Name vertices{Name::Kind::Buffer};
    Name indices{Name::Kind::Buffer};
    std::vector<std::size_t> slotOffsets;             ///< bytes
    std::vector<std::optional<TriangleSieve>> sieves; ///< by slot; made when first needed, or at once if the mesh
                                                      ///< keeps no vertices
    std::size_t vertexCount = 0;
    std::span<const Vertex> cardVertices; ///< where the vertices stay mapped, if they do, to be read in software
    bool indicesSent = false;             ///< in software, only once the mesh is drawn whole
    std::uint64_t changesSent = 0;        ///< the mesh's `changes` when it was last sent
    std::int64_t lastUsed = 0;            ///< the frame, counted by `collectGarbage`
};

/// Uploads the mesh if it is new or has changed.
MeshObject& meshObject(const Mesh& mesh);

/// Where the shaders expect each part of a vertex.
enum Attribute : GLuint { kPosition, kNormal, kUv, kColor };

void setClearColor(const Color& color);
void setAttribute(Attribute attribute, int size, GLenum type, std::size_t stride, std::size_t offset);
void drawMesh(const Mesh& mesh, std::size_t slot);
/// Draws from the bound vertex array, and counts it in the frame's figures.
void drawTriangles(std::size_t indexCount, std::size_t byteOffset);

/// How a program that fills a whole viewport draws it. A square of two triangles has a diagonal across it, along
/// which a software rasteriser walks each tile once for each triangle and shades each block in part twice; one
/// triangle drawn through a viewport twice as wide and tall from the same corner covers all of the viewport with no
/// edge inside it, where the driver takes such a viewport. Its vertices are the square's points (x and y within
/// -0.5 to 0.5, as `position.xy * 2` is their place in clip space) and its uv runs from 0 to 1 over the viewport
/// alike, so a program that reads them draws the same either way; a program that reads its place in clip space
/// takes `toViewport` from the clip space drawn in to the viewport's own.
struct Covering {
    const Mesh* mesh;
    Mat4 toViewport{1};
    bool widened = false;
};
Covering coveringFor(const Area& viewport);
/// Covers from now on as for a driver that takes viewports up to `most` pixels wide and tall (none: as this one does).
void takeViewportsUpTo(std::optional<IVec2> most);
/// Draws `covering` over `viewport`, which is set before and after. Only what a scissor or the target's own bounds
/// cut it to is drawn: widened, the triangle reaches as far again past the viewport's top and right.
void drawCovering(const Covering& covering, const Area& viewport);

} // namespace kb::gl
