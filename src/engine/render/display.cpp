#include "engine/render/display.hpp"

#include "engine/core/application.hpp"
#include "engine/core/timeline.hpp"
#include "engine/render/gl/resources.hpp"
#include "engine/render/gl/scene_pass.hpp"
#include "engine/render/gl/shaders.hpp"
#include "engine/render/gl/shapes.hpp"
#include "engine/render/gl/streams.hpp"

#include <GLES2/gl2ext.h>
#include <SDL.h>
#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kb {
namespace {

constexpr int kMinimumWidth = 480;
constexpr int kMinimumHeight = 270;

// Both last as long as the process, so that resources can be released in any order.
SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
bool windowIsShown = false;
bool everyFrameDrawn = false;

/// In software a swap of the window's buffers waits for every pixel of the frame before it returns, so the next frame
/// could not begin until then. The window is shown its pictures from memory instead: a frame's picture is read into a
/// buffer of the driver's as the frame ends, which waits for nothing, and copied into the window as the next frame
/// ends, so that the rasteriser fills one frame's pixels while the game works out the next.
struct Outgoing {
    bool fromMemory = false; ///< the window takes its pictures this way
    GLenum format = GL_RGBA; ///< as read: the window's own order where the driver reads in it
    GLuint buffer = 0;
    std::size_t room = 0;
    bool holds = false; ///< a picture waits in the buffer
    IVec2 size{0};
    Screen::Placement placement;
};
Outgoing outgoing;

[[noreturn]] void fail(const std::string& what) { throw display::Error(what + " (" + SDL_GetError() + ")"); }

/// A software rasteriser allocates and frees many megabytes a frame. If the allocator hands them back to the system in
/// between, faulting them in again doubles the frame's time.
void keepFreedMemory() {
    constexpr int kMegabyte = 1 << 20;
    mallopt(M_TRIM_THRESHOLD, 128 * kMegabyte);
    mallopt(M_MMAP_THRESHOLD, 16 * kMegabyte);
}

/// Read from the context made: `gl::drawsInSoftware` keeps the answer, and may be what makes the context.
bool rendererIsSoftware() {
    const std::string_view renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer.starts_with("llvmpipe") || renderer.starts_with("softpipe");
}

void createContext(const std::string& title, int width, int height, Uint32 flags) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | flags);
    if (window) context = SDL_GL_CreateContext(window);
    if (!context) fail("OpenGL ES 3.0 is not available");
    if (rendererIsSoftware()) keepFreedMemory();
}

} // namespace

void gl::requireContext() {
    if (context) return;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // with no window, nobody polls for the quit event
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot draw without a window");
    createContext("", 1, 1, SDL_WINDOW_HIDDEN);
}

void gl::settleMemory() {
    static double settledFor = 0;
    const double loadedAt = detail::timeline.levelLoadedAt;
    if (loadedAt == settledFor || !drawsInSoftware()) return;
    settledFor = loadedAt;
    Shapes::letGoOfRoom();
    malloc_trim(0);
}

void gl::returnFreedMemory() {
    if (drawsInSoftware()) malloc_trim(0);
}

namespace {

struct Code {
    std::uintptr_t from, to;
};

/// The pages of the process's mappings that may be run and are never written, read from its own account of them. Only
/// those of a file: the driver's generated shaders are run from memory of its own, and would be lost.
std::vector<Code> codeOfFiles(std::string_view within) {
    std::vector<Code> found;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        // "from-to perms offset device inode path"
        const std::size_t path = line.find(" /");
        if (line.find(" r-xp ") == std::string::npos || path == std::string::npos) continue;
        if (line.find(within, path) == std::string::npos || line.ends_with(" (deleted)")) continue;
        const std::size_t dash = line.find('-');
        found.push_back(
            {std::stoull(line.substr(0, dash), nullptr, 16), std::stoull(line.substr(dash + 1), nullptr, 16)});
    }
    return found;
}

std::size_t handBack(std::span<const Code> code) {
    std::size_t bytes = 0;
    for (const Code& pages : code) {
        madvise(reinterpret_cast<void*>(pages.from), pages.to - pages.from, MADV_DONTNEED);
        bytes += pages.to - pages.from;
    }
    return bytes;
}

} // namespace

std::size_t gl::handBackCompilerCode() {
    if (!drawsInSoftware()) return 0;
    // The library stays loaded with the context, so where its code lies is read once.
    static const std::vector<Code> code = codeOfFiles("/libLLVM");
    return handBack(code);
}

std::size_t gl::handBackCodeOfFiles() {
    if (!drawsInSoftware()) return 0;
    // Read again each time: a library may have been loaded since.
    return handBack(codeOfFiles("/"));
}

void gl::settleCompilerCode() {
    constexpr int kFramesBetween = 30;
    static std::uint64_t linksSeen = 0;
    static int frames = 0;
    const std::uint64_t links = programsLinked();
    const bool linked = links != std::exchange(linksSeen, links);
    if (!linked && ++frames < kFramesBetween) return;
    frames = 0;
    if (linked) {
        handBackCodeOfFiles();
    } else {
        handBackCompilerCode();
    }
}

bool gl::drawsInSoftware() {
    static const bool inSoftware = [] {
        requireContext();
        return rendererIsSoftware();
    }();
    return inSoftware;
}

void* gl::storeMapped(GLenum target, std::size_t bytes, const void* contents, GLbitfield access) {
    static const auto storage = []() -> PFNGLBUFFERSTORAGEEXTPROC {
        requireContext();
        const std::string extensions =
            " " + std::string(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS))) + " ";
        if (extensions.find(" GL_EXT_buffer_storage ") == std::string::npos) return nullptr;
        return reinterpret_cast<PFNGLBUFFERSTORAGEEXTPROC>(SDL_GL_GetProcAddress("glBufferStorageEXT"));
    }();
    if (!storage || bytes == 0) return nullptr;
    const GLbitfield flags = access | GL_MAP_PERSISTENT_BIT_EXT | GL_MAP_COHERENT_BIT_EXT;
    storage(target, static_cast<GLsizeiptr>(bytes), contents, flags);
    return glMapBufferRange(target, 0, static_cast<GLsizeiptr>(bytes), flags);
}

void display::openWindow(const std::string& title, int width, int height) {
    if (context) throw std::logic_error("the window must be opened before anything is drawn");
    // Left to itself SDL would fall back to a driver that shows nothing. SDL_VIDEODRIVER still has the last word.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("no display to open a window on");
    createContext(title, width, height, SDL_WINDOW_RESIZABLE);
    SDL_SetWindowMinimumSize(window, kMinimumWidth, kMinimumHeight);
    SDL_GL_SetSwapInterval(1);
    windowIsShown = true;
    if (gl::drawsInSoftware()) {
        // The window's own picture in memory, which SDL would otherwise make a texture of and draw with the context.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (const SDL_Surface* surface = SDL_GetWindowSurface(window); surface && surface->format->BytesPerPixel == 4) {
            outgoing.fromMemory = true;
            const std::string extensions =
                " " + std::string(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS))) + " ";
            const bool readsBgra = extensions.find(" GL_EXT_read_format_bgra ") != std::string::npos;
            const Uint32 order = surface->format->format;
            if (readsBgra && (order == SDL_PIXELFORMAT_XRGB8888 || order == SDL_PIXELFORMAT_ARGB8888))
                outgoing.format = GL_BGRA_EXT;
            glGenBuffers(1, &outgoing.buffer);
        }
    }
}

void display::setEveryFrameDrawn(bool drawn) { everyFrameDrawn = drawn; }

bool display::framesAreDrawn() { return windowIsShown || everyFrameDrawn; }

IVec2 display::windowSize() {
    IVec2 size;
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

namespace {

/// Copies the picture waiting in the buffer into the window's, once the driver has finished it.
void showOutgoing(SDL_Surface* surface) {
    if (!outgoing.holds) return;
    outgoing.holds = false;
    const Screen::Placement& place = outgoing.placement;
    // A picture read before the window changed size is not shown: the next one fits it.
    if (place.size != outgoing.size || place.origin.x + place.size.x > surface->w ||
        place.origin.y + place.size.y > surface->h)
        return;
    gl::Stream::waitForFramesHandedOn();
    const std::size_t rowBytes = static_cast<std::size_t>(outgoing.size.x) * 4;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, outgoing.buffer);
    const auto* pixels = static_cast<const std::uint8_t*>(glMapBufferRange(
        GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(rowBytes * outgoing.size.y), GL_MAP_READ_BIT));
    if (pixels) {
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        if (place.size != IVec2{surface->w, surface->h}) SDL_FillRect(surface, nullptr, 0);
        const int top = surface->h - place.origin.y - place.size.y;
        auto* const into = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(place.origin.x) * 4;
        for (int row = 0; row < outgoing.size.y; ++row) {
            // The driver's rows run from the bottom, the window's from the top.
            const std::uint8_t* from = pixels + rowBytes * static_cast<std::size_t>(outgoing.size.y - 1 - row);
            std::uint8_t* to = into + static_cast<std::size_t>(top + row) * static_cast<std::size_t>(surface->pitch);
            if (outgoing.format == GL_BGRA_EXT)
                std::memcpy(to, from, rowBytes);
            else
                SDL_ConvertPixels(outgoing.size.x, 1, SDL_PIXELFORMAT_RGBA32, from, static_cast<int>(rowBytes),
                                  surface->format->format, to, surface->pitch);
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
        SDL_UpdateWindowSurface(window);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
}

/// Has the driver copy the frame into the buffer, to be shown as the next frame ends.
void readOutgoing(const gl::Target& frame, const Screen::Placement& place) {
    const gl::Area area = frame.area();
    const std::size_t bytes = static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height) * 4;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, outgoing.buffer);
    if (outgoing.room < bytes) {
        glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_READ);
        outgoing.room = bytes;
    }
    frame.readIntoPackBuffer(outgoing.format);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    outgoing.holds = true;
    outgoing.size = {area.width, area.height};
    outgoing.placement = place;
}

} // namespace

void display::present() {
    gl::finishScenes();
    const gl::Target* frame = gl::lastFrame();
    if (!frame) return;
    gl::scenePresented();
    if (!windowIsShown) {
        // The picture goes nowhere, but the driver draws it as it would for the window: the frame before is waited
        // for, and this one is drawn while the next is worked out.
        gl::Stream::waitForFramesHandedOn();
        gl::Stream::frameSwapped();
        return;
    }
    if (outgoing.fromMemory) {
        if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
            showOutgoing(surface);
            readOutgoing(*frame, Screen::placementIn({surface->w, surface->h}));
            gl::Stream::frameSwapped();
            return;
        }
        outgoing.holds = false;
    }
    IVec2 drawable;
    SDL_GL_GetDrawableSize(window, &drawable.x, &drawable.y);
    const Screen::Placement picture = Screen::placementIn(drawable);
    if (picture.size != drawable) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    frame->copyToWindow({picture.origin.x, picture.origin.y, picture.size.x, picture.size.y});
    SDL_GL_SwapWindow(window);
    gl::Stream::frameSwapped();
}

Image display::screenshot() {
    gl::finishScenes();
    const gl::Target* frame = gl::lastFrame();
    if (!frame) return {};
    // Read back, it is finished, and so is what its passes drew from.
    glFinish();
    gl::Stream::frameFinished();
    Image picture = frame->read();
    for (Pixel& pixel : picture.pixels()) pixel.a = 255;
    const IVec2 window = Screen::windowSize();
    const Screen::Placement place = Screen::placementIn(window);
    if (place.size == window || place.size != IVec2{picture.width(), picture.height()}) return picture;
    // As the window shows it, with its bars.
    Image whole(window.x, window.y, Pixel{0, 0, 0, 255});
    const int top = window.y - place.origin.y - place.size.y;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) whole.at(place.origin.x + x, top + y) = picture.at(x, y);
    return whole;
}

} // namespace kb
