#pragma once
// A balance display: coins shown as they are, gems counting toward a new
// value (one shared shown value for every display).
#include <string>

#include "core/Component.h"
#include "core/Object.h"
#include "loop/Routine.h"

namespace rt {
class SceneObject;
class Text;
class Transform;
}  // namespace rt

namespace game {

class CurrencyUi : public rt::Behaviour {
 public:
  rt::Ref<rt::Text> _coinsText;  // may be absent
  rt::Ref<rt::Text> _gemsText;   // may be absent
  bool _updatedOnce = false;
  static float PrevGems;

  void UpdateCoinsUi(const std::string& _currencyName);
  void UpdateGemsUi(const std::string& _currencyName);
  rt::Routine smoothFill(float final);

  void OnEnable() override;
  void OnDisable() override;
  void OnBegin() override;
  void Describe(rt::Json& out) const override;

 private:
  void ShowGems();
  int coinsListener_ = 0;
  int gemsListener_ = 0;
};

// A display with both balances under parent, named "CurrencyUi".
rt::SceneObject* BuildCurrencyUi(rt::Transform* parent, bool coins = true, bool gems = true);

}  // namespace game
