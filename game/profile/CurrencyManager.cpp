#include "profile/CurrencyManager.h"

#include "core/SceneObject.h"
#include "core/World.h"
#include "log/Log.h"
#include "math/Saturate.h"
#include "prefs/Prefs.h"
#include "rewards/AchievementManager.h"
#include "rewards/DailyTaskManager.h"

namespace game {

CurrencyManager* CurrencyManager::instance = nullptr;
OnCoinsChangeEvent CurrencyManager::coinsChangedEvent;
OnGemsChangeEvent CurrencyManager::gemsChangedEvent;

void CurrencyManager::OnCreate() {
  if (instance && instance != this) {
    duplicate_ = true;
    rt::Destroy(&gameObject());
    return;
  }
  instance = this;
  rt::DontDestroyOnLoad(&gameObject());
  // Seeding gives a starting balance; it never replaces one the profile
  // already holds (a run cut short between these writes, a balance given
  // before the first start).
  if (!rt::Prefs::HasKey("firstTimeUpdate")) {
    if (!rt::Prefs::HasKey(_coinsPref)) rt::Prefs::SetInt(_coinsPref, _CoinDefaultValue);
    if (!rt::Prefs::HasKey(_gemsPref)) rt::Prefs::SetInt(_gemsPref, _GemsDefaultValue);
    rt::Prefs::SetInt("firstTimeUpdate", 1);
  }
}

void CurrencyManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

int CurrencyManager::DefaultFor(const std::string& pref) const {
  return pref == _coinsPref ? _CoinDefaultValue : _GemsDefaultValue;
}

void CurrencyManager::Notify(const std::string& pref) {
  if (pref == _coinsPref)
    coinsChangedEvent.Raise(pref);
  else
    gemsChangedEvent.Raise(pref);
}

void CurrencyManager::AddCoins(int _coins) { AddCurrency(_coinsPref, _coins); }
void CurrencyManager::AddGems(int _gems) { AddCurrency(_gemsPref, _gems); }

void CurrencyManager::AddCurrency(const std::string& _pref, int _value) {
  rt::Prefs::SetInt(_pref, rt::SatAdd(rt::Prefs::GetInt(_pref, DefaultFor(_pref)), _value));
  Notify(_pref);
}

bool CurrencyManager::SubtractCurrency(const std::string& _pref, int _value) {
  const int balance = rt::Prefs::GetInt(_pref, DefaultFor(_pref));
  // In 64 bits: a damaged balance or a negative price cannot wrap the test.
  const long long after = static_cast<long long>(balance) - _value;
  if (after < 0) {
    rt::Log::Info("'dont have enough coins");
    return false;
  }
  rt::Prefs::SetInt(_pref, rt::SatSub(balance, _value));
  Notify(_pref);
  return true;
}

// A refused subtraction spent nothing, so it counts toward nothing either.
bool CurrencyManager::SubtractCoins(int _coins) {
  if (!SubtractCurrency(_coinsPref, _coins)) return false;
  if (auto* am = AchievementManager::Instance) {
    am->AchProgress(0, _coins);
    am->AchProgress(10, _coins);
    am->AchProgress(25, _coins);
  }
  if (auto* dm = DailyTaskManager::Instance) dm->Inc(taskType::SpendCoins, _coins);
  return true;
}

bool CurrencyManager::SubtractGems(int _gems) {
  if (!SubtractCurrency(_gemsPref, _gems)) return false;
  if (auto* am = AchievementManager::Instance) {
    am->AchProgress(1, _gems);
    am->AchProgress(11, _gems);
    am->AchProgress(20, _gems);
  }
  if (auto* dm = DailyTaskManager::Instance) dm->Inc(taskType::SpendGems, _gems);
  return true;
}

int CurrencyManager::GetCoins() const { return rt::Prefs::GetInt(_coinsPref, _CoinDefaultValue); }
int CurrencyManager::GetGems() const { return rt::Prefs::GetInt(_gemsPref, _GemsDefaultValue); }

void CurrencyManager::Describe(rt::Json& out) const {
  out["coins"] = GetCoins();
  out["gems"] = GetGems();
  out["_CoinDefaultValue"] = _CoinDefaultValue;
  out["_GemsDefaultValue"] = _GemsDefaultValue;
  out["isInstance"] = instance == this;
}

}  // namespace game
