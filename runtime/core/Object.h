#pragma once
// Every scene object and component is an Object, so weak references can tell
// when their target is gone.
#include <cstdint>

namespace rt {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t RefSlot() const { return slot_; }
  uint32_t RefGeneration() const { return gen_; }

  // The live object at a slot with that generation, or null.
  static Object* Resolve(uint32_t slot, uint32_t gen);

 private:
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

// Weak reference: reads empty once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Set(p); }
  template <class U>
  Ref(const Ref<U>& o) { Set(o.get()); }
  Ref& operator=(T* p) { Set(p); return *this; }

  T* get() const {
    if (slot_ == 0) return nullptr;
    return static_cast<T*>(Object::Resolve(slot_, gen_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { slot_ = gen_ = 0; }

 private:
  void Set(T* p) {
    if (p) { slot_ = p->RefSlot(); gen_ = p->RefGeneration(); } else { slot_ = gen_ = 0; }
  }
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

}  // namespace rt
