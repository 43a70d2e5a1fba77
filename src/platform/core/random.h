// Random: the one source of every random draw of the game, seeded once per run (--seed).
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

class Random {
public:
    static inline Random* current = nullptr;

    explicit Random(uint64_t seed = 0) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }

    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
    }
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(engine_);
    }
    float Value() { return std::uniform_real_distribution<float>(0.f, 1.f)(engine_); }
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[size_t(Range(0, int(i)))]);
    }
    std::mt19937_64& engine() { return engine_; }

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
