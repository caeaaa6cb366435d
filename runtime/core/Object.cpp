/*
 * Gives each Object a slot and generation, which weak references later resolve. Destruction clears
 * the slot and raises its generation before the slot can be reused, so a reference made at slot 5,
 * generation 1 then meets generation 2 and reads null, even with a new object there.
 */
#include "core/Object.h"

#include <vector>

namespace rt {
namespace {

struct Entry {
  Object* ptr = nullptr;
  uint32_t gen = 1;
};

struct Registry {
  std::vector<Entry> entries{1};  // slot 0 is the null reference
  std::vector<uint32_t> freeSlots;
  Registry() { entries.reserve(4096); freeSlots.reserve(1024); }
};

Registry& Reg() {
  static Registry r;
  return r;
}

}  // namespace

Object::Object() {
  Registry& r = Reg();
  if (!r.freeSlots.empty()) {
    slot_ = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(r.entries.size());
    r.entries.push_back({});
  }
  r.entries[slot_].ptr = this;
  gen_ = r.entries[slot_].gen;
}

Object::~Object() {
  Registry& r = Reg();
  Entry& e = r.entries[slot_];
  e.ptr = nullptr;
  ++e.gen;
  r.freeSlots.push_back(slot_);
}

Object* Object::Resolve(uint32_t slot, uint32_t gen) {
  Registry& r = Reg();
  if (slot >= r.entries.size()) return nullptr;
  const Entry& e = r.entries[slot];
  return e.gen == gen ? e.ptr : nullptr;
}

}  // namespace rt
