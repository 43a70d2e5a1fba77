// Slabs: small engine things (game objects, components, tween tracks, routine frames) come from
// runs of equal-sized blocks, one run per size, instead of the general heap. Things of one kind
// made one after another then sit side by side, so a frame that walks them walks memory in order
// rather than hopping between unrelated allocations. Blocks are reused, never handed back to the
// system. Larger sizes go to the general heap. Sanitizer builds use the general heap throughout
// so that use after free is still caught.
//
// A block whose size is a whole number of cache lines starts on a line, so records aligned to a
// line (alignas(64)) may come from here too.
#pragma once

#include <cstddef>

namespace engine::slab {

void* Allocate(std::size_t size);
void Free(void* block, std::size_t size) noexcept;

}  // namespace engine::slab

// Gives a class (and everything derived from it) slab storage.
#define ENGINE_SLAB_ALLOCATED                                             \
    static void* operator new(std::size_t size) {                         \
        return ::engine::slab::Allocate(size);                            \
    }                                                                     \
    static void operator delete(void* block, std::size_t size) noexcept { \
        ::engine::slab::Free(block, size);                                \
    }
