#pragma once
// DatabaseReads: the match's store reads answered by one open database
// (tests, tools). The game itself hands the match the career's store.

#include "data/cargar_bbdd.h"
#include "match/match_services.h"

namespace cancha {

class DatabaseReads final : public MatchStore {
 public:
  explicit DatabaseReads(CargarBBDD& store) : store_(&store) {}
  Equipo RecuperarEquipo(int idEquipo) override { return store_->RecuperarEquipo(idEquipo); }
  std::vector<Jugador> RecuperarTitularesPorEquipo(int idEquipo) override {
    return store_->RecuperarTitularesPorEquipo(idEquipo);
  }
  Jugador RecuperarJugadorPorCara(std::string_view face) override {
    return store_->RecuperarJugadorPorCara(face);
  }

 private:
  CargarBBDD* store_;
};

}  // namespace cancha
