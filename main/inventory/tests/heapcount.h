#pragma once
// The bytes this test program holds through operator new, and the most it
// held since markHeap(): what a procedure keeps in memory as it runs,
// whatever the machine and its allocator's caches.
#include <cstdint>

namespace qm::inv::test {

// Starts a new peak at what is held now; returns that.
int64_t markHeap();
// The most held since the last markHeap().
int64_t heapPeak();

}  // namespace qm::inv::test
