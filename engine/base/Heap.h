#pragma once

namespace engine {

// The C heap's habits, set for a game: glibc by default gives memory back whenever 128 KB
// lie free at the top of its heap, so a frame that frees a large buffer and allocates it
// again the next frame shrinks and regrows the heap every frame. Hosts call this once at
// start-up; the heap is then given back only where the director asks for it, after a
// scene change.
void tuneHeapForFrames();

// Returns the free heap to the system (glibc; elsewhere nothing happens). Returns the bytes
// the heap's free lists held before, for reports.
long trimHeap();

}  // namespace engine
