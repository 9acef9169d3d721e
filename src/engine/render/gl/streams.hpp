#pragma once

#include "engine/render/gl/resources.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

namespace kb::gl {

/// A vertex array whose vertices and indices are written anew for each pass that draws from it, such as the overlay or
/// a queue's merged items. A pass takes one that the driver has finished drawing and writes over its stores in place,
/// which grow only when they must. Given new stores for each pass instead, a little larger or smaller than the last,
/// a driver that draws in software puts each beyond the ones let go of, and over a long drive tens of megabytes of the
/// heap are left between them unused.
///
/// Where the driver can keep a buffer mapped while it draws from it, each store is mapped once, when it is made, and a
/// pass writes straight into it. Nothing in a frame asks the driver anything: a call that answers, as a map or a fence,
/// has a driver that takes the calls on a thread of its own catch up with all that was sent before it. What the
/// driver has finished is learnt between frames instead (`frameFinished`, `frameSwapped`, `fenceFrameHandedOn`), where
/// it is waited for anyway, so a stream released in a frame is handed out again in a later one.
class Stream {
public:
    /// Sets the vertex attributes of the bound vertex array from the bound vertex buffer; none for a stream of pixels.
    using Layout = void (*)();

    /// One of `layout` that no pass holds and whose contents the driver has drawn, with room for that many bytes if
    /// one has: the least such, or else the largest.
    static Stream& take(Layout layout, std::size_t vertexBytes, std::size_t indexBytes = 0);
    /// Gives every stream's stores back, for when the passes that needed their room have gone with their scene.
    static void letGoOfAll();
    /// How many streams are kept for the next passes.
    static std::size_t kept();
    /// Whether any stream went for want of a pass to take it since last asked: the driver frees their stores once it
    /// has deleted their buffers.
    static bool someLetGoOf();

    /// Once the driver has finished all that was sent: every stream released so far may be written again.
    static void frameFinished();
    /// Once a frame has been handed to the window, which the driver may still be drawing: the streams that it
    /// released are written again once the driver is past them, as its fence, set by `fenceFrameHandedOn`, tells.
    static void frameSwapped();
    /// Waits until the driver has finished every frame handed on by `frameSwapped`.
    static void waitForFramesHandedOn();
    /// Sets the fence of the frame handed on last, if it has none yet: as the next frame's scene is to send its own
    /// draws, once its logic, its gathering and the sun's shadow are done, so that the driver's thread catches up with
    /// the frame meanwhile. Whatever asks after the frames handed on sets it first.
    static void fenceFrameHandedOn();

    explicit Stream(Layout layout);
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream();

    /// Room for that many bytes of vertices or indices, to be written where it returns until `unmap`; null if there
    /// are none to write or the driver has no room. Leaves the vertex array unbound.
    void* mapVertices(std::size_t bytes);
    void* mapIndices(std::size_t bytes);
    /// False if the driver lost what was written.
    bool unmapVertices();
    bool unmapIndices();
    /// Copies them in, and binds the vertex array with the indices.
    void write(std::span<const std::byte> vertices, std::span<const std::byte> indices);
    /// Copies a picture's pixels in and binds the stream as the buffer that pictures are sent from, for
    /// `glTexSubImage2D` to read them from its start. For a stream of no layout.
    void writePixels(std::span<const std::byte> pixels);

    GLuint vertexArray() const { return vertexArray_; }
    GLuint indices() const { return indices_.buffer; }

    /// Once the pass has sent every draw that reads it.
    void release();

private:
    /// One of the stream's buffers, and where it stays mapped if it does.
    struct Store {
        Name buffer;
        std::size_t room = 0;
        void* mapped = nullptr;
    };

    /// Those that no pass has taken for a while, once the driver is past them.
    static void letGoOfUntaken();

    Stream& hold();
    bool isFree() const;
    void renew(GLenum target, Store& store);
    void* map(GLenum target, Store& store, std::size_t bytes);
    bool unmap(GLenum target, const Store& store);
    void copyInto(GLenum target, Store& store, std::span<const std::byte> contents);

    Layout layout_;
    Name vertexArray_;
    Store vertices_, indices_;
    bool held_ = false;
    std::uint64_t takenIn_ = 0;    ///< the frame that last took it
    std::uint64_t releasedIn_ = 0; ///< the frame, counted from 1; 0 if never drawn from
};

} // namespace kb::gl
