// Counts every heap allocation through operator new in the benchmark binary,
// so a benchmark can tell whether a steady frame touches the heap. Kept in
// its own file so the compiler never sees a new and a delete together.
#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_allocations{0}, g_elsewhere{0};
std::atomic<void (*)(std::size_t)> g_observer{nullptr};
// Once set, only this thread's allocations are counted (and observed); the
// others' are counted apart.
std::atomic<bool> g_oneThread{false};
thread_local bool t_counted = false;

void Count(std::size_t n) {
  if (g_oneThread.load(std::memory_order_relaxed) && !t_counted) {
    g_elsewhere.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (auto* f = g_observer.load(std::memory_order_relaxed)) f(n);
}
}  // namespace

long long BenchAllocations() { return g_allocations.load(std::memory_order_relaxed); }
// From now on count only the calling thread's allocations in BenchAllocations;
// the other threads' (workers building the world, the sound) go to
// BenchAllocationsElsewhere.
void BenchCountThisThreadOnly() {
  t_counted = true;
  g_oneThread = true;
}
long long BenchAllocationsElsewhere() { return g_elsewhere.load(std::memory_order_relaxed); }
// Called on every allocation while set (to find where they come from).
void BenchObserveAllocations(void (*observer)(std::size_t bytes)) { g_observer = observer; }

void* operator new(std::size_t n) {
  Count(n);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

void* operator new(std::size_t n, std::align_val_t a) {
  Count(n);
  const std::size_t al = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
  throw std::bad_alloc();
}

// The other forms too, so every allocation is counted and freed by its own kind
// (the sanitizers check that pairs match).
void* operator new[](std::size_t n) { return ::operator new(n); }
void* operator new[](std::size_t n, std::align_val_t a) { return ::operator new(n, a); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  Count(n);
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return ::operator new(n, t); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  Count(n);
  const std::size_t al = static_cast<std::size_t>(a);
  return std::aligned_alloc(al, (n + al - 1) / al * al);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t& t) noexcept {
  return ::operator new(n, a, t);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
