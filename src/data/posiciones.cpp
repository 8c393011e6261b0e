/*
 * Converts formations to and from their saved names by using the enum value as an index into one
 * name table, so the table must keep the enum's order: "_343" sits at index 2.
 */
#include "data/posiciones.h"

namespace cancha {

namespace {

constexpr std::string_view kNames[kFormationCount] = {"_442", "_433", "_343", "_334", "_424"};

}  // namespace

std::optional<Posiciones> ParseFormation(std::string_view name) {
  for (int i = 0; i < kFormationCount; ++i) {
    if (kNames[i] == name) return static_cast<Posiciones>(i);
  }
  return std::nullopt;
}

Posiciones FormationFromName(std::string_view name) {
  return ParseFormation(name).value_or(Posiciones::_442);
}

std::string_view FormationName(Posiciones p) {
  const int i = static_cast<int>(p);
  // A value cast from outside 0..4 gives an empty view instead of reading past the table.
  return (i >= 0 && i < kFormationCount) ? kNames[i] : std::string_view{};
}

}  // namespace cancha
