#include "engine/base/Heap.h"

#include <cstdlib>  // defines __GLIBC__ where it is the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

#if defined(__GLIBC__)
namespace {
// Above a frame's churn, below what one scene's images and sounds free when it goes.
constexpr int kTrimThresholdBytes = 32 << 20;
// Fixed at glibc's usual ceiling: setting the trim threshold stops glibc from raising the
// mmap threshold by itself, and a decoded full-screen image (4 MB) should not be mapped and
// unmapped on every decode.
constexpr int kMmapThresholdBytes = 32 << 20;
}  // namespace
#endif

void tuneHeapForFrames() {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
    mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
#endif
}

long trimHeap() {
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    malloc_trim(0);
    return static_cast<long>(info.fordblks);
#else
    return 0;
#endif
}

}  // namespace engine
