#pragma once
// The one owner of the coin and gem balances ("Coins", "Crystals"): seeds
// them on the first run, adds, refuses a subtraction below zero, and tells
// the balance displays about every change. Spending counts toward the
// spending achievements and daily tasks.
#include <string>

#include "core/Component.h"
#include "session/Listeners.h"

namespace game {

// Raised with the profile key of the balance that changed.
using OnCoinsChangeEvent = Listeners<const std::string&>;
using OnGemsChangeEvent = Listeners<const std::string&>;

class CurrencyManager : public rt::Behaviour {
 public:
  static CurrencyManager* instance;
  static OnCoinsChangeEvent coinsChangedEvent;
  static OnGemsChangeEvent gemsChangedEvent;

  std::string _coinsPref = "Coins";
  std::string _gemsPref = "Crystals";
  std::string CoinIcon;  // sprite
  std::string _GemIcon;  // sprite
  int _CoinDefaultValue = 0;
  int _GemsDefaultValue = 0;

  void AddCoins(int _coins);
  void AddGems(int _gems);
  void AddCurrency(const std::string& _pref, int _value);
  // False (and nothing changes, nothing is counted) when the balance is short.
  bool SubtractCoins(int _coins);
  bool SubtractGems(int _gems);
  bool SubtractCurrency(const std::string& _pref, int _value);
  int GetCoins() const;
  int GetGems() const;

  void OnCreate() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;

 private:
  int DefaultFor(const std::string& pref) const;
  void Notify(const std::string& pref);
  bool duplicate_ = false;
};

}  // namespace game
