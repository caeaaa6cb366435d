#pragma once
// The replays folder: recordings stream to a ".part" file from a writer
// thread (the frame only marks how far the bytes are final); a finished one
// gets its readable name (level, date, outcome) and the oldest beyond the
// last `keepRecent` are removed. Kept replays go to "kept/" and stay.
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "replay/Recorder.h"

namespace sim::replay {

class Store final : public RecordingSink {
 public:
  Store() = default;
  ~Store() override;
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // `keepRecent` 0 keeps every replay. False with a reason when the folder
  // cannot be made.
  bool Open(const std::string& dir, int keepRecent, std::string& error);
  void Close();  // writes what is pending, stops the writer
  const std::string& dir() const { return dir_; }

  void Started(const std::shared_ptr<Recording>& r) override;
  void Grew(const std::shared_ptr<Recording>& r) override;
  void Ended(const std::shared_ptr<Recording>& r) override;

  // Keeps the level being recorded (once it ends), else the last replay
  // written. False when there is nothing to keep.
  bool Keep(Recorder& recorder);
  // Waits until everything handed over is on disk (tests, exit).
  void Flush();
  // What the writer has to say ("kept ...", write failures), for the log.
  bool HasMessages() const { return hasMessages_.load(std::memory_order_acquire); }
  std::vector<std::string> TakeMessages();
  // Finished replays in the order written.
  std::vector<std::string> Written() const;

 private:
  struct Job {
    std::shared_ptr<Recording> rec;
    std::atomic<std::size_t> published{0};
    std::atomic<bool> ended{false};
    std::size_t written = 0;
    std::FILE* file = nullptr;
    std::string part;
    bool failed = false;
  };

  void Run();
  bool Service(Job& job);  // true when the job is done
  void Finish(Job& job);
  void KeepFile(const std::string& path);
  void Prune();
  void Say(std::string message);

  std::string dir_;
  int keepRecent_ = 10;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::vector<std::shared_ptr<Job>> jobs_;
  std::shared_ptr<Job> live_;  // the frame thread's current job
  std::vector<std::string> written_, messages_;
  std::atomic<bool> hasMessages_{false};
  bool keepLast_ = false;
  bool stop_ = false;
  bool busy_ = false;
  std::thread thread_;
};

// The readable name of a finished replay: "career03_2026-12-25_00-31-07_won.svr".
std::string FileName(const Recording& r);

}  // namespace sim::replay
