/*
 * Allocates coroutine frames and connects co_await to the engine's scheduler. A started frame
 * carries its slot number in its promise; the awaiters pass that number on with the kind of wait,
 * and the scheduler decides when the frame runs again. A Routine object owns its frame until
 * Release hands it over, and from then on the scheduler destroys it.
 */
#include "loop/Routine.h"

#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "log/Log.h"
#include "loop/Engine.h"

namespace rt {
namespace {

// Size-class pool for coroutine frames: after warm-up, starting and ending
// routines does not touch the heap.
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled

struct FramePool {
  std::vector<void*> free[kClasses];
  // Room for a busy level's worth of ended frames from the start, so a new
  // high count of routines in play does not grow a list.
  FramePool() {
    for (auto& list : free) list.reserve(256);
  }
  ~FramePool() {
    for (auto& list : free)
      for (void* p : list) std::free(p);
  }
};

FramePool& Pool() {
  static FramePool pool;
  return pool;
}

}  // namespace

// The size is rounded up to whole 64-byte classes: 100 bytes gives c = 2, a 128-byte block.
// operator delete works out c from the same size, so a block goes back to the list it fits.
void* Routine::promise_type::operator new(std::size_t size) {
  std::size_t c = (size + kClass - 1) / kClass;
  if (c < kClasses) {
    auto& list = Pool().free[c];
    if (!list.empty()) {
      void* p = list.back();
      list.pop_back();
      return p;
    }
    void* p = std::malloc(c * kClass);
    if (!p) throw std::bad_alloc();
    return p;
  }
  void* p = std::malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
  std::size_t c = (size + kClass - 1) / kClass;
  if (c < kClasses) {
    auto& list = Pool().free[c];
    if (list.capacity() == list.size()) list.reserve(list.size() * 2 + 16);
    list.push_back(p);
    return;
  }
  std::free(p);
}

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrowing gives the handlers the exception's type. They swallow it, so a failed routine
    // still reaches final_suspend and counts as finished, and a parent awaiting it goes on.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine failed: ") + e.what());
  } catch (...) {
    Log::Error("routine failed with an unknown error");
  }
}

void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
  // Slot 0 means the scheduler never took this frame. The frame stays suspended here instead of
  // freeing itself, so its handle can still be destroyed by its owner.
  if (h.promise().slot != 0) Engine::Get().scheduler().MarkFinished(h.promise().slot);
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::await_suspend(Handle parent) {
  return Engine::Get().scheduler().StartChild(parent.promise().slot, Release());
}

void Wait::await_suspend(Routine::Handle h) const {
  Engine::Get().scheduler().SetWait(h.promise().slot, WaitKind::Scaled, seconds);
}
void WaitRealtime::await_suspend(Routine::Handle h) const {
  Engine::Get().scheduler().SetWait(h.promise().slot, WaitKind::Realtime, seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const {
  Engine::Get().scheduler().SetWait(h.promise().slot, WaitKind::Frame, 0);
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
  Engine::Get().scheduler().SetWait(h.promise().slot, WaitKind::EndOfFrame, 0);
}
void NextPhysicsStep::await_suspend(Routine::Handle h) const {
  Engine::Get().scheduler().SetWait(h.promise().slot, WaitKind::PhysicsStep, 0);
}
void WaitUntil::await_suspend(Routine::Handle h) {
  Engine::Get().scheduler().SetWaitUntil(h.promise().slot, std::move(predicate));
}

}  // namespace rt
