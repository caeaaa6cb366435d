/*
 * Starts the analytics dependency check when the scene begins, and keeps the outcome for Describe.
 */
#include "ads/AnalyticsInit.h"

#include <string>

#include "ads/Discarded.h"
#include "log/Log.h"
#include "services/Analytics.h"

namespace game {

void AnalyticsInit::OnBegin() {
  if (ads::Discarded(*this)) return;
  rt::Ref<AnalyticsInit> self = this;
  rt::Analytics::CheckDependencies([self](rt::AnalyticsStatus status) {
    // The object may be gone when the answer comes, so only the stored flags depend on it; the
    // outcome is logged either way.
    if (self) {
      self->checked_ = true;
      self->available_ = status == rt::AnalyticsStatus::Available;
    }
    if (status != rt::AnalyticsStatus::Available) {
      rt::Log::Error(std::string("Could not resolve all analytics dependencies: ") +
                     rt::AnalyticsStatusName(status));
      return;
    }
    rt::Log::Info("Analytics initialised");
  });
}

void AnalyticsInit::Describe(rt::Json& out) const {
  out["checked"] = checked_;
  out["available"] = available_;
}

}  // namespace game
