// Hints that fetch a cache line ahead of its use. A frame pass over many things chases pointers
// (a slot to its track to the pose it writes); asking for each link a few items early keeps
// several misses in flight instead of waiting for one at a time. Only hints: an address that is
// no longer valid is harmless, nothing is read through it.
#pragma once

namespace engine {

inline void PrefetchRead(const void* p) {
    __builtin_prefetch(p, 0, 3);
}
inline void PrefetchWrite(const void* p) {
    __builtin_prefetch(p, 1, 3);
}

}  // namespace engine
