#pragma once
// A one-line text entry: its text is always valid UTF-8 with no control
// characters. characterLimit counts characters (code points), 0 means no limit.
#include <string>

#include "ui/Selectable.h"
#include "ui/UiEvent.h"

namespace rt {

class InputField final : public Selectable {
 public:
  int characterLimit = 0;
  std::string placeholder;
  ui::Event<const std::string&> onValueChanged;
  ui::Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Cuts to the limit; notifies onValueChanged when the text changes.
  void SetText(std::string t);
  void SetTextWithoutNotify(std::string t);
  // A player typing the whole text and confirming: when the field can react,
  // sets it (cut to the limit) and runs onEndEdit.
  bool Type(std::string t);
  // Confirms the current text (focus lost, enter pressed).
  void EndEdit();

  void Describe(Json& out) const override;

 private:
  std::string Limit(std::string t) const;
  std::string text_;
};

}  // namespace rt
