// A hint that fetches a cache line ahead of its use. A frame pass over many things chases
// pointers (a slot to its track); asking for each link a few items early keeps several misses in
// flight instead of waiting for one at a time. Only a hint: nothing is read through the address.
#pragma once

namespace engine {

inline void PrefetchRead(const void* p) {
    __builtin_prefetch(p, 0, 3);
}

}  // namespace engine
