/*
 * Encodes a picture by letting SDL_image write to a custom SDL_RWops whose callbacks store into a
 * MemoryStream. EncodePng wraps the caller's pixels in a surface, hooks up the callbacks, and
 * hands over the collected bytes once saving has succeeded.
 */
#include "platform/sdl/png_encode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/sdl/sdl_error.h"
#include "platform/sdl/sdl_use.h"

namespace engine::sdl {

namespace {

// An SDL stream into a growing buffer.
struct MemoryStream {
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;

    static MemoryStream& Of(SDL_RWops* ops) { return *static_cast<MemoryStream*>(ops->hidden.unknown.data1); }

    static Sint64 Size(SDL_RWops* ops) { return Sint64(Of(ops).bytes.size()); }
    static Sint64 Seek(SDL_RWops* ops, Sint64 offset, int whence) {
        MemoryStream& s = Of(ops);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? Sint64(s.position)
                                                    : Sint64(s.bytes.size());
        // SDL_SetError returns -1, which is also how a seek reports failure.
        if (base + offset < 0) return SDL_SetError("seek before the start of a PNG being written");
        s.position = std::size_t(base + offset);
        return Sint64(s.position);
    }
    static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    static size_t Write(SDL_RWops* ops, const void* data, size_t size, size_t count) {
        MemoryStream& s = Of(ops);
        const std::size_t n = size * count;
        // Grows only past the end: with 10 bytes and position 8, writing 4 overwrites two and
        // grows the buffer to 12. After a seek beyond the end, resize fills the gap with zeros.
        if (s.bytes.size() < s.position + n) s.bytes.resize(s.position + n);
        std::memcpy(s.bytes.data() + s.position, data, n);
        s.position += n;
        return count;
    }
    // Frees the SDL_RWops alone; the MemoryStream lives on EncodePng's stack and its bytes are
    // still needed after the close.
    static int Close(SDL_RWops* ops) {
        SDL_FreeRW(ops);
        return 0;
    }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodePng(const PixelImage& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "nothing has been drawn yet";
        return std::nullopt;
    }
    SdlUse use(SdlPart::kImage);
    // The surface borrows the pixels without copying them, so the image must outlive it and hold
    // width * height tightly packed values.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = SdlErrorText("PNG surface");
        return std::nullopt;
    }
    MemoryStream stream;
    SDL_RWops* ops = SDL_AllocRW();
    if (!ops) {
        SDL_FreeSurface(surface);
        error = SdlErrorText("PNG stream");
        return std::nullopt;
    }
    ops->type = SDL_RWOPS_UNKNOWN;
    ops->hidden.unknown.data1 = &stream;
    ops->size = MemoryStream::Size;
    ops->seek = MemoryStream::Seek;
    ops->read = MemoryStream::Read;
    ops->write = MemoryStream::Write;
    ops->close = MemoryStream::Close;
    // With freedst set the call closes ops through Close, so it must not be freed again here.
    const int result = IMG_SavePNG_RW(surface, ops, /*freedst=*/1);
    SDL_FreeSurface(surface);
    if (result != 0) {
        error = std::string("cannot encode the PNG: ") + IMG_GetError();
        return std::nullopt;
    }
    return std::move(stream.bytes);
}

}  // namespace engine::sdl
