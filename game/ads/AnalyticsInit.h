#pragma once
// Prepares the analytics client when its scene begins: checks (and where it
// can, fixes) the client's dependencies and reports the outcome. Events are
// sent by their senders with rt::Analytics::LogEvent whatever the outcome.
#include "core/Component.h"

namespace game {

class AnalyticsInit : public rt::Behaviour {
 public:
  void OnBegin() override;
  void Describe(rt::Json& out) const override;

 private:
  bool checked_ = false;
  bool available_ = false;
};

// The analytics client's own object; it has no behaviour of its own.
class GAManager : public rt::Behaviour {};

}  // namespace game
