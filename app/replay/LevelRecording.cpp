/*
 * Joins a recorder to the store that takes its replays, with nothing recorded until Start
 * succeeds. Each frame goes to the recorder, and the messages the store gathers go to the log.
 */
#include "replay/LevelRecording.h"

#include "log/Log.h"

namespace app {

bool LevelRecording::Start(const std::string& dir, sim::replay::RecorderSetup setup, std::string& error) {
  if (!store_.Open(dir, 10, error)) return false;
  recorder_.Attach(std::move(setup), &store_);
  active_ = true;
  return true;
}

void LevelRecording::Stop() {
  if (!active_) return;
  // The recorder was given a pointer to the store, so it lets go before the store closes.
  recorder_.Detach();
  store_.Close();
  active_ = false;
  for (const std::string& m : store_.TakeMessages()) rt::Log::Info(m);
}

void LevelRecording::AfterFrame() {
  if (!active_) return;
  recorder_.AfterFrame();
  if (store_.HasMessages())
    for (const std::string& m : store_.TakeMessages()) rt::Log::Info(m);
}

bool LevelRecording::Keep(std::string& message) {
  if (!active_) {
    message = "no replay is being recorded";
    return false;
  }
  // Read before the store acts, so the message fits the moment of asking.
  const bool during = recorder_.recording();
  if (!store_.Keep(recorder_)) {
    message = "no replay to keep yet";
    return false;
  }
  message = during ? "this level's replay will be kept when it ends" : "the last replay is kept";
  return true;
}

}  // namespace app
