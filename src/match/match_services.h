#pragma once
// The services the match engine asks of the game around it, each as a narrow
// interface. The match holds a pointer it does not own; whoever builds the
// match scene (the app, a test) supplies the object and keeps it alive for
// the whole match. A null pointer means "none": the match plays on silently.

#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"

namespace cancha {

/// The store reads a match makes when its teams are not given: the teams,
/// their starters and the weekly event's prize player. The match never
/// writes the store: what it changes is settled by the career at the final
/// whistle.
class MatchStore {
 public:
  virtual ~MatchStore() = default;
  /// The team with that id; the empty team when there is none.
  virtual Equipo RecuperarEquipo(int idEquipo) = 0;
  /// The team's starters in field-number order.
  virtual std::vector<Jugador> RecuperarTitularesPorEquipo(int idEquipo) = 0;
  /// The player with that face; the empty player when there is none.
  virtual Jugador RecuperarJugadorPorCara(std::string_view face) = 0;
};

/// Music and sound effects, played by clip name.
class MatchSound {
 public:
  virtual ~MatchSound() = default;
  /// Replaces the music (the music channel loops).
  virtual void PlayMusic(const std::string& nombre) = 0;
  /// Plays an effect once, or looping when `loop`.
  virtual void PlaySound(const std::string& nombre, bool loop) = 0;
};

}  // namespace cancha
