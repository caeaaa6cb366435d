/*
 * Writes recordings to disk on a thread of its own while the game goes on. The frame thread hands
 * over a job in Started, then only raises its atomic byte count in Grew and sets its end flag in
 * Ended. The writer wakes, appends the new bytes to a ".part" file, and renames, copies and prunes
 * once a job has ended. `mutex_` guards the job list, the written names, the messages and the
 * flags between the threads, and is not held during file work.
 */
#include "replay/Store.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <utility>

namespace sim::replay {
namespace fs = std::filesystem;

namespace {

// Zero padding, with the year first, makes names of the same level sort by time.
std::string Stamp(const rt::DateTime& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d_%02d-%02d-%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
  return buf;
}

// `base` + ".svr", or with "-2", "-3", ... when that name is taken.
fs::path FreeName(const fs::path& dir, const std::string& base) {
  fs::path p = dir / (base + ".svr");
  std::error_code ec;
  // With "free.svr" and "free-2.svr" present this gives "free-3.svr". Open calls it before the
  // writer starts and the writer calls it afterwards, so two searches never overlap within one
  // store.
  for (int n = 2; fs::exists(p, ec) && n < 1000; ++n) p = dir / (base + "-" + std::to_string(n) + ".svr");
  return p;
}

}  // namespace

std::string FileName(const Recording& r) {
  return r.level + "_" + Stamp(r.header.date) + "_" + r.outcome + ".svr";
}

Store::~Store() { Close(); }

bool Store::Open(const std::string& dir, int keepRecent, std::string& error) {
  // An earlier writer is joined first, so it cannot be using the ".part" files that are renamed
  // below.
  Close();
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    error = "cannot make the replays folder \"" + dir + "\"";
    return false;
  }
  dir_ = dir;
  keepRecent_ = keepRecent;
  // A recording cut off by a crash is kept under a name that says so; it
  // plays up to where it stops, with a clear message.
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path p = it->path();
    if (p.extension() != ".part") continue;
    // Two extensions come off: "free_x.svr.part" becomes "free_x.svr", then "free_x".
    std::string stem = p.stem().stem().string();
    fs::rename(p, FreeName(dir_, stem + "_unfinished"), ec);
  }
  stop_ = false;
  thread_ = std::thread([this] { Run(); });
  return true;
}

void Store::Close() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void Store::Started(const std::shared_ptr<Recording>& r) {
  auto job = std::make_shared<Job>();
  job->rec = r;
  // The outcome is not known yet, so it enters the name only when Finish renames the file.
  job->part = (fs::path(dir_) / (r->level + "_" + Stamp(r->header.date) + ".svr.part")).string();
  job->published.store(r->bytes.size(), std::memory_order_release);
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(job);
  }
  live_ = std::move(job);
  wake_.notify_one();
}

void Store::Grew(const std::shared_ptr<Recording>& r) {
  // The release store makes the bytes below this count visible to the writer's acquire load. There
  // is no lock and no wake-up, so this costs the frame next to nothing; the writer finds the
  // growth at its next round.
  if (live_ && live_->rec == r) live_->published.store(r->bytes.size(), std::memory_order_release);
}

void Store::Ended(const std::shared_ptr<Recording>& r) {
  if (!live_ || live_->rec != r) return;
  // The final size must be published before `ended`, because a writer that sees the flag takes the
  // size as complete.
  live_->published.store(r->bytes.size(), std::memory_order_release);
  live_->ended.store(true, std::memory_order_release);
  live_.reset();
  wake_.notify_one();
}

bool Store::Keep(Recorder& recorder) {
  // A running recording is only marked, and Finish copies it later. Otherwise the writer is asked
  // to copy the last file written, and false means there is none.
  if (recorder.recording()) {
    recorder.current()->keep = true;  // read by the writer once the recording has ended
    return true;
  }
  std::lock_guard lock(mutex_);
  if (written_.empty()) return false;
  keepLast_ = true;
  wake_.notify_one();
  return true;
}

void Store::Flush() {
  std::unique_lock lock(mutex_);
  wake_.notify_one();
  // A recording still in progress does not hold this up. `busy_` is needed because the writer
  // clears `keepLast_` before it makes the copy, outside the lock.
  idle_.wait(lock, [this] {
    if (busy_ || keepLast_) return false;
    for (const auto& j : jobs_)
      if (j->ended.load(std::memory_order_acquire)) return false;
    return true;
  });
}

std::vector<std::string> Store::TakeMessages() {
  std::lock_guard lock(mutex_);
  hasMessages_.store(false, std::memory_order_release);
  return std::exchange(messages_, {});
}

std::vector<std::string> Store::Written() const {
  std::lock_guard lock(mutex_);
  return written_;
}

// Takes `mutex_` itself, so callers must not hold it.
void Store::Say(std::string message) {
  std::lock_guard lock(mutex_);
  messages_.push_back(std::move(message));
  hasMessages_.store(true, std::memory_order_release);
}

void Store::Run() {
  std::vector<std::shared_ptr<Job>> jobs;
  std::vector<Job*> done;
  std::string last;
  std::unique_lock lock(mutex_);
  for (;;) {
    // The timeout picks up what Grew published, and a wake-up sent while the writer was busy is
    // made good within half a second.
    wake_.wait_for(lock, std::chrono::milliseconds(500));
    busy_ = true;
    // The lists keep their storage from round to round: the writer wakes
    // twice a second all through play.
    jobs.assign(jobs_.begin(), jobs_.end());
    const bool keepLast = std::exchange(keepLast_, false);
    if (keepLast) last = written_.empty() ? std::string() : written_.back();
    // Read under the same lock as the job list, so recordings that ended before Close still get a
    // full round before the thread leaves.
    const bool stopping = stop_;
    // Disk work runs unlocked, so a slow write does not block Started on the frame thread.
    lock.unlock();
    done.clear();
    for (const auto& j : jobs)
      if (Service(*j)) done.push_back(j.get());
    // The raw pointers in `done` stay valid, as `jobs_` still owns those jobs and only this thread
    // erases from it.
    jobs.clear();
    if (keepLast && !last.empty()) KeepFile(last);
    lock.lock();
    std::erase_if(jobs_, [&](const std::shared_ptr<Job>& j) {
      return std::find(done.begin(), done.end(), j.get()) != done.end();
    });
    busy_ = false;
    idle_.notify_all();
    if (stopping) {
      // What is still recording stays a ".part" file: it was not finished.
      for (const auto& j : jobs_)
        if (j->file) std::fclose(std::exchange(j->file, nullptr));
      return;
    }
  }
}

bool Store::Service(Job& job) {
  // `ended` is loaded before the size. In the other order, the last bytes could be published
  // between the two loads and be left out of a file taken as finished.
  const bool ended = job.ended.load(std::memory_order_acquire);
  const std::size_t ready = job.published.load(std::memory_order_acquire);
  if (!job.failed && ready > job.written) {
    if (!job.file) job.file = std::fopen(job.part.c_str(), "wb");
    if (!job.file) {
      job.failed = true;
      Say("cannot write the replay \"" + job.part + "\"");
    } else {
      // With 4096 bytes written and 5000 ready, 904 are appended from offset 4096. The frame
      // thread may add bytes past `ready` meanwhile, which is fine because the encoder's buffer
      // does not move.
      const std::uint8_t* p = job.rec->bytes.data() + job.written;
      const std::size_t n = ready - job.written;
      if (std::fwrite(p, 1, n, job.file) != n) {
        job.failed = true;
        Say("cannot write the replay \"" + job.part + "\" (disk full?)");
      }
      // Flushed every round, so that after a crash of the program the ".part" file holds all bytes
      // up to the last round.
      std::fflush(job.file);
      job.written = ready;
    }
  }
  if (!ended) return false;
  Finish(job);
  return true;
}

void Store::Finish(Job& job) {
  // Closing can be the first to report a failed write, so its result counts as well.
  if (job.file && std::fclose(std::exchange(job.file, nullptr)) != 0) job.failed = true;
  std::error_code ec;
  if (job.failed) {
    fs::remove(job.part, ec);
    return;
  }
  const Recording& r = *job.rec;
  const std::string name = FileName(r);
  // The four characters of ".svr" come off because FreeName adds them again.
  const fs::path final = FreeName(dir_, name.substr(0, name.size() - 4));
  fs::rename(job.part, final, ec);
  // The ".part" file stays behind here, and the next Open on this folder gives it an "_unfinished"
  // name.
  if (ec) {
    Say("cannot name the replay \"" + final.string() + "\": " + ec.message());
    return;
  }
  {
    // The lock must end with this block, since KeepFile below may call Say.
    std::lock_guard lock(mutex_);
    written_.push_back(final.string());
  }
  if (r.keep) KeepFile(final.string());
  Prune();
}

void Store::KeepFile(const std::string& path) {
  std::error_code ec;
  const fs::path kept = fs::path(dir_) / "kept";
  // An error here is not tested, because the copy below then fails and is reported.
  fs::create_directories(kept, ec);
  const fs::path to = FreeName(kept, fs::path(path).stem().string());
  fs::copy_file(path, to, ec);
  if (ec) Say("cannot keep the replay \"" + path + "\": " + ec.message());
  else Say("replay kept: " + to.string());
}

void Store::Prune() {
  // Zero or less means no limit.
  if (keepRecent_ <= 0) return;
  std::error_code ec;
  std::vector<std::pair<fs::file_time_type, fs::path>> files;
  // The listing does not go into subfolders, so copies in "kept" are neither counted nor removed.
  // Files still being written end in ".part" and are passed over too.
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".svr")
      files.emplace_back(fs::last_write_time(it->path(), ec), it->path());
  if (files.size() <= static_cast<std::size_t>(keepRecent_)) return;
  std::sort(files.begin(), files.end());
  // The oldest come first after the sort: with 13 files and a limit of 10, indexes 0 to 2 are
  // removed.
  for (std::size_t i = 0; i + keepRecent_ < files.size(); ++i) fs::remove(files[i].second, ec);
}

}  // namespace sim::replay
