/*
 * Reports a widget operation to the listener only inside an open scope and only when it is the
 * outermost one, using one shared set of counters.
 */
#include "ui/PlayerInput.h"

namespace rt::ui {
namespace {

struct TapState {
  PlayerInputListener* listener = nullptr;
  int scopes = 0;
  int depth = 0;  // widget operations under way
};

TapState& S() {
  static TapState s;
  return s;
}

}  // namespace

void SetPlayerInputListener(PlayerInputListener* listener) { S().listener = listener; }

PlayerInputScope::PlayerInputScope() { ++S().scopes; }
PlayerInputScope::~PlayerInputScope() { --S().scopes; }

namespace detail {

ReportInput::ReportInput(PlayerAction action, Component& widget, Vec2 value, std::string_view text) {
  TapState& s = S();
  if (s.listener && s.scopes > 0 && s.depth == 0) s.listener->OnPlayerInput({action, &widget, value, text});
  // Raised even when nothing was reported, because the destructor lowers it regardless.
  ++s.depth;
}

ReportInput::~ReportInput() { --S().depth; }

}  // namespace detail
}  // namespace rt::ui
