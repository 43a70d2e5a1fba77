#include "platform/core/slab.h"

#include <sys/mman.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_SLAB_PASSTHROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_SLAB_PASSTHROUGH 1
#endif
#endif

namespace engine::slab {

#ifndef ENGINE_SLAB_PASSTHROUGH

namespace {

constexpr std::size_t kGranule = 16;  // what operator new promises
constexpr std::size_t kLargest = 512;
constexpr std::size_t kClasses = kLargest / kGranule;
constexpr std::size_t kChunk = std::size_t(2) << 20;  // one huge page where the system has them
constexpr std::size_t kRun = std::size_t(64) << 10;   // blocks of one size come in runs this long

std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kGranule;
}

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* next = nullptr;  // the unused rest of its current run
    char* end = nullptr;
};

class Slabs {
public:
    void* Allocate(std::size_t size) {
        const std::size_t c = ClassOf(size);
        const std::lock_guard lock(mutex_);
        SizeClass& k = classes_[c];
        if (FreeBlock* b = k.free) {
            k.free = b->next;
            return b;
        }
        const std::size_t block = (c + 1) * kGranule;
        if (std::size_t(k.end - k.next) < block) {
            k.next = Run();
            k.end = k.next + kRun;
        }
        void* out = k.next;
        k.next += block;
        return out;
    }

    void Free(void* block, std::size_t size) noexcept {
        const std::lock_guard lock(mutex_);
        SizeClass& k = classes_[ClassOf(size)];
        auto* b = static_cast<FreeBlock*>(block);
        b->next = k.free;
        k.free = b;
    }

private:
    char* Run() {
        if (chunkNext_ == chunkEnd_) {
            void* chunk = std::aligned_alloc(kChunk, kChunk);
            if (!chunk) throw std::bad_alloc();
            // Fewer page-table misses when a frame walks many things; only a hint.
            madvise(chunk, kChunk, MADV_HUGEPAGE);
            chunkNext_ = static_cast<char*>(chunk);
            chunkEnd_ = chunkNext_ + kChunk;
        }
        char* run = chunkNext_;
        chunkNext_ += kRun;
        return run;
    }

    std::mutex mutex_;
    std::array<SizeClass, kClasses> classes_{};
    char* chunkNext_ = nullptr;
    char* chunkEnd_ = nullptr;
};

// Never destroyed: blocks may be freed by destructors of other statics at exit.
Slabs& TheSlabs() {
    static Slabs* slabs = new Slabs;
    return *slabs;
}

}  // namespace

#endif

namespace {
constexpr std::size_t kLine = 64;
bool WholeLines(std::size_t size) {
    return size % kLine == 0;
}
}  // namespace

#ifdef ENGINE_SLAB_PASSTHROUGH

void* Allocate(std::size_t size) {
    if (WholeLines(size)) return ::operator new(size, std::align_val_t(kLine));
    return ::operator new(size);
}
void Free(void* block, std::size_t size) noexcept {
    if (WholeLines(size)) {
        ::operator delete(block, std::align_val_t(kLine));
        return;
    }
#ifdef __cpp_sized_deallocation
    ::operator delete(block, size);
#else
    // clang before 16 leaves sized deallocation off unless asked
    (void)size;
    ::operator delete(block);
#endif
}

#else

// Runs start on a 64 KB boundary and blocks follow each other, so a block of whole lines starts
// on a line; larger ones keep that promise through the aligned heap.
void* Allocate(std::size_t size) {
    if (size > kLargest)
        return WholeLines(size) ? ::operator new(size, std::align_val_t(kLine)) : ::operator new(size);
    return TheSlabs().Allocate(size);
}
void Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargest) {
        if (WholeLines(size)) {
            ::operator delete(block, std::align_val_t(kLine));
        } else {
            ::operator delete(block, size);
        }
        return;
    }
    TheSlabs().Free(block, size);
}

#endif

}  // namespace engine::slab
