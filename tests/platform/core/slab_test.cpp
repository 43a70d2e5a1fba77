// Engine things share slabs by size: blocks handed out at once never overlap, whatever the size,
// and freed blocks come back whole.
#include "platform/core/slab.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Block {
    unsigned char* data;
    std::size_t size;
    unsigned char mark;
};

void Fill(const Block& b) {
    std::memset(b.data, b.mark, b.size);
}
bool Intact(const Block& b) {
    for (std::size_t i = 0; i < b.size; ++i)
        if (b.data[i] != b.mark) return false;
    return true;
}

TEST(SlabTest, BlocksOfEverySizeAreAlignedAndNeverOverlap) {
    std::vector<Block> blocks;
    for (int round = 0; round < 3; ++round) {
        // Sizes on and around the size steps, the largest slab size and past it.
        for (std::size_t size : {1u, 15u, 16u, 17u, 56u, 64u, 128u, 136u, 200u, 511u, 512u, 513u, 4000u})
            for (int copy = 0; copy < 40; ++copy) {
                Block b{static_cast<unsigned char*>(engine::slab::Allocate(size)), size,
                        static_cast<unsigned char>(blocks.size() * 7 + 1)};
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.data) % 16, 0u) << size;
                Fill(b);
                blocks.push_back(b);
            }
        // Free every other block, so the next round reuses them among live ones.
        std::vector<Block> kept;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (i % 2) {
                engine::slab::Free(blocks[i].data, blocks[i].size);
            } else {
                kept.push_back(blocks[i]);
            }
        }
        blocks = kept;
        for (const Block& b : blocks)
            ASSERT_TRUE(Intact(b)) << "a block of " << b.size << " bytes was overwritten";
    }
    for (const Block& b : blocks) engine::slab::Free(b.data, b.size);
}

}  // namespace
