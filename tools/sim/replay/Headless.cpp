/*
 * Plays a replay file to its end or to a time limit: reads it, refuses one from another game, sets
 * up the level, then repeats script checks, recorded input, engine tick and service update.
 * `stamp` ties these together: the script runs at it, and the clock source handed to Start reads
 * it by reference, so the caller's variable must live as long as that source is used.
 */
#include "replay/Headless.h"

#include "ScriptPlayer.h"
#include "core/Hooks.h"
#include "log/Log.h"
#include "loop/Engine.h"
#include "replay/Codec.h"
#include "replay/Playback.h"
#include "services/Services.h"

namespace sim::replay {

bool PlayHeadless(const std::string& file, std::optional<double> seconds, ScriptPlayer& script, double& stamp,
                  std::string& error) {
  Replay replay;
  if (!ReadFile(file, replay, error)) return false;
  Playback playback(std::move(replay));
  if (!playback.Matches(error)) {
    error = "replay \"" + file + "\": " + error;
    return false;
  }
  stamp = 0;
  if (!playback.Start([&stamp] { return stamp; }, error)) return false;
  // The player kept this one already; its button shows it as in the recording.
  rt::Hooks::RegisterAction("keep-replay", [](int) { return true; });
  rt::Log::Info(playback.Summary());
  const double step = playback.replay().header.servicesStep;
  while (!playback.Done()) {
    script.Run(stamp);
    // The tolerance ends the run on time when the summed float steps land a hair below the limit.
    if (seconds && stamp >= *seconds - 1e-9) break;
    const float dt = playback.Step();
    script.ApplyInputs();
    stamp += dt;
    rt::Engine::Get().Tick(dt);
    rt::Services::Update(step > 0 ? step : dt);
  }
  // Checks due at the final time run here, because the loop leaves before the script sees the last
  // step.
  script.Run(stamp);
  if (playback.Done()) rt::Log::Info("replay ended after " + std::to_string(playback.frame()) + " frames");
  if (playback.misses() > 0)
    rt::Log::Warn("replay: " + std::to_string(playback.misses()) + " inputs found nothing to act on");
  return true;
}

}  // namespace sim::replay
