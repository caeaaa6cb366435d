/*
 * Maps the ad enums to string literals, which callers must not free, and builds an error's text
 * from its code name and message. The switches have no default case, so a compiler that warns
 * about unhandled enumerators can point out a new one.
 */
#include "services/AdTypes.h"

namespace rt {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::MediumRectangle: return "mediumRectangle";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "appOpen";
  }
  // Reached only by a value outside the listed ones, such as a cast integer.
  return "banner";
}

const char* AdErrorName(AdErrorCode code) {
  switch (code) {
    case AdErrorCode::INTERNAL_ERROR: return "INTERNAL_ERROR";
    case AdErrorCode::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
    case AdErrorCode::NO_CONNECTION: return "NO_CONNECTION";
    case AdErrorCode::NOT_INITIALIZED: return "NOT_INITIALIZED";
    case AdErrorCode::NO_FILL: return "NO_FILL";
    case AdErrorCode::NOT_READY: return "NOT_READY";
    case AdErrorCode::ALREADY_SHOWING: return "ALREADY_SHOWING";
  }
  return "INTERNAL_ERROR";
}

std::string AdError::ToString() const {
  std::string out = AdErrorName(code);
  // NO_FILL with an empty message stays "NO_FILL", without the colon.
  if (!message.empty()) out += ": " + message;
  return out;
}

const char* VideoCompletionName(VideoCompletion completion) {
  switch (completion) {
    case VideoCompletion::COMPLETED: return "COMPLETED";
    case VideoCompletion::SKIPPED: return "SKIPPED";
    case VideoCompletion::UNKNOWN: return "UNKNOWN";
  }
  return "UNKNOWN";
}

}  // namespace rt
