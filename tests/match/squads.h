#pragma once
// Squads for tests: starters with every attribute alike, numbered 1 to 11
// (1 in goal, 2-5 defence, 6-9 midfield, 10-11 attack).

#include <string>
#include <vector>

#include "data/records.h"

namespace cancha::test {

/// A starter of team `idEquipo` with number `n` and every attribute `attr`.
inline Jugador Starter(int idEquipo, int n, int attr = 400, int energy = 100) {
  Jugador j;
  j.idjugador = idEquipo * 100 + n;
  j.numerocampo = n;
  j.nombre = "J" + std::to_string(idEquipo) + "_" + std::to_string(n);
  j.posicion = n == 1 ? "GK" : n <= 5 ? "DEF" : n <= 9 ? "MF" : "FWD";
  j.idEquipo = idEquipo;
  j.valorglobal = attr;
  j.valorvelocidad = attr;
  j.valordefensa = attr;
  j.valorpase = attr;
  j.valorregate = attr;
  j.valordisparo = attr;
  j.valorenergiaactual = energy;
  j.valorenergiamaxima = 100;
  j.valorEsTitular = "titular";
  return j;
}

inline std::vector<Jugador> Eleven(int idEquipo, int attr = 400) {
  std::vector<Jugador> v;
  for (int n = 1; n <= 11; ++n) v.push_back(Starter(idEquipo, n, attr));
  return v;
}

}  // namespace cancha::test
