// The frame loop's costs: behaviour dispatch against a plain loop of virtual
// calls, routine resumes, heap traffic of a steady frame, committed
// preference writes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/SceneObject.h"
#include "loop/Engine.h"
#include "loop/Routine.h"
#include "loop/Time.h"
#include "prefs/PrefStore.h"

// Heap allocations so far (bench_runtime_alloc.cpp counts them).
long long BenchAllocations();

namespace {

constexpr int kBehaviours = 10000;
constexpr float kFrame = 1.0f / 60.0f;

struct Spinner : rt::Behaviour {
  float angle = 0;
  void OnFrame() override { angle += 1.0f; }
};

struct Waiter : rt::Behaviour {
  float angle = 0;
  void OnFrame() override { angle += 1.0f; }
  rt::Routine EveryFrame() {
    for (;;) co_await rt::NextFrame();
  }
  rt::Routine Blink(float seconds) {
    for (;;) {
      co_await rt::Wait(seconds);
      angle = 0;
    }
  }
};

// A clean engine without physics steps, so a tick is dispatch and routines.
class Frames {
 public:
  Frames() {
    rt::Engine::Reset();
    rt::Time::SetFixedDeltaTime(0);
  }
  ~Frames() { rt::Engine::Reset(); }
  template <class T>
  std::vector<T*> Make(int n) {
    std::vector<T*> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(rt::SceneObject::Create("b")->AddComponent<T>());
    rt::Engine::Get().Tick(kFrame);  // begins
    return out;
  }
};

void PerItem(benchmark::State& state, const char* name, long long perIteration) {
  state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations() * perIteration),
                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A whole frame over 10,000 behaviours: OnFrame and OnLateFrame for each.
void BM_TickDispatch(benchmark::State& state) {
  Frames f;
  f.Make<Spinner>(kBehaviours);
  for (auto _ : state) rt::Engine::Get().Tick(kFrame);
  PerItem(state, "per_behaviour", kBehaviours);
}
BENCHMARK(BM_TickDispatch);

// The same objects called the plain way: two virtual calls each.
void BM_PlainVirtualLoop(benchmark::State& state) {
  Frames f;
  std::vector<Spinner*> all = f.Make<Spinner>(kBehaviours);
  std::vector<rt::Behaviour*> base(all.begin(), all.end());
  for (auto _ : state) {
    for (rt::Behaviour* b : base) b->OnFrame();
    for (rt::Behaviour* b : base) b->OnLateFrame();
    benchmark::ClobberMemory();
  }
  PerItem(state, "per_behaviour", kBehaviours);
}
BENCHMARK(BM_PlainVirtualLoop);

// OnFrame alone, through the plain loop, for ns per call.
void BM_PlainOnFrameOnly(benchmark::State& state) {
  Frames f;
  std::vector<Spinner*> all = f.Make<Spinner>(kBehaviours);
  std::vector<rt::Behaviour*> base(all.begin(), all.end());
  for (auto _ : state) {
    for (rt::Behaviour* b : base) b->OnFrame();
    benchmark::ClobberMemory();
  }
  PerItem(state, "per_call", kBehaviours);
}
BENCHMARK(BM_PlainOnFrameOnly);

// 10,000 routines each waiting for the next frame, on 100 behaviours so
// dispatch is a small share of the frame.
void BM_RoutineResume(benchmark::State& state) {
  Frames f;
  std::vector<Waiter*> hosts = f.Make<Waiter>(100);
  for (Waiter* h : hosts)
    for (int i = 0; i < kBehaviours / 100; ++i) h->StartRoutine(h->EveryFrame());
  rt::Engine::Get().Tick(kFrame);
  for (auto _ : state) rt::Engine::Get().Tick(kFrame);
  PerItem(state, "per_resume", kBehaviours);
}
BENCHMARK(BM_RoutineResume);

// Heap allocations over 1,000 frames of 10,000 behaviours, each with a
// routine resumed every frame and one on a timed wait.
void BM_SteadyFrameAllocations(benchmark::State& state) {
  Frames f;
  const long long setupStart = BenchAllocations();
  std::vector<Waiter*> all = f.Make<Waiter>(kBehaviours);
  for (size_t i = 0; i < all.size(); ++i) {
    all[i]->StartRoutine(all[i]->EveryFrame());
    all[i]->StartRoutine(all[i]->Blink(0.05f + 0.01f * static_cast<float>(i % 50)));
  }
  for (int i = 0; i < 120; ++i) rt::Engine::Get().Tick(kFrame);  // warm-up
  // Shows the counter works: building the objects does allocate.
  state.counters["setup_allocs"] = benchmark::Counter(static_cast<double>(BenchAllocations() - setupStart));
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = BenchAllocations();
    for (int i = 0; i < 1000; ++i) rt::Engine::Get().Tick(kFrame);
    allocations += BenchAllocations() - before;
  }
  state.counters["allocs_per_1000_frames"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SteadyFrameAllocations)->Iterations(3)->Unit(benchmark::kMillisecond);

// Each write is its own committed transaction on disk.
void BM_PrefsCommittedWrites(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("savanna-bench-prefs-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    rt::PrefStore store;
    store.Open((dir / "profile.db").string());
    int i = 0;
    for (auto _ : state) {
      store.SetInt(i % 2 ? "Coins" : "Gems", i);
      ++i;
    }
    state.counters["writes_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_PrefsCommittedWrites)->UseRealTime();

}  // namespace
