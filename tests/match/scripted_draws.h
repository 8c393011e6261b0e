#pragma once
// A scripted RandomDraws for the match tests: each draw returns the next
// scripted value and is recorded with the bounds it was asked for, so a test
// decides every draw of a contest and checks how many were made, in which
// order and over which range.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "match/reglas_accion.h"

namespace cancha::test {

struct Tirada {
  bool entero = false;  ///< Range(int, int) rather than Range(float, float)
  float a = 0.0f;
  float b = 0.0f;
  bool operator==(const Tirada&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Tirada& t) {
  return os << (t.entero ? "int[" : "float[") << t.a << ", " << t.b << "]";
}

inline Tirada Real(float a, float b) { return Tirada{false, a, b}; }
inline Tirada Entera(int a, int b) {
  return Tirada{true, static_cast<float>(a), static_cast<float>(b)};
}

class ScriptedDraws : public RandomDraws {
 public:
  ScriptedDraws() = default;
  ScriptedDraws(std::initializer_list<float> valores) : valores_(valores) {}

  void Guion(std::initializer_list<float> valores) { valores_.assign(valores); }
  void Guion(const std::vector<float>& valores) { valores_.assign(valores.begin(), valores.end()); }

  float Range(float a, float b) override {
    tiradas.push_back(Real(a, b));
    return Siguiente(a);
  }
  int Range(int a, int b) override {
    tiradas.push_back(Entera(a, b));
    return static_cast<int>(Siguiente(static_cast<float>(a)));
  }

  std::vector<Tirada> tiradas;

 private:
  float Siguiente(float porDefecto) {
    if (valores_.empty()) {
      ADD_FAILURE() << "a draw the script did not expect";
      return porDefecto;
    }
    const float v = valores_.front();
    valores_.pop_front();
    return v;
  }
  std::deque<float> valores_;
};

}  // namespace cancha::test
