#include "engine/render/gl/streams.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace kb::gl {
namespace {

std::vector<std::unique_ptr<Stream>>& streams() {
    static std::vector<std::unique_ptr<Stream>> all;
    return all;
}

/// Frames are counted as their passes release streams; those handed to the window wait on their fences, oldest first.
struct Frames {
    std::uint64_t drawing = 1;
    std::uint64_t finished = 0; ///< the last that the driver is known to have finished, and every one before it
    std::deque<std::pair<std::uint64_t, GLsync>> swapped;
    bool letGoOfSome = false; ///< streams that no pass took went since asked
    bool unfenced = false;    ///< the frame handed on last has its fence still to come
};

Frames& frames() {
    static Frames frames;
    return frames;
}

/// Where frames are drawn and never shown, the streams that they release are handed out again once this many wait
/// for a frame's end, the driver made to finish first.
constexpr std::size_t kMostUnfinished = 64;

/// A stream that no pass took for this many frames is let go of, with its stores on the card: the passes that needed
/// its room, as those of a screen now shut or the pictures drawn behind a loading screen, have gone, and the streams
/// left would be held at their largest for the rest of the scene.
constexpr std::uint64_t kFramesUntaken = 300;

/// The room given for `bytes`: a quarter of a power of two at a time, so that a store seldom has to grow as what is
/// drawn changes.
std::size_t roomFor(std::size_t bytes) {
    constexpr std::size_t kLeast = 4096;
    if (bytes <= kLeast) return kLeast;
    const std::size_t step = std::bit_floor(bytes) / 4;
    return (bytes + step - 1) / step * step;
}

} // namespace

Stream& Stream::take(Layout layout, std::size_t vertexBytes, std::size_t indexBytes) {
    const auto best = [&]() -> Stream* {
        Stream* chosen = nullptr;
        const auto fits = [&](const Stream& stream) {
            return stream.vertices_.room >= vertexBytes && stream.indices_.room >= indexBytes;
        };
        const auto room = [](const Stream& stream) { return stream.vertices_.room + stream.indices_.room; };
        for (const std::unique_ptr<Stream>& stream : streams()) {
            if (stream->layout_ != layout || !stream->isFree()) continue;
            if (!chosen || (fits(*stream) && (!fits(*chosen) || room(*stream) < room(*chosen))) ||
                (!fits(*chosen) && room(*stream) > room(*chosen)))
                chosen = stream.get();
        }
        return chosen;
    };
    Stream* found = best();
    if (!found) {
        const Frames& counted = frames();
        const auto unfinished = std::ranges::count_if(streams(), [&counted](const std::unique_ptr<Stream>& stream) {
            return !stream->held_ && stream->releasedIn_ > counted.finished;
        });
        if (static_cast<std::size_t>(unfinished) >= kMostUnfinished) {
            glFinish();
            frameFinished();
            found = best();
        }
    }
    if (found) return found->hold();
    return streams().emplace_back(std::make_unique<Stream>(layout))->hold();
}

void Stream::letGoOfAll() { streams().clear(); }

std::size_t Stream::kept() { return streams().size(); }

void Stream::frameFinished() {
    Frames& counted = frames();
    if (std::exchange(counted.unfenced, false)) ++counted.drawing;
    counted.finished = counted.drawing++;
    for (const auto& [frame, fence] : counted.swapped) glDeleteSync(fence);
    counted.swapped.clear();
    letGoOfUntaken();
}

void Stream::letGoOfUntaken() {
    const std::uint64_t drawing = frames().drawing;
    if (std::erase_if(streams(), [drawing](const std::unique_ptr<Stream>& stream) {
            return stream->isFree() && drawing - stream->takenIn_ > kFramesUntaken;
        }) > 0)
        frames().letGoOfSome = true;
}

bool Stream::someLetGoOf() { return std::exchange(frames().letGoOfSome, false); }

void Stream::frameSwapped() {
    Frames& counted = frames();
    fenceFrameHandedOn();
    // Those handed on before, as far as the driver is past them; this one is asked after in the next frame.
    while (!counted.swapped.empty()) {
        const auto [frame, oldest] = counted.swapped.front();
        const GLenum state = glClientWaitSync(oldest, 0, 0);
        if (state != GL_ALREADY_SIGNALED && state != GL_CONDITION_SATISFIED) break;
        glDeleteSync(oldest);
        counted.finished = frame;
        counted.swapped.pop_front();
    }
    // Its fence comes in the next frame, before its scene's own draws: set now, it would have the caller wait for the
    // driver's thread to catch up with all that this frame sent, as a call that answers does, while the next frame's
    // logic, gathering, sun's shadow and sifting need nothing of it.
    counted.unfenced = true;
    glFlush();
    letGoOfUntaken();
}

void Stream::fenceFrameHandedOn() {
    Frames& counted = frames();
    if (!std::exchange(counted.unfenced, false)) return;
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Without a fence to tell when the driver is done, it is made to finish.
    if (!fence) {
        glFinish();
        return frameFinished();
    }
    counted.swapped.emplace_back(counted.drawing++, fence);
}

void Stream::waitForFramesHandedOn() {
    Frames& counted = frames();
    fenceFrameHandedOn();
    if (counted.swapped.empty()) return;
    const auto [frame, newest] = counted.swapped.back();
    constexpr GLuint64 kForever = ~GLuint64{0};
    const GLenum state = glClientWaitSync(newest, GL_SYNC_FLUSH_COMMANDS_BIT, kForever);
    if (state != GL_ALREADY_SIGNALED && state != GL_CONDITION_SATISFIED) glFinish();
    for (const auto& [handed, fence] : counted.swapped) glDeleteSync(fence);
    counted.swapped.clear();
    counted.finished = frame;
}

Stream::Stream(Layout layout) : layout_(layout) {
    if (layout_) vertexArray_ = Name(Name::Kind::VertexArray);
}

Stream::~Stream() = default;

/// Gives the store a buffer of its own with no room yet, and binds it, pointing the vertex array at it if it holds the
/// vertices.
void Stream::renew(GLenum target, Store& store) {
    store = {Name(Name::Kind::Buffer)};
    if (&store == &vertices_ && layout_) {
        glBindVertexArray(vertexArray_);
        glBindBuffer(GL_ARRAY_BUFFER, store.buffer);
        layout_();
        glBindVertexArray(0);
    }
    glBindBuffer(target, store.buffer);
}

/// Binds the store's buffer and returns where its first `bytes` are to be written, which the driver must have finished
/// drawing. A store too small is replaced by a larger one, in a buffer of its own, as one that stays mapped keeps its
/// size.
void* Stream::map(GLenum target, Store& store, std::size_t bytes) {
    if (bytes == 0) return nullptr;
    if (store.room < bytes) {
        const std::size_t room = roomFor(bytes);
        renew(target, store);
        store.mapped = storeMapped(target, room, nullptr, GL_MAP_WRITE_BIT);
        if (!store.mapped) {
            renew(target, store); // what a store that failed left may take no other
            glBufferData(target, static_cast<GLsizeiptr>(room), nullptr, GL_STREAM_DRAW);
        }
        store.room = room;
    } else {
        glBindBuffer(target, store.buffer);
    }
    if (store.mapped) return store.mapped;
    return glMapBufferRange(target, 0, static_cast<GLsizeiptr>(bytes),
                            GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
}

bool Stream::unmap(GLenum target, const Store& store) {
    if (store.mapped) return true; // mapped coherently: the driver sees what was written
    glBindBuffer(target, store.buffer);
    return glUnmapBuffer(target) == GL_TRUE;
}

/// Writes them over the store, or should the driver fail to map it or lose what was written, gives it a new store with
/// them.
void Stream::copyInto(GLenum target, Store& store, std::span<const std::byte> contents) {
    if (void* at = map(target, store, contents.size())) {
        std::memcpy(at, contents.data(), contents.size());
        if (unmap(target, store)) return;
    }
    if (contents.empty()) return;
    renew(target, store);
    store.room = contents.size();
    glBufferData(target, static_cast<GLsizeiptr>(store.room), contents.data(), GL_STREAM_DRAW);
}

void* Stream::mapVertices(std::size_t bytes) {
    glBindVertexArray(0);
    return map(GL_ARRAY_BUFFER, vertices_, bytes);
}

void* Stream::mapIndices(std::size_t bytes) {
    glBindVertexArray(0);
    return map(GL_ELEMENT_ARRAY_BUFFER, indices_, bytes);
}

bool Stream::unmapVertices() { return unmap(GL_ARRAY_BUFFER, vertices_); }

bool Stream::unmapIndices() {
    glBindVertexArray(0);
    return unmap(GL_ELEMENT_ARRAY_BUFFER, indices_);
}

void Stream::write(std::span<const std::byte> vertices, std::span<const std::byte> indices) {
    glBindVertexArray(0);
    copyInto(GL_ARRAY_BUFFER, vertices_, vertices);
    copyInto(GL_ELEMENT_ARRAY_BUFFER, indices_, indices);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.buffer);
}

void Stream::writePixels(std::span<const std::byte> pixels) {
    glBindVertexArray(0);
    copyInto(GL_PIXEL_UNPACK_BUFFER, vertices_, pixels);
}

void Stream::release() {
    held_ = false;
    releasedIn_ = frames().drawing;
}

Stream& Stream::hold() {
    held_ = true;
    takenIn_ = frames().drawing;
    return *this;
}

bool Stream::isFree() const { return !held_ && releasedIn_ <= frames().finished; }

} // namespace kb::gl
