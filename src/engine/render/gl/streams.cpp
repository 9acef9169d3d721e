#include "engine/render/gl/streams.hpp"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstring>
#include <deque>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace kb::gl {
namespace {

std::vector<std::unique_ptr<Stream>>& streams() {
    static std::vector<std::unique_ptr<Stream>> all;
    return all;
}

/// In software the rasteriser's threads write the number of each frame handed on into a buffer as they finish filling
/// it, and the buffer stays mapped for this thread to read: what the driver has finished is then learnt without asking
/// it, where a fence, made or asked, has the driver's own thread catch up with all that was sent first, so that the
/// next frame could not be worked out beside that thread's work on this one. Each frame's end draws one point into a
/// target of a pixel, whose program writes the frame's number: the rasteriser fills a frame's scenes in turn, so the
/// number comes once every pixel before it is filled, and by then the driver's thread is long done with every stream
/// that the frame drew from. A frame's end then waits only until the frame before is filled, so the driver's thread
/// sets up one frame while the rasteriser fills the last and the main thread works out the next, and never runs further
/// ahead of the rasteriser than that, where it had held scenes of 130 MiB more waiting to be filled. Reading a pixel of
/// a frame's picture at its end instead had the driver's thread wait for all of it before it set up any of the next. A
/// driver that cannot write the number so, or a driver on a card, is asked by fences.
struct Tally {
    static constexpr GLenum kStorage = 0x90D2; // GL_SHADER_STORAGE_BUFFER
    Name filled;
    Name points{};
    std::unique_ptr<Target> mark;
    GLuint program = 0;
    GLint numberAt = -1;
    const volatile std::uint32_t* number = nullptr;
    bool tried = false;

    /// Null where frames are told apart by fences.
    const volatile std::uint32_t* get() {
        if (std::exchange(tried, true) || !drawsInSoftware()) return number;
        program = link();
        if (!program) return nullptr;
        numberAt = glGetUniformLocation(program, "frame");
        filled = Name(Name::Kind::Buffer);
        glBindBuffer(kStorage, filled);
        constexpr std::uint32_t kNone = 0;
        const auto* mapped =
            static_cast<const volatile std::uint32_t*>(storeMapped(kStorage, sizeof kNone, &kNone, GL_MAP_READ_BIT));
        glBindBuffer(kStorage, 0);
        if (!mapped) return nullptr;
        points = Name(Name::Kind::VertexArray);
        mark = std::make_unique<Target>(Target::Kind::Color, 1, 1);
        // Taken at its word only once it has been seen to keep it.
        constexpr std::uint32_t kTried = 1;
        frameEnds(kTried);
        glFinish();
        if (*mapped == kTried) number = mapped;
        return number;
    }
    static GLuint link() {
        static constexpr const char* kStages[] = {
            "#version 310 es\n"
            "void main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); gl_PointSize = 1.0; }\n",
            "#version 310 es\n"
            "precision highp float;\n"
            "layout(std430, binding = 0) buffer Filled { highp uint filled; };\n"
            "uniform highp uint frame;\n"
            "out vec4 colour;\n"
            "void main() { filled = frame; colour = vec4(0.0); }\n"};
        const GLuint program = glCreateProgram();
        GLint made = GL_TRUE;
        for (const GLenum stage : {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER}) {
            const GLuint shader = glCreateShader(stage);
            const char* text = kStages[stage == GL_FRAGMENT_SHADER ? 1 : 0];
            glShaderSource(shader, 1, &text, nullptr);
            glCompileShader(shader);
            GLint compiled = GL_FALSE;
            glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
            if (!compiled) made = GL_FALSE;
            glAttachShader(program, shader);
            glDeleteShader(shader);
        }
        if (made) glLinkProgram(program);
        if (made) glGetProgramiv(program, GL_LINK_STATUS, &made);
        if (made) return program;
        glDeleteProgram(program);
        return 0;
    }
    std::uint64_t read() const {
        const std::uint32_t frame = *number;
        std::atomic_thread_fence(std::memory_order_acquire);
        return frame;
    }
    /// Queued behind everything that frame drew.
    void frameEnds(std::uint64_t frame) const {
        mark->bind();
        glUseProgram(program);
        glUniform1ui(numberAt, static_cast<GLuint>(frame));
        glBindBufferBase(kStorage, 0, filled);
        glBindVertexArray(points);
        glDrawArrays(GL_POINTS, 0, 1);
        glBindVertexArray(0);
        glBindBufferBase(kStorage, 0, 0);
        glUseProgram(0);
    }
};

/// Frames are counted as their passes release streams; those handed to the window wait on their fences, oldest first,
/// or are counted off by the tally.
struct Frames {
    std::uint64_t drawing = 1;
    std::uint64_t finished = 0; ///< the last that the driver is known to have finished, and every one before it
    std::deque<std::pair<std::uint64_t, GLsync>> swapped;
    Tally tally;
    std::uint64_t tallied = 0; ///< the last frame handed on to be tallied

    /// Whether every frame up to that one is finished, as far as can be learnt without asking the driver.
    bool learntFinished(std::uint64_t frame) {
        if (finished < frame && tally.number) finished = std::max(finished, tally.read());
        return finished >= frame;
    }
};

Frames& frames() {
    static Frames frames;
    return frames;
}

/// How often a frame's end looks again at how far the rasteriser has come, while it waits for it.
constexpr std::chrono::microseconds kTallyLooks{100};

/// Where frames are drawn and never shown, the streams that they release are handed out again once this many wait
/// for a frame's end, the driver made to finish first.
constexpr std::size_t kMostUnfinished = 64;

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
    frames().learntFinished(frames().drawing - 1);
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
    counted.finished = counted.drawing++;
    for (const auto& [frame, fence] : counted.swapped) glDeleteSync(fence);
    counted.swapped.clear();
}

void Stream::frameSwapped() {
    Frames& counted = frames();
    if (counted.tally.get()) {
        counted.tallied = counted.drawing++;
        counted.tally.frameEnds(counted.tallied);
        glFlush();
        return;
    }
    // Those handed on before, as far as the driver is past them; this one is asked after at the next frame's end.
    while (!counted.swapped.empty()) {
        const auto [frame, oldest] = counted.swapped.front();
        const GLenum state = glClientWaitSync(oldest, 0, 0);
        if (state != GL_ALREADY_SIGNALED && state != GL_CONDITION_SATISFIED) break;
        glDeleteSync(oldest);
        counted.finished = frame;
        counted.swapped.pop_front();
    }
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Without a fence to tell when the driver is done, it is made to finish.
    if (!fence) {
        glFinish();
        return frameFinished();
    }
    counted.swapped.emplace_back(counted.drawing++, fence);
    glFlush();
}

void Stream::waitForFramesHandedOn(std::uint64_t butTheNewest) {
    Frames& counted = frames();
    if (counted.tally.number) {
        if (counted.tallied <= butTheNewest) return;
        const std::uint64_t frame = counted.tallied - butTheNewest;
        if (counted.learntFinished(frame)) return;
        glFlush(); // what is still with this thread, for the driver's to come to the frame's end
        while (!counted.learntFinished(frame)) std::this_thread::sleep_for(kTallyLooks);
        return;
    }
    if (counted.swapped.size() <= butTheNewest) return;
    const auto last = counted.swapped.end() - static_cast<std::ptrdiff_t>(butTheNewest) - 1;
    const auto [frame, newest] = *last;
    constexpr GLuint64 kForever = ~GLuint64{0};
    const GLenum state = glClientWaitSync(newest, GL_SYNC_FLUSH_COMMANDS_BIT, kForever);
    if (state != GL_ALREADY_SIGNALED && state != GL_CONDITION_SATISFIED) glFinish();
    for (auto handed = counted.swapped.begin(); handed <= last; ++handed) glDeleteSync(handed->second);
    counted.swapped.erase(counted.swapped.begin(), last + 1);
    counted.finished = frame;
}

bool Stream::framesAreTallied() { return frames().tally.get() != nullptr; }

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
    return *this;
}

bool Stream::isFree() const { return !held_ && releasedIn_ <= frames().finished; }

} // namespace kb::gl
