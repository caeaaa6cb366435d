#pragma once
// Keeps the suspended routines and resumes them at their phase of the frame.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/Object.h"
#include "loop/Routine.h"

namespace rt {

class Behaviour;

enum class WaitKind : uint8_t { None, Frame, Scaled, Realtime, Until, EndOfFrame, PhysicsStep, Child };

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();

  RoutineId Start(Behaviour& owner, Routine routine);
  // Starts `child` for the routine in `parentSlot`; true if the parent must
  // suspend (the child did not finish at once).
  bool StartChild(uint32_t parentSlot, Routine::Handle child);
  void Stop(RoutineId id);
  void StopOwner(const Behaviour& owner);
  void StopAll();

  void SetWait(uint32_t slot, WaitKind kind, double seconds);
  void SetWaitUntil(uint32_t slot, std::function<bool()> pred);
  void MarkFinished(uint32_t slot);

  // Phases of the frame.
  void RunFrameWaiters(uint64_t frame, double time, double realTime);
  void RunEndOfFrame();
  void RunPhysicsStep();

  // Delayed calls in scaled time.
  void Invoke(Behaviour& owner, std::function<void()> fn, double atTime);
  void CancelInvokes(const Behaviour& owner);
  void RunInvokes(double time);

  size_t ActiveCount() const { return active_; }
  void SetClock(uint64_t frame, double time, double realTime) {
    frame_ = frame; time_ = time; realTime_ = realTime;
  }

 private:
  struct Slot {
    Routine::Handle h{};
    Ref<Behaviour> owner;
    const Behaviour* ownerPtr = nullptr;
    std::function<bool()> pred;
    double wakeTime = 0;
    uint64_t minFrame = 0;
    uint32_t gen = 1;
    uint32_t parent = 0;  // slot of the routine awaiting this one
    WaitKind kind = WaitKind::None;
    bool inUse = false;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    bool childDoneInline = false;
  };
  struct DelayedCall {
    Ref<Behaviour> owner;
    std::function<void()> fn;
    double time = 0;
  };

  uint32_t Alloc();
  void Free(uint32_t slot);
  void Resume(uint32_t slot);
  void Kill(uint32_t slot);
  void Enqueue(uint32_t slot);
  static RoutineId MakeId(uint32_t slot, uint32_t gen) { return (uint64_t(gen) << 32) | slot; }
  bool Valid(RoutineId id) const;

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<RoutineId> frameList_, frameScratch_;
  std::vector<RoutineId> endList_, endScratch_;
  std::vector<RoutineId> physList_, physScratch_;
  std::vector<DelayedCall> invokes_, invokeScratch_;
  size_t active_ = 0;
  uint64_t frame_ = 0;
  double time_ = 0, realTime_ = 0;
};

}  // namespace rt
