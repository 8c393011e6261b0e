// Whole matches headless from the shipped database: determinism, the merged
// idle frames, bad input, and a seeded batch of 200 matches.

#include "match/simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>

namespace cancha {
namespace {

const SimulationData& Datos() {
  static const std::optional<SimulationData> datos = [] {
    std::string error;
    auto d = LoadSimulationData(SimulationDbPath(), &error);
    if (!d) ADD_FAILURE() << "cannot read the shipped database: " << error;
    return d;
  }();
  if (!datos) {
    static const SimulationData vacio;
    return vacio;
  }
  return *datos;
}

std::string Correr(SimulationOptions op, int* codigo = nullptr) {
  op.datos = &Datos();
  std::ostringstream out;
  const int c = RunSimulation(op, out);
  if (codigo) *codigo = c;
  return out.str();
}

/// Mean of the five attributes over a side's starters.
double Fuerza(const SimulatedTeam& e) {
  double total = 0.0;
  for (const Jugador& j : e.titulares) {
    total += j.valorvelocidad + j.valordefensa + j.valorpase + j.valorregate + j.valordisparo;
  }
  return e.titulares.empty() ? 0.0 : total / static_cast<double>(e.titulares.size());
}

TEST(Simulation, SameSeedSameBytesAndMergedFramesChangeNothing) {
  ASSERT_GE(Datos().equipos.size(), 2u);
  SimulationOptions op;
  op.partidos = 3;
  op.seed = 20261223;
  op.traza = true;
  int codigo = -1;
  const std::string primera = Correr(op, &codigo);
  EXPECT_EQ(codigo, 0) << primera;
  EXPECT_EQ(Correr(op), primera);
  op.saltarInactivo = false;  // every frame stepped on its own
  EXPECT_EQ(Correr(op), primera);
  op.seed += 1;
  EXPECT_NE(Correr(op), primera);

  EXPECT_NE(primera.find("E1JugadorCorriendo carrier "), std::string::npos);
  EXPECT_NE(primera.find("match 3: "), std::string::npos);
  EXPECT_NE(primera.find("summary: 3 matches"), std::string::npos);
}

// Headless stepping merges the idle frames before a frame with due work
// into that frame's step. Any state an idle frame could change would show
// here as a different trace (times, states, carriers, scores).
TEST(Simulation, MergedStepsTraceLikeFrameByFrameAcrossTeams) {
  const auto& equipos = Datos().equipos;
  ASSERT_GE(equipos.size(), 4u);
  struct Caso {
    std::string local, visitante;
    uint64_t seed;
  };
  const std::string ultimo = std::to_string(equipos.back().equipo.idEquipo);
  const std::string medio = std::to_string(equipos[equipos.size() / 2].equipo.idEquipo);
  const std::string usuario = std::to_string(equipos.front().equipo.idEquipo);
  const std::vector<Caso> casos = {
      {usuario, medio, 7},
      {medio, usuario, 8},  // the user's squad away
      {ultimo, std::to_string(equipos[1].equipo.idEquipo), 9},
      {usuario, ultimo, 10},
  };
  for (const Caso& c : casos) {
    SimulationOptions op;
    op.partidos = 3;
    op.seed = c.seed;
    op.local = c.local;
    op.visitante = c.visitante;
    op.traza = true;
    const std::string fusionados = Correr(op);
    op.saltarInactivo = false;
    EXPECT_EQ(Correr(op), fusionados) << c.local << " v " << c.visitante << " seed " << c.seed;
  }
}

TEST(Simulation, TeamsByNameOrIdAndBadInput) {
  ASSERT_GE(Datos().equipos.size(), 3u);
  const SimulatedTeam& b = Datos().equipos[2];
  EXPECT_EQ(Datos().Buscar(std::to_string(b.equipo.idEquipo)), &b);
  std::string nombre = b.equipo.nombre;
  std::transform(nombre.begin(), nombre.end(), nombre.begin(), [](unsigned char c) { return std::toupper(c); });
  EXPECT_EQ(Datos().Buscar(nombre), &b);

  struct Caso {
    int partidos;
    std::string local, visitante;
    int codigo;
  };
  for (const Caso& c : {Caso{0, "", "", 2}, Caso{1, "no such team", "", 2}, Caso{1, "", "99999", 2},
                        Caso{1, std::to_string(b.equipo.idEquipo), "1", 0}}) {
    SimulationOptions op;
    op.partidos = c.partidos;
    op.local = c.local;
    op.visitante = c.visitante;
    int codigo = -1;
    const std::string out = Correr(op, &codigo);
    EXPECT_EQ(codigo, c.codigo) << c.local << " v " << c.visitante << ": " << out;
  }
}

// 200 matches in four shards of 50, so a parallel test run (and the slow
// sanitizer build) plays them side by side.
constexpr int kShards = 4;
constexpr int kMatchesPerShard = 50;

class SimulationBatch : public ::testing::TestWithParam<int> {};

TEST_P(SimulationBatch, SeededBatchOfWholeMatches) {
  const SimulationData& d = Datos();
  ASSERT_GE(d.equipos.size(), 3u);
  // The strongest and the weakest CPU teams, each at home half of the time.
  const SimulatedTeam* fuerte = &d.equipos[1];
  const SimulatedTeam* debil = &d.equipos[1];
  for (size_t i = 1; i < d.equipos.size(); ++i) {
    if (Fuerza(d.equipos[i]) > Fuerza(*fuerte)) fuerte = &d.equipos[i];
    if (Fuerza(d.equipos[i]) < Fuerza(*debil)) debil = &d.equipos[i];
  }
  ASSERT_GT(Fuerza(*fuerte), Fuerza(*debil));

  const auto inicio = std::chrono::steady_clock::now();
  int victoriasFuerte = 0, victoriasDebil = 0;
  double simulado = 0.0;
  RandomSource semillas(200 + static_cast<uint64_t>(GetParam()));
  for (int i = 0; i < kMatchesPerShard; ++i) {
    const bool fuerteEnCasa = i % 2 == 0;
    MatchOptions op;
    op.seed = (static_cast<uint64_t>(semillas.NextU32()) << 32) | semillas.NextU32();
    const MatchResult r =
        JugarPartido(d, fuerteEnCasa ? *fuerte : *debil, fuerteEnCasa ? *debil : *fuerte, op);
    ASSERT_TRUE(r.completo) << "match " << i << ": " << r.informe;
    ASSERT_FALSE(r.watchdog) << r.informe;
    EXPECT_GE(r.golesLocal, 0);
    EXPECT_GE(r.golesVisitante, 0);
    EXPECT_TRUE(r.energiasValidas) << "match " << i;
    const int fuerteGoles = fuerteEnCasa ? r.golesLocal : r.golesVisitante;
    const int debilGoles = fuerteEnCasa ? r.golesVisitante : r.golesLocal;
    victoriasFuerte += fuerteGoles > debilGoles;
    victoriasDebil += debilGoles > fuerteGoles;
    simulado += r.tiempoSimulado;
  }
  const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  std::cout << kMatchesPerShard << " matches: strong " << victoriasFuerte << " wins, weak " << victoriasDebil
            << " wins, " << real << " s real for " << simulado << " s simulated\n";
  EXPECT_GT(victoriasFuerte, victoriasDebil);
}

INSTANTIATE_TEST_SUITE_P(Lote, SimulationBatch, ::testing::Range(0, kShards));

}  // namespace
}  // namespace cancha
