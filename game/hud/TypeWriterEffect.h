#pragma once
// Tells an objective's story on the story panel, character by character. The
// button first skips the typing, then moves to the next line; after the last
// line the panel closes and OnTypingEffectComplete is raised.
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "loop/Routine.h"
#include "session/Listeners.h"

namespace rt {
class SceneObject;
class Text;
}  // namespace rt

namespace game {

class TypeWriterEffect : public rt::Behaviour {
 public:
  using vido = Listeners<>;

  float _delay = 0.05f;  // real seconds between two characters
  rt::Ref<rt::Text> StoryText;
  rt::Ref<rt::Text> _Next_Skiptext;
  rt::Ref<rt::SceneObject> _Panel;
  static vido OnTypingEffectComplete;
  int LineNum = -1;
  static TypeWriterEffect* Instance;
  std::vector<std::string> CutSceneLines;
  std::string currentText;
  bool skipTyping = false;
  bool isTyping = true;
  bool isBusy = true;

  void StartStory(const std::vector<std::string>& cutScene);
  void OnPanelOut();
  void _Next_Skip();
  rt::Routine PrintLine(std::string StoryLine);

  void OnCreate() override;
  void OnBegin() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;

 private:
  rt::RoutineId typing_ = 0;
};

}  // namespace game
