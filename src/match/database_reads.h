#pragma once
// DatabaseReads: the match's store reads answered by one open database
// (tests, tools). The game itself hands the match the career's store.

#include "data/cargar_bbdd.h"
#include "match/match_services.h"

namespace cancha {

class DatabaseReads final : public MatchStore {
 public:
  explicit DatabaseReads(CargarBBDD& bbdd) : bbdd_(&bbdd) {}
  Equipo RecuperarEquipo(int idEquipo) override { return bbdd_->RecuperarEquipo(idEquipo); }
  std::vector<Jugador> RecuperarTitularesPorEquipo(int idEquipo) override {
    return bbdd_->RecuperarTitularesPorEquipo(idEquipo);
  }
  Jugador RecuperarJugadorPorCara(std::string_view cara) override {
    return bbdd_->RecuperarJugadorPorCara(cara);
  }

 private:
  CargarBBDD* bbdd_;
};

}  // namespace cancha
