/*
 * Joins the parts with single spaces into one log entry; an empty detail adds neither text nor a
 * trailing space.
 */
#include "services/AdTrace.h"

#include <string>

#include "log/Log.h"

namespace rt {

void AdTrace(std::string_view kind, std::string_view what, std::string_view detail) {
  std::string text;
  text.reserve(kind.size() + what.size() + detail.size() + 2);
  text.append(kind).append(" ").append(what);
  if (!detail.empty()) text.append(" ").append(detail);
  Log::Line(LogKind::Ad, text);
}

}  // namespace rt
