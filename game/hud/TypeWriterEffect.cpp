/*
 * Types text into StoryText one character at a time, driven by a single button. StartStory stores
 * the lines; OnPanelOut types a greeting and unlocks the button. From then on _Next_Skip either
 * asks the running PrintLine to finish or starts the next line, and a press past the last line
 * closes the panel. isTyping and skipTyping carry the state between button and routine.
 */
#include "hud/TypeWriterEffect.h"

#include "core/SceneObject.h"
#include "hud/GameUIManager.h"
#include "menus/AudioManager.h"
#include "menus/AvatarsSel.h"
#include "prefs/Prefs.h"
#include "session/TimeManager.h"
#include "ui/Text.h"

namespace game {
namespace {

// Byte length of the first n characters (UTF-8 code points) of s.
size_t PrefixBytes(const std::string& s, size_t n) {
  // Steps over a lead byte and then its continuation bytes (10xxxxxx), so the cut never splits a
  // character: for "éa" and n = 1 it returns 2.
  size_t i = 0;
  while (i < s.size() && n > 0) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    --n;
  }
  return i;
}

size_t CharCount(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

}  // namespace

TypeWriterEffect::vido TypeWriterEffect::OnTypingEffectComplete;
TypeWriterEffect* TypeWriterEffect::Instance = nullptr;

void TypeWriterEffect::OnCreate() {
  RegisterOperation("OnPanelOut", [this] { OnPanelOut(); });
  RegisterOperation("_Next_Skip", [this] { _Next_Skip(); });
}

void TypeWriterEffect::OnBegin() { Instance = this; }

void TypeWriterEffect::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void TypeWriterEffect::StartStory(const std::vector<std::string>& cutScene) {
  if (_Panel) _Panel->SetActive(true);
  if (TimeManager::Instance) TimeManager::Instance->IstimeStart = false;
  // The greeting is not counted as a line: the first step after it moves this to 0.
  LineNum = -1;
  CutSceneLines = cutScene;
  if (cutScene.empty() && GameUIManager::Instance) GameUIManager::Instance->UserInteraction(true);
}

void TypeWriterEffect::OnPanelOut() {
  // The saved name: the menu's copy of it may not have been loaded this run.
  const std::string name = AvatarsSel::ShownName();
  StopRoutine(typing_);
  typing_ = StartRoutine(PrintLine("Hello " + name + "!"));
  isBusy = false;
}

void TypeWriterEffect::_Next_Skip() {
  if (isBusy) return;
  if (isTyping) {
    skipTyping = true;
    return;
  }
  // Set before the routine starts, so a press during its opening wait counts as a skip, not as
  // another line.
  isTyping = true;
  LineNum += 1;
  if (LineNum >= 0 && LineNum < static_cast<int>(CutSceneLines.size())) {
    StopRoutine(typing_);
    typing_ = StartRoutine(PrintLine(CutSceneLines[static_cast<size_t>(LineNum)]));
  } else {
    if (_Panel) _Panel->SetActive(false);
    OnTypingEffectComplete.Raise();
  }
}

rt::Routine TypeWriterEffect::PrintLine(std::string StoryLine) {
  skipTyping = false;
  if (_Next_Skiptext) _Next_Skiptext->text = "Skip -->";
  co_await rt::WaitRealtime(0.05f);
  PlaySound("Typing");
  const size_t length = CharCount(StoryLine);
  for (size_t n = 0;; ++n) {
    if (n > length) {
      StopSound("Typing");
      isTyping = false;
      if (_Next_Skiptext) _Next_Skiptext->text = "Next -->";
      co_return;
    }
    // Shows the whole line now; the next pass ends the typing. With length 5, a skip at n = 2
    // shows all 5, then n = 6 leaves the loop.
    if (skipTyping) n = length;
    currentText.assign(StoryLine, 0, PrefixBytes(StoryLine, n));
    if (StoryText) StoryText->text = currentText;
    co_await rt::WaitRealtime(_delay);
  }
}

void TypeWriterEffect::Describe(rt::Json& out) const {
  out["LineNum"] = LineNum;
  out["lines"] = CutSceneLines.size();
  out["isTyping"] = isTyping;
  out["isBusy"] = isBusy;
  out["skipTyping"] = skipTyping;
  out["currentText"] = currentText;
}

}  // namespace game
