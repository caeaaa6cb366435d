#include "profile/CurrencyUi.h"

#include <cmath>
#include <string>

#include "core/SceneObject.h"
#include "hud/NumberText.h"
#include "log/Log.h"
#include "loop/Engine.h"
#include "prefs/Prefs.h"
#include "profile/CurrencyManager.h"
#include "profile/Widgets.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace game {

float CurrencyUi::PrevGems = 0.0f;

void CurrencyUi::OnEnable() {
  coinsListener_ = CurrencyManager::coinsChangedEvent.Add([this](const std::string& k) { UpdateCoinsUi(k); });
  gemsListener_ = CurrencyManager::gemsChangedEvent.Add([this](const std::string& k) { UpdateGemsUi(k); });
}

void CurrencyUi::OnDisable() {
  CurrencyManager::coinsChangedEvent.Remove(coinsListener_);
  CurrencyManager::gemsChangedEvent.Remove(gemsListener_);
  coinsListener_ = gemsListener_ = 0;
}

void CurrencyUi::OnBegin() {
  if (_updatedOnce) return;
  const CurrencyManager* cm = CurrencyManager::instance;
  UpdateCoinsUi(cm ? cm->_coinsPref : std::string("Coins"));
  UpdateGemsUi(cm ? cm->_gemsPref : std::string("Crystals"));
}

void CurrencyUi::UpdateCoinsUi(const std::string& _currencyName) {
  if (!_coinsText) return;
  const int value = rt::Prefs::GetInt(_currencyName, 0);
  _coinsText->text = std::to_string(value);
  _updatedOnce = true;
  rt::Log::Info(std::to_string(value));
}

void CurrencyUi::ShowGems() {
  if (_gemsText) _gemsText->text = FloatText(PrevGems);
}

void CurrencyUi::UpdateGemsUi(const std::string& _currencyName) {
  if (!_gemsText) return;
  const float x = static_cast<float>(rt::Prefs::GetInt(_currencyName, 0));
  if (std::fabs(x - PrevGems) > 50.0f) {
    PrevGems = x;
    ShowGems();
  } else {
    StartRoutine(smoothFill(x));
  }
  _updatedOnce = true;
}

rt::Routine CurrencyUi::smoothFill(float final) {
  if (final > PrevGems) {
    for (;;) {
      if (PrevGems >= final) co_return;
      PrevGems += 1.0f;
      co_await rt::Wait{0.005f};
      ShowGems();
    }
  } else if (final < PrevGems) {
    for (;;) {
      if (PrevGems <= final) co_return;
      PrevGems -= 1.0f;
      co_await rt::Wait{0.075f};
      ShowGems();
    }
  } else {
    ShowGems();
  }
}

void CurrencyUi::Describe(rt::Json& out) const {
  out["coins"] = _coinsText ? _coinsText->text : std::string();
  out["gems"] = _gemsText ? _gemsText->text : std::string();
  out["_updatedOnce"] = _updatedOnce;
  out["PrevGems"] = PrevGems;
}

rt::SceneObject* BuildCurrencyUi(rt::Transform* parent, bool coins, bool gems) {
  rt::BuildScope scope;
  auto* root = ui::Widget("CurrencyUi", parent, ui::kTopRight, {-330, -60}, {620, 90});
  auto* cu = root->AddComponent<CurrencyUi>();
  if (coins) {
    auto* box = ui::Widget("Coins", &root->transform(), ui::kLeft, {5, 0}, {290, 80});
    box->AddComponent<rt::Image>()->sprite = "CurrencyBox";
    ui::Picture("CoinIcon", &box->transform(), ui::kLeft, {8, 0}, {64, 64}, "Coin");
    cu->_coinsText = ui::Label("_coinsText", &box->transform(), ui::kCenter, {30, 0}, {200, 70}, "0", 36.0f);
  }
  if (gems) {
    auto* box = ui::Widget("Gems", &root->transform(), ui::kRight, {-5, 0}, {290, 80});
    box->AddComponent<rt::Image>()->sprite = "CurrencyBox";
    ui::Picture("GemIcon", &box->transform(), ui::kLeft, {8, 0}, {64, 64}, "Gem");
    cu->_gemsText = ui::Label("_gemsText", &box->transform(), ui::kCenter, {30, 0}, {200, 70}, "0", 36.0f);
  }
  return root;
}

}  // namespace game
