#include "engine/render/gl/resources.hpp"

#include "engine/core/timeline.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/gl/shaders.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <future>
#include <list>
#include <optional>
#include <stdexcept>

namespace kb::gl {
namespace {

constexpr int kSamples = 4;
constexpr int kFramesToKeepTarget = 60;
constexpr int kUploadUnit = 7; // clear of the units that shaders sample

struct PooledTarget {
    Target target;
    Target::Keep keep = Target::Keep::AWhile;
    int idleFrames = 0;
};

std::list<PooledTarget> targetPool;
std::unique_ptr<Target> screen;

/// Rows of depth at the farthest, as wide as the widest picture whose depth has been cleared from them.
struct FarthestRows {
    static constexpr int kRows = 64;
    Name framebuffer{Name::Kind::Framebuffer};
    Name depth;
    int width = 0;
};
std::unique_ptr<FarthestRows> farthestRows;

/// Counted by `collectGarbage`, once a frame.
std::int64_t frameNumber = 0;

/// A mesh whose vertices stay here, so that its copy on the card can be let go and sent again.
struct Resendable {
    const Mesh* mesh;
    std::weak_ptr<MeshObject> copy; ///< only the mesh holds it: while it lasts, so does the mesh
};
std::vector<Resendable>& resendable() {
    static std::vector<Resendable> meshes;
    return meshes;
}

void rememberResendable(const Mesh& mesh, const std::shared_ptr<MeshObject>& copy) {
    // Meshes that change are sent again and again: the copies that have gone are forgotten as the list doubles.
    static std::size_t forgetAt = 256;
    std::vector<Resendable>& meshes = resendable();
    if (meshes.size() >= forgetAt) {
        std::erase_if(meshes, [](const Resendable& sent) { return sent.copy.expired(); });
        forgetAt = std::max<std::size_t>(256, 2 * meshes.size());
    }
    meshes.push_back({&mesh, copy});
}

/// How many frames a level draws meshes in before the card's copies of those that it hasn't used are let go.
constexpr int kFramesToSettle = 90;
bool meshesUsedThisFrame = false;

/// The card's copies of the meshes that a level, once it has drawn for a while, hasn't used since it loaded: what the
/// last map drew and this one doesn't, such as the town's props in the safari park. A mesh drawn again is sent again.
void letGoOfUnusedCopies() {
    static double loadSeen = 0;
    static std::int64_t loadedIn = -1;
    static int framesDrawn = 0;
    if (const double loadedAt = detail::timeline.levelLoadedAt; loadedAt != loadSeen || loadedIn < 0) {
        loadSeen = loadedAt;
        loadedIn = frameNumber;
        framesDrawn = 0;
    }
    if (!std::exchange(meshesUsedThisFrame, false) || ++framesDrawn != kFramesToSettle) return;
    std::erase_if(resendable(), [&](const Resendable& sent) {
        const std::shared_ptr<MeshObject> copy = sent.copy.lock();
        if (!copy) return true;
        if (copy->lastUsed >= loadedIn) return false;
        sent.mesh->gpu.value.reset();
        return true;
    });
}

std::vector<std::pair<Name::Kind, GLuint>>& garbage() {
    static auto* names = new std::vector<std::pair<Name::Kind, GLuint>>; // static owners release into it at exit
    return *names;
}

void setSampling(const TextureOptions& options) {
    constexpr GLint kMinify[] = {GL_NEAREST, GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};
    const GLint wrap = options.wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, kMinify[static_cast<int>(options.filter)]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, options.filter == Filter::Nearest ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

/// The sampling is set before the storage is, or the driver would make room for a whole chain of smaller levels.
Name makeStorage(GLint internalFormat, GLenum format, GLenum type, const Area& area) {
    Name texture(Name::Kind::Texture);
    glActiveTexture(GL_TEXTURE0 + kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, texture);
    setSampling({Wrap::Clamp, Filter::Linear});
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, area.width, area.height, 0, format, type, nullptr);
    return texture;
}

/// Room for every level at once, for a picture whose smaller levels are made from what is drawn into it. Were they
/// made in storage of one level, the driver would move the picture to larger storage and still keep the first for the
/// framebuffer that draws into it.
Name makeChainStorage(const Area& area) {
    Name texture(Name::Kind::Texture);
    glActiveTexture(GL_TEXTURE0 + kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, texture);
    setSampling({Wrap::Clamp, Filter::Linear});
    const int levels = std::bit_width(static_cast<unsigned>(std::max(area.width, area.height)));
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, area.width, area.height);
    return texture;
}

Name attachRenderbuffer(GLenum attachment, GLenum format, int samples, const Area& area) {
    Name buffer(Name::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, area.width, area.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

std::uint8_t scaled(std::uint8_t channel, int numerator, int denominator) {
    return static_cast<std::uint8_t>(std::min(255, (channel * numerator + denominator / 2) / denominator));
}

Pixel rescaled(Pixel pixel, int numerator, int denominator) {
    return {scaled(pixel.r, numerator, denominator), scaled(pixel.g, numerator, denominator),
            scaled(pixel.b, numerator, denominator), pixel.a};
}

/// Premultiplying keeps the colour of transparent pixels from bleeding into their neighbours when filtered.
Pixel premultiplied(Pixel pixel) { return pixel.a == 255 ? pixel : rescaled(pixel, pixel.a, 255); }

/// The card's rows run from the bottom up.
void flipRows(Image& image) {
    const int width = image.width(), height = image.height();
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(&image.at(0, y), &image.at(0, y) + width, &image.at(0, height - 1 - y));
    }
}

/// How a picture's pixels lie on the card. Coverage has one channel, which is read as all four: white of that opacity,
/// already premultiplied.
struct Layout {
    GLint internalFormat;
    GLenum format;
    GLint swizzle[4];
};
constexpr Layout kColorLayout{GL_RGBA8, GL_RGBA, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}};
constexpr Layout kCoverageLayout{GL_R8, GL_RED, {GL_RED, GL_RED, GL_RED, GL_RED}};

const Layout& layout(const Image&) { return kColorLayout; }
const Layout& layout(const Coverage&) { return kCoverageLayout; }
std::uint8_t premultiplied(std::uint8_t coverage) { return coverage; }

void setSwizzle(const Layout& layout) {
    constexpr GLenum kChannels[] = {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B,
                                    GL_TEXTURE_SWIZZLE_A};
    for (std::size_t i = 0; i < std::size(kChannels); ++i) {
        glTexParameteri(GL_TEXTURE_2D, kChannels[i], layout.swizzle[i]);
    }
}

void define(const Layout& layout, int width, int height, const void* rows, int level = 0) {
    glTexImage2D(GL_TEXTURE_2D, level, layout.internalFormat, width, height, 0, layout.format, GL_UNSIGNED_BYTE, rows);
    setSwizzle(layout);
}

/// Sends the picture's rows `from` to `to` (from the top), or the whole picture when the card holds none like it.
template <class Picture>
void upload(const Picture& picture, int from, int to, bool whole, int level = 0, bool premultiplies = true) {
    if (whole) from = 0, to = picture.height();
    std::vector<decltype(premultiplied(picture.at(0, 0)))> rows;
    rows.reserve(static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(to - from));
    for (int y = to - 1; y >= from; --y) {
        for (int x = 0; x < picture.width(); ++x)
            rows.push_back(premultiplies ? premultiplied(picture.at(x, y)) : picture.at(x, y));
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1); // rows of coverage are as long as the picture is wide
    if (whole) {
        define(layout(picture), picture.width(), picture.height(), rows.data(), level);
    } else if (to > from) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, picture.height() - to, picture.width(), to - from, layout(picture).format,
                        GL_UNSIGNED_BYTE, rows.data());
    }
}

constexpr Layout kOpaqueLayout{GL_RGB565, GL_RGB, {GL_RED, GL_GREEN, GL_BLUE, GL_ONE}};

/// A channel of eight bits in `bits`, rounded to the nearest and placed at `shift`.
std::uint16_t packed(std::uint8_t channel, int bits, int shift) {
    const int most = (1 << bits) - 1;
    return static_cast<std::uint16_t>(((channel * most + 127) / 255) << shift);
}

/// An image that is let go, in the form in which it goes to the card. An opaque one, such as the painted walls and
/// signs, goes in sixteen bits a pixel, half the card's memory, unless it `packsOpaque` not: it is never read back, and
/// next to eight bits a channel its steps are too fine to see once filtered and lit. A smaller level goes in the form
/// of the first (`asPacked`, as its sending said), or the chain would not be whole. Made on any thread.
struct CardLevel {
    int width = 0, height = 0;
    bool packed = false;
    std::vector<std::uint16_t> packedRows;
    Image image; ///< where it is not packed, flipped and premultiplied; let go of where it is
};

CardLevel forTheCard(Image image, const TextureOptions& options, std::optional<bool> asPacked = {}) {
    flipRows(image);
    const std::span pixels = image.pixels();
    if (!asPacked)
        asPacked =
            options.packsOpaque && std::ranges::all_of(pixels, [](const Pixel& pixel) { return pixel.a == 255; });
    CardLevel level{.width = image.width(), .height = image.height(), .packed = *asPacked};
    if (level.packed) {
        level.packedRows.resize(pixels.size());
        std::ranges::transform(pixels, level.packedRows.begin(), [](const Pixel& pixel) {
            return static_cast<std::uint16_t>(packed(pixel.r, 5, 11) | packed(pixel.g, 6, 5) | packed(pixel.b, 5, 0));
        });
        return level; // the image goes as it is packed
    }
    if (options.alphaIsOpacity)
        for (Pixel& pixel : pixels) pixel = premultiplied(pixel);
    level.image = std::move(image);
    return level;
}

void define(const CardLevel& card, int level) {
    if (card.packed) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
        glTexImage2D(GL_TEXTURE_2D, level, kOpaqueLayout.internalFormat, card.width, card.height, 0,
                     kOpaqueLayout.format, GL_UNSIGNED_SHORT_5_6_5, card.packedRows.data());
        setSwizzle(kOpaqueLayout);
        return;
    }
    define(kColorLayout, card.width, card.height, card.image.pixels().data(), level);
}

/// Sends the whole of an image that is let go, changed where it lies rather than copied, in the form `forTheCard`
/// gives. Says whether it went packed.
bool uploadLettingGo(Image image, const TextureOptions& options, int level = 0, std::optional<bool> asPacked = {}) {
    const CardLevel card = forTheCard(std::move(image), options, asPacked);
    define(card, level);
    return card.packed;
}

/// Works out what will still be needed of a mesh's vertices once the card has them, the bounds and where triangles are
/// sifted their sieves, then frees them.
void letGoOfVertices(const Mesh& mesh, MeshObject& object) {
    mesh.bounds();
    if (drawsInSoftware()) {
        for (std::size_t slot = 0; slot < mesh.subMeshes.size(); ++slot) object.sieves[slot].emplace(mesh, slot);
    }
    // makeMesh makes no mesh const.
    std::vector<Vertex>().swap(const_cast<std::vector<Vertex>&>(mesh.vertices));
}

/// The most bytes that a driver which takes the calls on a thread of its own carries along with one call: a call
/// that hands it more waits there for that thread to take everything sent before it, which in the middle of a frame
/// may be waiting for a whole scene's pixels.
constexpr std::size_t kBytesCarried = 8000;

/// Gives the bound buffer the bytes as `glBufferData` would. In software, more than a call carries go in pieces after
/// the buffer's room is made empty, so that a mesh first drawn or changed in the middle of a frame holds up nothing.
void bufferData(GLenum target, std::span<const std::byte> bytes, GLenum usage) {
    const auto size = static_cast<GLsizeiptr>(bytes.size());
    if (!drawsInSoftware() || bytes.size() <= kBytesCarried) return glBufferData(target, size, bytes.data(), usage);
    glBufferData(target, size, nullptr, usage);
    for (std::size_t from = 0; from < bytes.size(); from += kBytesCarried) {
        const std::size_t piece = std::min(kBytesCarried, bytes.size() - from);
        glBufferSubData(target, static_cast<GLintptr>(from), static_cast<GLsizeiptr>(piece), bytes.data() + from);
    }
}

/// Writes the mesh's indices, every slot's one after the other, into the buffer of its copy.
void sendIndices(const Mesh& mesh, MeshObject& object) {
    Mesh::Indices indices;
    for (const Mesh::Indices& slot : mesh.subMeshes) indices.insert(indices.end(), slot.begin(), slot.end());
    glBindVertexArray(object.vertexArray);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, object.indices);
    bufferData(GL_ELEMENT_ARRAY_BUFFER, std::as_bytes(std::span(indices)), GL_STATIC_DRAW);
    object.indicesSent = true;
}

/// Writes the mesh into the buffers of its copy, over what they held, and forgets what was worked out from that. In
/// software the triangles that a pass keeps are drawn from its own stream, so the indices go to the card only when the
/// mesh is first drawn whole: until then the mesh's own are the only copy.
void send(const Mesh& mesh, MeshObject& object) {
    object.sieves.assign(mesh.subMeshes.size(), std::nullopt);
    object.slotOffsets.clear();
    std::size_t indexCount = 0;
    for (const Mesh::Indices& slot : mesh.subMeshes) {
        object.slotOffsets.push_back(indexCount * sizeof(std::uint32_t));
        indexCount += slot.size();
    }
    glBindVertexArray(object.vertexArray);
    // A mesh that lets go of its vertices may still have them read in software, to be merged with others: its store
    // stays mapped for that, in a buffer of its own, as such a store keeps its size.
    const std::size_t bytes = std::span(mesh.vertices).size_bytes();
    object.cardVertices = {};
    if (!mesh.keepsVertices && drawsInSoftware()) {
        object.vertices = Name(Name::Kind::Buffer);
        glBindBuffer(GL_ARRAY_BUFFER, object.vertices);
        if (const void* mapped = storeMapped(GL_ARRAY_BUFFER, bytes, mesh.vertices.data(), GL_MAP_READ_BIT)) {
            object.cardVertices = {static_cast<const Vertex*>(mapped), mesh.vertices.size()};
        } else {
            object.vertices = Name(Name::Kind::Buffer); // what a store that failed left may take no other
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, object.vertices);
    if (object.cardVertices.empty())
        bufferData(GL_ARRAY_BUFFER, std::as_bytes(std::span(mesh.vertices)), GL_STATIC_DRAW);
    setAttribute(kPosition, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
    setAttribute(kNormal, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, normal));
    setAttribute(kUv, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
    setAttribute(kColor, 4, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, color));
    object.indicesSent = false;
    if (!drawsInSoftware()) sendIndices(mesh, object);
    object.vertexCount = mesh.vertices.size();
    object.changesSent = mesh.changes();
}

std::shared_ptr<MeshObject> upload(const Mesh& mesh) {
    auto object = std::make_shared<MeshObject>();
    send(mesh, *object);
    object->lastUsed = frameNumber;
    if (mesh.keepsVertices) {
        rememberResendable(mesh, object);
    } else {
        letGoOfVertices(mesh, *object);
    }
    return object;
}

} // namespace

namespace {

void makeNames(Name::Kind kind, GLsizei count, GLuint* names) {
    switch (kind) {
    case Name::Kind::Texture: glGenTextures(count, names); break;
    case Name::Kind::Buffer: glGenBuffers(count, names); break;
    case Name::Kind::VertexArray: glGenVertexArrays(count, names); break;
    case Name::Kind::Framebuffer: glGenFramebuffers(count, names); break;
    case Name::Kind::Renderbuffer: glGenRenderbuffers(count, names); break;
    }
}

/// Names of buffers and vertex arrays made before they are wanted (`makeNamesAhead`), newest last. A mesh first drawn
/// in the middle of a frame takes three, and a name made then is a call that answers: it would have the main thread
/// wait there for the driver's thread to take everything sent before it, which may be waiting for a whole scene's
/// pixels.
constexpr std::size_t kNamesAhead = 32;
std::vector<GLuint> buffersAhead, vertexArraysAhead;

std::vector<GLuint>* namesAheadOf(Name::Kind kind) {
    if (kind == Name::Kind::Buffer) return &buffersAhead;
    if (kind == Name::Kind::VertexArray) return &vertexArraysAhead;
    return nullptr;
}

} // namespace

Name::Name(Kind kind) : kind_(kind) {
    requireContext();
    if (std::vector<GLuint>* ahead = namesAheadOf(kind); ahead && !ahead->empty()) {
        id_ = ahead->back();
        ahead->pop_back();
        return;
    }
    makeNames(kind, 1, &id_);
}

void makeNamesAhead() {
    for (const Name::Kind kind : {Name::Kind::Buffer, Name::Kind::VertexArray}) {
        std::vector<GLuint>& ahead = *namesAheadOf(kind);
        if (ahead.size() >= kNamesAhead / 2) continue;
        const std::size_t had = ahead.size();
        ahead.resize(kNamesAhead);
        makeNames(kind, static_cast<GLsizei>(kNamesAhead - had), ahead.data() + had);
    }
}

Name& Name::operator=(Name other) noexcept {
    std::swap(kind_, other.kind_);
    std::swap(id_, other.id_);
    return *this;
}

Name::~Name() {
    if (id_ != 0) garbage().emplace_back(kind_, id_);
}

void collectGarbage() {
    ++frameNumber;
    letGoOfUnusedCopies();
    for (PooledTarget& pooled : targetPool) ++pooled.idleFrames;
    targetPool.remove_if([](const PooledTarget& pooled) {
        return pooled.keep == Target::Keep::AWhile && pooled.idleFrames > kFramesToKeepTarget;
    });
    deleteGarbage();
    settleMemory();
}

void deleteGarbage() {
    for (const auto& [kind, id] : garbage()) {
        switch (kind) {
        case Name::Kind::Texture: glDeleteTextures(1, &id); break;
        case Name::Kind::Buffer: glDeleteBuffers(1, &id); break;
        case Name::Kind::VertexArray: glDeleteVertexArrays(1, &id); break;
        case Name::Kind::Framebuffer: glDeleteFramebuffers(1, &id); break;
        case Name::Kind::Renderbuffer: glDeleteRenderbuffers(1, &id); break;
        }
    }
    garbage().clear();
}

Target::Target(Kind kind, int width, int height, Levels levels) : kind_(kind), area_{0, 0, width, height} {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (kind == Kind::ShadowMap || kind == Kind::KeptShadowMap) {
        // Sixteen bits part the few hundred metres that a map spans into steps of a few millimetres, and are half as
        // much to hold as a float. But a software rasteriser's filtered comparison of a float map takes under half
        // the instructions, as no texel is unpacked: the map kept for the world's shadow, read in every lit pixel
        // of every frame, holds floats. The casters' program lifts them by the step of depth that sixteen bits gave
        // the depth offset, which in a float map is far smaller.
        if (kind == Kind::KeptShadowMap)
            texture_ = makeStorage(GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, area_);
        else
            texture_ = makeStorage(GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, area_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
        return;
    }
    const int samples = kind == Kind::SmoothScene ? kSamples : 0;
    if (samples > 0) {
        samples_ = attachRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, samples, area_);
    } else {
        texture_ =
            levels == Levels::Chain ? makeChainStorage(area_) : makeStorage(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, area_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    }
    if (kind != Kind::Color) depth_ = attachRenderbuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT32F, samples, area_);
}

Target::Target(DrawnOver, const Target& colour)
    : kind_(Kind::Scene), area_(colour.area_), drawnInto_(colour.texture()) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, drawnInto_, 0);
    depth_ = attachRenderbuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT32F, 0, area_);
}

Target& Target::pooled(Kind kind, int width, int height, Keep keep) {
    for (PooledTarget& pooled : targetPool) {
        const Area area = pooled.target.area();
        if (pooled.target.kind() != kind || area.width != width || area.height != height) continue;
        pooled.idleFrames = 0;
        if (keep == Keep::UntilReplaced) pooled.keep = keep;
        return pooled.target;
    }
    // The world's scene and shadow map stay while a menu or a loading screen hides the world: in software, those let
    // go then were still held by the driver when the world came back and new ones were made beside them.
    if (keep == Keep::UntilReplaced) {
        targetPool.remove_if([kind](const PooledTarget& pooled) {
            return pooled.keep == Keep::UntilReplaced && pooled.target.kind() == kind && pooled.idleFrames > 0;
        });
    }
    targetPool.push_back({Target(kind, width, height), keep});
    return targetPool.back().target;
}

void Target::keepOnlyAWhile(Kind kind) {
    for (PooledTarget& pooled : targetPool)
        if (pooled.target.kind() == kind) pooled.keep = Keep::AWhile;
}

void Target::letGoOfSize(int width, int height, std::optional<Kind> kind) {
    targetPool.remove_if([&](const PooledTarget& pooled) {
        const Area area = pooled.target.area();
        return pooled.keep == Keep::AWhile && area.width == width && area.height == height &&
               (!kind || pooled.target.kind() == *kind);
    });
}

bool Target::letGoOfKept(Kind kind, int width, int height) {
    return targetPool.remove_if([&](const PooledTarget& pooled) {
        const Area area = pooled.target.area();
        return pooled.keep == Keep::UntilReplaced && pooled.target.kind() == kind && area.width == width &&
               area.height == height;
    }) != 0;
}

std::size_t Target::pooledCount() { return targetPool.size(); }

void Target::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, area_.width, area_.height);
    glDisable(GL_SCISSOR_TEST);
}

void Target::clear(const Color& color) const {
    bind();
    setClearColor(color);
    glClear(GL_COLOR_BUFFER_BIT);
}

// A software rasteriser clears a whole depth on its threads tile by tile, each row of a tile by a string store, which
// costs several times what plain stores of the same bytes do, and the more so the more threads store at once; a copy
// of a depth into one of the same format is plain row copies on the driver's thread. The rows at the farthest are
// copied band by band, so that what is read stays small and near.
void Target::clearDepth() const {
    if (samples_ != 0) { // a multisampled picture is never copied into
        glClear(GL_DEPTH_BUFFER_BIT);
        return;
    }
    if (!farthestRows || farthestRows->width < area_.width) {
        const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
        farthestRows = std::make_unique<FarthestRows>();
        farthestRows->width = area_.width;
        glBindFramebuffer(GL_FRAMEBUFFER, farthestRows->framebuffer);
        farthestRows->depth =
            attachRenderbuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT32F, 0, {0, 0, area_.width, FarthestRows::kRows});
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearDepthf(1);
        glClear(GL_DEPTH_BUFFER_BIT);
        if (scissored) glEnable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, farthestRows->framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    for (int row = 0; row < area_.height; row += FarthestRows::kRows) {
        const int rows = std::min(FarthestRows::kRows, area_.height - row);
        glBlitFramebuffer(0, 0, area_.width, rows, 0, row, area_.width, row + rows, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void Target::copyTo(const Target& other) const { copyTo(other.framebuffer_, other.area_); }

void Target::copyDepthTo(const Target& other, const Area& part) const {
    copyDepthPartTo(other, part, {part.x, part.y});
}

void Target::copyDepthPartTo(const Target& other, const Area& part, IVec2 to) const {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, other.framebuffer_);
    glBlitFramebuffer(part.x, part.y, part.x + part.width, part.y + part.height, to.x, to.y, to.x + part.width,
                      to.y + part.height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

void Target::copyTo(const Target& other, const Area& region) const { copyTo(other.framebuffer_, region); }

void Target::copyToWindow(const Area& area) const { copyTo(0, area); }

void Target::copyPartTo(const Target& other, const Area& part, IVec2 to) const {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, other.framebuffer_);
    glBlitFramebuffer(part.x, part.y, part.x + part.width, part.y + part.height, to.x, to.y, to.x + part.width,
                      to.y + part.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void Target::copyTo(GLuint framebuffer, const Area& area) const {
    const bool sameSize = area.width == area_.width && area.height == area_.height;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, area_.width, area_.height, area.x, area.y, area.x + area.width, area.y + area.height,
                      GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
}

Image Target::readAsStored() const {
    Image image(area_.width, area_.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glReadPixels(0, 0, area_.width, area_.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
    flipRows(image);
    return image;
}

Image Target::read() const {
    Image image = readAsStored();
    for (Pixel& pixel : image.pixels()) {
        if (pixel.a != 0 && pixel.a != 255) pixel = rescaled(pixel, 255, pixel.a);
    }
    return image;
}

void Target::readIntoPackBuffer(GLenum format) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glReadPixels(0, 0, area_.width, area_.height, format, GL_UNSIGNED_BYTE, nullptr);
}

void Target::readRowsIntoPackBuffer(int first, int rows, std::size_t offset) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glReadPixels(0, first, area_.width, rows, GL_RGBA, GL_UNSIGNED_BYTE, reinterpret_cast<void*>(offset));
}

void Target::writeRowsFromUnpackBuffer(int first, int rows, std::size_t offset) const {
    glActiveTexture(GL_TEXTURE0 + kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, texture());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, area_.width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                    reinterpret_cast<const void*>(offset));
}

namespace {
/// Where the pixel at the part's lower left lies in a picture of `width` laid in a buffer from `offset` bytes on.
std::size_t offsetOf(const Area& part, int width, std::size_t offset) {
    return offset +
           (static_cast<std::size_t>(part.y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(part.x)) * 4;
}
} // namespace

void Target::readPartIntoPackBuffer(const Area& part, std::size_t offset) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // The part's rows lie a whole row of the picture apart.
    glPixelStorei(GL_PACK_ROW_LENGTH, area_.width);
    glReadPixels(part.x, part.y, part.width, part.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 reinterpret_cast<void*>(offsetOf(part, area_.width, offset)));
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
}

void Target::writePartFromUnpackBuffer(const Area& part, std::size_t offset) const {
    glActiveTexture(GL_TEXTURE0 + kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, texture());
    glPixelStorei(GL_UNPACK_ROW_LENGTH, area_.width);
    glTexSubImage2D(GL_TEXTURE_2D, 0, part.x, part.y, part.width, part.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    reinterpret_cast<const void*>(offsetOf(part, area_.width, offset)));
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

Target& screenTarget(int width, int height) {
    if (!screen || screen->area().width != width || screen->area().height != height) {
        targetPool.clear(); // or dragging the window's corner would pile up one of every size
        screen = std::make_unique<Target>(Target::Kind::Color, width, height);
    }
    return *screen;
}

const Target* lastFrame() { return screen.get(); }

void TextureAccess::prepare(Texture* texture, bool toShow) {
    auto* renderTexture = dynamic_cast<RenderTexture*>(texture);
    if (!renderTexture) return;
    if (const auto paint = std::exchange(renderTexture->paintOnFirstUse, {})) paint(*renderTexture);
    renderTexture->lookedAt_ = true;
    if (!texture->gpu_.value) target(*renderTexture);
    const std::shared_ptr<TextureObject>& object = texture->gpu_.value;
    if (toShow && renderTexture->settles && object->target) {
        // Its pixels go to the card again as a still picture's would, letting go of the colour and the smaller levels
        // that drawing into it needed.
        texture->image_ = object->target->read();
        texture->options_.keepsPixels = false;
        texture->changed_ = true;
        ++texture->version_;
        object->target.reset();
        object->uploaded = Name(Name::Kind::Texture);
    }
}

void TextureAccess::bind(Texture& texture, int unit) {
    texture.paintIfPending();
    std::shared_ptr<TextureObject>& object = texture.gpu_.value;
    if (!object) object = std::make_shared<TextureObject>(Name(Name::Kind::Texture), nullptr);
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, object->target ? object->target->texture() : object->uploaded);
    if (!std::exchange(texture.changed_, false)) return;
    setSampling(texture.options()); // first, as for a target's storage
    bool packedFirst = false;
    const bool coverage = !texture.coverage_.empty();
    if (!object->target && (texture.options().keepsPixels || coverage)) {
        const bool whole = object->uploadedWidth != texture.width() || object->uploadedHeight != texture.height() ||
                           object->uploadedCoverage != coverage;
        if (coverage) {
            upload(texture.coverage_, texture.changedFrom_, texture.changedTo_, whole);
        } else {
            upload(texture.image(), texture.changedFrom_, texture.changedTo_, whole, 0,
                   texture.options().alphaIsOpacity);
        }
        object->uploadedWidth = texture.width();
        object->uploadedHeight = texture.height();
        object->uploadedCoverage = coverage;
    } else if (!object->target) {
        packedFirst = uploadLettingGo(std::exchange(texture.image_, {}), texture.options());
        texture.pixelsReleased_ = true;
    }
    if (texture.options().filter < Filter::Mipmaps) return;
    // Levels made down to a pixel leave none to average on the card, which takes the drawing thread's time there.
    if (!texture.levelsWhole()) glGenerateMipmap(GL_TEXTURE_2D);
    // Painted levels go over those averaged down, in the same form as the first, so that the chain stays whole.
    for (std::size_t i = 0; i < texture.smallerLevels_.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        if (texture.pixelsReleased_) {
            uploadLettingGo(texture.smallerLevels_[i], texture.options(), level, packedFirst);
        } else {
            upload(texture.smallerLevels_[i], 0, 0, true, level, texture.options().alphaIsOpacity);
        }
    }
    if (texture.pixelsReleased_) texture.smallerLevels_.clear();
}

void TextureAccess::paintSideBySide(std::span<Texture* const> textures) {
    std::vector<Texture*> apart;
    for (Texture* texture : textures)
        if (texture && texture->pendingPaint_ && texture->options_.paintsApart &&
            std::ranges::find(apart, texture) == apart.end())
            apart.push_back(texture);
    if (apart.size() < 2) return; // one alone is painted as it is sent
    // Each is made ready for the card where it is painted, and one that brings its whole chain of levels and is let go
    // is sent as it comes, leaving the drawing thread only the copy.
    std::vector<std::future<std::vector<CardLevel>>> made;
    std::vector<Texture::Painted> painted(apart.size());
    const auto paintAndMake = [](Texture* texture, Texture::Painted& into) {
        return [paint = texture->takePendingPaint(), options = texture->options(), &into] {
            into = paint();
            std::vector<CardLevel> levels;
            if (options.keepsPixels || into.levels.empty()) return levels;
            levels.push_back(forTheCard(std::move(into.image), options));
            for (Image& smaller : std::exchange(into.levels, {}))
                levels.push_back(forTheCard(std::move(smaller), options, levels.front().packed));
            return levels;
        };
    };
    for (std::size_t i = 1; i < apart.size(); ++i)
        made.push_back(std::async(std::launch::async, paintAndMake(apart[i], painted[i])));
    std::vector<std::vector<CardLevel>> cards;
    cards.push_back(paintAndMake(apart.front(), painted.front())());
    for (std::future<std::vector<CardLevel>>& levels : made) cards.push_back(levels.get());
    for (std::size_t i = 0; i < apart.size(); ++i) {
        Texture& texture = *apart[i];
        if (cards[i].empty()) {
            texture.takePainted(std::move(painted[i]));
            continue;
        }
        std::shared_ptr<TextureObject>& object = texture.gpu_.value;
        if (!object) object = std::make_shared<TextureObject>(Name(Name::Kind::Texture), nullptr);
        glActiveTexture(GL_TEXTURE0 + kMainUnit);
        glBindTexture(GL_TEXTURE_2D, object->uploaded);
        setSampling(texture.options());
        for (std::size_t level = 0; level < cards[i].size(); ++level) define(cards[i][level], static_cast<int>(level));
        texture.sentAsMade(cards[i].front().width, cards[i].front().height);
        cards[i].clear(); // each let go of as it is sent
    }
}

void TextureAccess::send(Texture& texture) {
    if (texture.changed_ || texture.pendingPaint_) bind(texture, kMainUnit);
}

Target& TextureAccess::target(RenderTexture& texture) {
    std::shared_ptr<TextureObject>& object = texture.gpu_.value;
    if (object && !object->target) throw std::logic_error("a settled picture is neither drawn into nor read again");
    if (!object) {
        object = std::make_shared<TextureObject>();
        const auto levels = texture.options().filter >= Filter::Mipmaps ? Target::Levels::Chain : Target::Levels::One;
        object->target = std::make_unique<Target>(Target::Kind::Color, texture.width(), texture.height(), levels);
        object->target->clear({0, 0, 0, 0});
        texture.drawnFrom = 0;
    }
    texture.changed_ = true;
    ++texture.version_;
    return *object->target;
}

const Target* TextureAccess::drawnInto(const Texture& texture) {
    const std::shared_ptr<TextureObject>& object = texture.gpu_.value;
    return object ? object->target.get() : nullptr;
}

void setClearColor(const Color& color) {
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
}

void setAttribute(Attribute attribute, int size, GLenum type, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, size, type, type != GL_FLOAT, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

MeshObject& meshObject(const Mesh& mesh) {
    // A mesh changed since it was sent, such as a batch of particles, is sent again into the same buffers: new ones
    // for each change would leave a software driver's heap strewn with the old.
    if (!mesh.gpu.value) {
        mesh.gpu.value = upload(mesh);
    } else if (mesh.gpu.value->changesSent != mesh.changes()) {
        send(mesh, *mesh.gpu.value);
    }
    mesh.gpu.value->lastUsed = frameNumber;
    meshesUsedThisFrame = true;
    return *mesh.gpu.value;
}

void drawMesh(const Mesh& mesh, std::size_t slot) {
    MeshObject& object = meshObject(mesh);
    if (!object.indicesSent) sendIndices(mesh, object);
    glBindVertexArray(object.vertexArray);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, object.indices);
    drawTriangles(mesh.nearFormsEnd(slot), object.slotOffsets[slot]);
}

void drawTriangles(std::size_t indexCount, std::size_t byteOffset) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(byteOffset));
    renderStats().triangles += static_cast<int>(indexCount / 3);
    ++renderStats().drawCalls;
}

namespace {
std::optional<IVec2> viewportsUpTo;
}

void takeViewportsUpTo(std::optional<IVec2> most) { viewportsUpTo = most; }

Covering coveringFor(const Area& viewport) {
    static const MeshPtr triangle = [] {
        Mesh mesh;
        for (const Vec2& uv : {Vec2(0, 0), Vec2(0, 2), Vec2(2, 0)})
            mesh.vertices.push_back({Vec3(uv / 2.0f - 0.5f, 0), -kForward, uv});
        mesh.subMeshes = {{0, 1, 2}};
        return makeMesh(std::move(mesh));
    }();
    static const IVec2 driversMost = [] {
        GLint dims[2] = {0, 0};
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
        return IVec2(dims[0], dims[1]);
    }();
    const IVec2 most = viewportsUpTo.value_or(driversMost);
    if (2 * viewport.width > most.x || 2 * viewport.height > most.y) return {quadMesh().get()};
    // From the wider viewport's clip space, where the viewport is -1 to 0, to the viewport's own.
    Mat4 toViewport(1);
    toViewport[0][0] = toViewport[1][1] = 2;
    toViewport[3][0] = toViewport[3][1] = 1;
    return {triangle.get(), toViewport, true};
}

void drawCovering(const Covering& covering, const Area& viewport) {
    if (covering.widened) glViewport(viewport.x, viewport.y, 2 * viewport.width, 2 * viewport.height);
    drawMesh(*covering.mesh, 0);
    if (covering.widened) glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
}

} // namespace kb::gl
