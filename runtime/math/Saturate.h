#pragma once
// Integer arithmetic that stops at the ends of int instead of wrapping:
// balances, counters and levels read from a profile may hold anything.
#include <climits>

namespace rt {

inline int SatAdd(int a, int b) {
  int r;
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT_MAX : INT_MIN;
  return r;
}

inline int SatSub(int a, int b) {
  int r;
  if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? INT_MAX : INT_MIN;
  return r;
}

inline int SatMul(int a, int b) {
  int r;
  if (__builtin_mul_overflow(a, b, &r)) return (a < 0) == (b < 0) ? INT_MAX : INT_MIN;
  return r;
}

}  // namespace rt
