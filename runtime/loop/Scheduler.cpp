/*
 * Holds started routines in slots and resumes them from the list that matches their wait. Start
 * and StartChild fill a slot and run the routine through Resume to its first suspension; SetWait
 * and SetWaitUntil queue its id, and the Run methods take ids off again. An id pairs a slot with
 * its generation, so ids of ended routines may linger in the lists and are dropped when read.
 */
#include "loop/Scheduler.h"

#include "core/Component.h"
#include "core/SceneObject.h"

namespace rt {

Scheduler::Scheduler() {
  slots_.resize(1);  // slot 0 means none
  slots_.reserve(1024);
  free_.reserve(1024);
  frameList_.reserve(1024);
  frameScratch_.reserve(1024);
  endList_.reserve(256);
  endScratch_.reserve(256);
  physList_.reserve(256);
  physScratch_.reserve(256);
  invokes_.reserve(256);
  invokeScratch_.reserve(256);
}

Scheduler::~Scheduler() { StopAll(); }

uint32_t Scheduler::Alloc() {
  uint32_t s;
  if (!free_.empty()) {
    s = free_.back();
    free_.pop_back();
  } else {
    s = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[s];
  slot.inUse = true;
  slot.running = slot.finished = slot.stopRequested = slot.childDoneInline = false;
  slot.kind = WaitKind::None;
  slot.parent = 0;
  ++active_;
  return s;
}

void Scheduler::Free(uint32_t s) {
  Slot& slot = slots_[s];
  if (slot.h) slot.h.destroy();
  slot.h = {};
  slot.pred = nullptr;
  slot.owner.reset();
  slot.ownerPtr = nullptr;
  slot.inUse = false;
  // Ids still held in the lists or by callers go stale here. For slot 5, an id of generation 1
  // fails Valid once this reads 2, even after the slot is reused.
  ++slot.gen;
  --active_;
  free_.push_back(s);
}

bool Scheduler::Valid(RoutineId id) const {
  uint32_t s = uint32_t(id & 0xffffffffu);
  return s != 0 && s < slots_.size() && slots_[s].inUse && slots_[s].gen == uint32_t(id >> 32);
}

RoutineId Scheduler::Start(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  uint32_t s = Alloc();
  slots_[s].h = h;
  slots_[s].owner = &owner;
  slots_[s].ownerPtr = &owner;
  h.promise().slot = s;
  RoutineId id = MakeId(s, slots_[s].gen);
  Resume(s);
  return Valid(id) ? id : id;
}

// The parent is inside its own co_await here, so its running flag is still set. A child that ends
// during Resume therefore only sets childDoneInline, and returning false lets the parent go on
// without suspending. Otherwise the child's later end resumes the parent.
bool Scheduler::StartChild(uint32_t parentSlot, Routine::Handle child) {
  if (!child) return false;
  Slot& parent = slots_[parentSlot];
  uint32_t s = Alloc();
  Slot& p = slots_[parentSlot];  // slots_ may not grow past reserve, but re-fetch anyway
  (void)parent;
  slots_[s].h = child;
  slots_[s].owner = p.owner;
  slots_[s].ownerPtr = p.ownerPtr;
  slots_[s].parent = parentSlot;
  child.promise().slot = s;
  slots_[parentSlot].kind = WaitKind::Child;
  slots_[parentSlot].childDoneInline = false;
  Resume(s);
  if (slots_[parentSlot].childDoneInline) {
    slots_[parentSlot].childDoneInline = false;
    slots_[parentSlot].kind = WaitKind::None;
    return false;
  }
  return true;
}

void Scheduler::SetWait(uint32_t s, WaitKind kind, double seconds) {
  Slot& slot = slots_[s];
  slot.kind = kind;
  // A wait set in frame 10 is not ready before frame 11, even for zero seconds. The end-of-frame
  // and physics phases do not look at minFrame.
  slot.minFrame = frame_ + 1;
  if (kind == WaitKind::Scaled) slot.wakeTime = time_ + seconds;
  else if (kind == WaitKind::Realtime) slot.wakeTime = realTime_ + seconds;
  Enqueue(s);
}

void Scheduler::SetWaitUntil(uint32_t s, std::function<bool()> pred) {
  Slot& slot = slots_[s];
  slot.kind = WaitKind::Until;
  slot.minFrame = frame_ + 1;
  slot.pred = std::move(pred);
  Enqueue(s);
}

void Scheduler::Enqueue(uint32_t s) {
  RoutineId id = MakeId(s, slots_[s].gen);
  switch (slots_[s].kind) {
    case WaitKind::EndOfFrame: endList_.push_back(id); break;
    case WaitKind::PhysicsStep: physList_.push_back(id); break;
    default: frameList_.push_back(id); break;
  }
}

void Scheduler::MarkFinished(uint32_t s) { slots_[s].finished = true; }

void Scheduler::Resume(uint32_t s) {
  slots_[s].running = true;
  slots_[s].kind = WaitKind::None;
  slots_[s].h.resume();
  // Looked up only now: the routine may have started others, and growing slots_ moves the slots.
  Slot& slot = slots_[s];
  slot.running = false;
  if (slot.finished || slot.stopRequested) {
    // Only a routine that ran to its end wakes its parent; a stopped one does not.
    uint32_t parent = slot.finished && !slot.stopRequested ? slot.parent : 0;
    Kill(s);
    if (parent != 0 && slots_[parent].inUse && slots_[parent].kind == WaitKind::Child) {
      if (slots_[parent].running) {
        slots_[parent].childDoneInline = true;
      } else {
        Resume(parent);
      }
    }
  }
}

void Scheduler::Kill(uint32_t s) {
  if (!slots_[s].inUse) return;
  // A frame must not be destroyed while it executes, so the stop is only noted and Resume
  // completes it once the routine suspends.
  if (slots_[s].running) {
    slots_[s].stopRequested = true;
    return;
  }
  // Children die with their parent.
  for (uint32_t i = 1; i < slots_.size(); ++i) {
    if (slots_[i].inUse && slots_[i].parent == s) {
      // The link is cut first, so a child that is still running cannot later wake another routine
      // that has taken over this slot.
      slots_[i].parent = 0;
      Kill(i);
    }
  }
  Free(s);
}

void Scheduler::Stop(RoutineId id) {
  if (Valid(id)) Kill(uint32_t(id & 0xffffffffu));
}

void Scheduler::StopOwner(const Behaviour& owner) {
  for (uint32_t i = 1; i < slots_.size(); ++i)
    if (slots_[i].inUse && slots_[i].ownerPtr == &owner) Kill(i);
}

void Scheduler::StopAll() {
  for (uint32_t i = 1; i < slots_.size(); ++i)
    if (slots_[i].inUse) {
      slots_[i].running = false;
      Free(i);
    }
  frameList_.clear();
  endList_.clear();
  physList_.clear();
  invokes_.clear();
}

void Scheduler::RunFrameWaiters(uint64_t frame, double time, double realTime) {
  SetClock(frame, time, realTime);
  frameScratch_.clear();
  // Routines resumed below queue their new waits in frameList_, so the loop walks a separate list
  // and those waits are left for the next call.
  frameScratch_.swap(frameList_);
  for (RoutineId id : frameScratch_) {
    if (!Valid(id)) continue;
    uint32_t s = uint32_t(id & 0xffffffffu);
    Slot& slot = slots_[s];
    bool ready = false;
    if (frame >= slot.minFrame) {
      switch (slot.kind) {
        case WaitKind::Frame: ready = true; break;
        // The margin absorbs rounding: a wake time of 1.5 is already met at 1.4999999995.
        case WaitKind::Scaled: ready = time >= slot.wakeTime - 1e-9; break;
        case WaitKind::Realtime: ready = realTime >= slot.wakeTime - 1e-9; break;
        case WaitKind::Until: ready = !slot.pred || slot.pred(); break;
        default: continue;  // woken another way
      }
    }
    // The predicate is game code and may have stopped this routine, so the id is checked again.
    if (!slots_[s].inUse || slots_[s].gen != uint32_t(id >> 32)) continue;
    if (ready) {
      slots_[s].pred = nullptr;
      Resume(s);
    } else {
      frameList_.push_back(id);
    }
  }
}

void Scheduler::RunEndOfFrame() {
  endScratch_.clear();
  endScratch_.swap(endList_);
  for (RoutineId id : endScratch_) {
    if (!Valid(id)) continue;
    uint32_t s = uint32_t(id & 0xffffffffu);
    if (slots_[s].kind == WaitKind::EndOfFrame) Resume(s);
  }
}

void Scheduler::RunPhysicsStep() {
  physScratch_.clear();
  // A routine that waits for the physics step again lands in the now empty physList_, so a loop
  // around that wait runs once per step.
  physScratch_.swap(physList_);
  for (RoutineId id : physScratch_) {
    if (!Valid(id)) continue;
    uint32_t s = uint32_t(id & 0xffffffffu);
    if (slots_[s].kind == WaitKind::PhysicsStep) Resume(s);
  }
}

void Scheduler::Invoke(Behaviour& owner, std::function<void()> fn, double atTime) {
  invokes_.push_back({Ref<Behaviour>(&owner), std::move(fn), atTime});
}

void Scheduler::CancelInvokes(const Behaviour& owner) {
  for (auto& call : invokes_)
    if (call.owner.get() == &owner) call.fn = nullptr;
}

void Scheduler::RunInvokes(double time) {
  if (invokes_.empty()) return;
  invokeScratch_.clear();
  invokeScratch_.swap(invokes_);
  for (size_t i = 0; i < invokeScratch_.size(); ++i) {
    DelayedCall& call = invokeScratch_[i];
    if (!call.fn || !call.owner) continue;
    if (time >= call.time - 1e-9) {
      auto fn = std::move(call.fn);
      call.fn = nullptr;
      fn();
    } else {
      invokes_.push_back(std::move(call));
    }
  }
  invokeScratch_.clear();
}

}  // namespace rt
