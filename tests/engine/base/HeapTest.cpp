#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Heap.h"
#include "tests/support/Resident.h"

namespace {

// 16 MB in blocks of 1 MB, the size of a scene's decoded images.
std::unique_ptr<std::vector<std::vector<char>>> sceneSizedBlocks() {
    auto blocks = std::make_unique<std::vector<std::vector<char>>>();
    for (int i = 0; i < 16; ++i)
        blocks->emplace_back(1 << 20, static_cast<char>(i + 1));
    return blocks;
}

}  // namespace

TEST(Heap, FreedFramesStayOnTheHeapUntilItIsTrimmedOnPurpose) {
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    GTEST_SKIP() << "the sanitizers' allocator and other C libraries keep a heap of their own";
#endif
    engine::tuneHeapForFrames();
    auto blocks = sceneSizedBlocks();
    const long holding = testsupport::residentMb();
    blocks.reset();
    // A frame's worth of freeing (here a scene's) does not shrink the heap by itself, so the
    // next frame's allocations find it there...
    EXPECT_GT(testsupport::residentMb(), holding - 4);
    // ...and a trim gives it back.
    engine::trimHeap();
    EXPECT_LT(testsupport::residentMb(), holding - 12);
}
