// operator new and delete of this test program, counting what is held.
#include "heapcount.h"

#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Shared by all threads, hence atomic. Both are constant-initialized, so they are ready even for
// allocations made while other static objects are being constructed.
std::atomic<int64_t> g_held{0}, g_peak{0};

void* take(std::size_t n, std::size_t align) {
    // A request for 0 bytes takes 1, so that null can only mean failure. aligned_alloc gets a size
    // rounded up to a multiple of the alignment: 100 bytes at 64 become 128.
    void* p = align <= alignof(std::max_align_t) ? std::malloc(n ? n : 1)
                                                 : std::aligned_alloc(align, (n + align - 1) / align * align);
    if (!p) throw std::bad_alloc();
    // Counts the usable size, not n, because give() has only the pointer and must subtract the
    // same amount.
    const int64_t now = g_held += int64_t(malloc_usable_size(p));
    // A failed exchange reloads peak, so the loop ends once this thread's value is stored or
    // another's is at least as high.
    for (int64_t peak = g_peak; now > peak && !g_peak.compare_exchange_weak(peak, now);) {
    }
    return p;
}

void give(void* p) noexcept {
    if (!p) return;
    // The size has to be read before the block is freed.
    g_held -= int64_t(malloc_usable_size(p));
    std::free(p);
}

}  // namespace

namespace qm::inv::test {

int64_t markHeap() {
    g_peak = g_held.load();
    return g_peak;
}
int64_t heapPeak() { return g_peak; }

}  // namespace qm::inv::test

void* operator new(std::size_t n) { return take(n, 0); }
void* operator new[](std::size_t n) { return take(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return take(n, std::size_t(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return take(n, std::size_t(a)); }
void operator delete(void* p) noexcept { give(p); }
void operator delete[](void* p) noexcept { give(p); }
void operator delete(void* p, std::size_t) noexcept { give(p); }
void operator delete[](void* p, std::size_t) noexcept { give(p); }
void operator delete(void* p, std::align_val_t) noexcept { give(p); }
void operator delete[](void* p, std::align_val_t) noexcept { give(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { give(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { give(p); }
