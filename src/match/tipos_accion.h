#pragma once
// The action code of a match decision, as the match code spells it. The enum
// itself lives in data/ because a player's powers are filtered by it; this
// header is the match layer's door to it, so match files never reach into
// data/ just for the action names.

#include "data/tipos_accion.h"

namespace cancha {

/// Every action value, in code order (handy for tables and logs).
inline constexpr TiposAccion kAllActions[] = {
    TiposAccion::Ninguna, TiposAccion::Pasar,    TiposAccion::Regatear,
    TiposAccion::Chutar,  TiposAccion::Entrada,  TiposAccion::Aguantar,
    TiposAccion::PorteroAtajar, TiposAccion::PorteroDespejar,
};

/// The name of an action value as written in the game's vocabulary.
constexpr const char* ActionName(TiposAccion t) {
  switch (t) {
    case TiposAccion::Ninguna: return "Ninguna";
    case TiposAccion::Pasar: return "Pasar";
    case TiposAccion::Regatear: return "Regatear";
    case TiposAccion::Chutar: return "Chutar";
    case TiposAccion::Entrada: return "Entrada";
    case TiposAccion::Aguantar: return "Aguantar";
    case TiposAccion::PorteroAtajar: return "PorteroAtajar";
    case TiposAccion::PorteroDespejar: return "PorteroDespejar";
  }
  return "?";
}

}  // namespace cancha
