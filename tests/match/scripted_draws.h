#pragma once
// A scripted RandomDraws for the match tests: each draw returns the next
// scripted value and is recorded with the bounds it was asked for, so a test
// decides every draw of a contest and checks how many were made, in which
// order and over which range.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "match/contest_rules.h"

namespace cancha::test {

struct DrawCall {
  bool isInt = false;  ///< Range(int, int) rather than Range(float, float)
  float a = 0.0f;
  float b = 0.0f;
  bool operator==(const DrawCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const DrawCall& t) {
  return os << (t.isInt ? "int[" : "float[") << t.a << ", " << t.b << "]";
}

inline DrawCall FloatDraw(float a, float b) { return DrawCall{false, a, b}; }
inline DrawCall IntDraw(int a, int b) {
  return DrawCall{true, static_cast<float>(a), static_cast<float>(b)};
}

class ScriptedDraws : public RandomDraws {
 public:
  ScriptedDraws() = default;
  ScriptedDraws(std::initializer_list<float> values) : values_(values) {}

  void Script(std::initializer_list<float> values) { values_.assign(values); }
  void Script(const std::vector<float>& values) { values_.assign(values.begin(), values.end()); }

  float Range(float a, float b) override {
    calls.push_back(FloatDraw(a, b));
    return Next(a);
  }
  int Range(int a, int b) override {
    calls.push_back(IntDraw(a, b));
    return static_cast<int>(Next(static_cast<float>(a)));
  }

  std::vector<DrawCall> calls;

 private:
  float Next(float fallback) {
    if (values_.empty()) {
      ADD_FAILURE() << "a draw the script did not expect";
      return fallback;
    }
    const float v = values_.front();
    values_.pop_front();
    return v;
  }
  std::deque<float> values_;
};

}  // namespace cancha::test
