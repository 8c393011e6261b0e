#pragma once
// The action code shared by the contest rules, the match event machine, the
// action panels and the buttons. It lives down here in data/ because a
// player's powers are filtered by it (Jugador::GetHabilidadesDelTipo) and
// data/ may not look up into match/. The user controller re-exports it
// (`using TiposAccion = cancha::TiposAccion;`) so match code can keep writing
// PlayerController::TiposAccion.

namespace cancha {

enum class TiposAccion : int {
  Ninguna = 0,
  Pasar = 1,            ///< pass
  Regatear = 2,         ///< dribble
  Chutar = 3,           ///< shoot
  Entrada = 4,          ///< tackle
  Aguantar = 5,         ///< hold, block
  PorteroAtajar = 6,    ///< keeper catch
  PorteroDespejar = 7,  ///< keeper clear
};

}  // namespace cancha
