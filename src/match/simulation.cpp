#include "match/simulation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>

#include "data/cargar_bbdd.h"
#include "match/animation_manager.h"
#include "match/campo.h"
#include "match/game_logic.h"
#include "match/ia_controller.h"
#include "match/jugador_campo.h"
#include "match/match_scene.h"
#include "match/match_ui.h"
#include "match/npc_partido.h"
#include "match/player_controller.h"
#include "match/watchdog.h"
#include "platform/anim/clip_player.h"
#include "platform/core/engine.h"
#include "platform/core/game_context.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"

namespace cancha {

namespace {

/// A CPU id for the away side when the user's own team plays away (no table
/// row uses it, and it is neither 0, the event rival, nor 999, no squad).
constexpr int ID_VISITANTE_USUARIO = 998;

std::string Minusculas(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Fijo(double v, int decimales) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimales, v);
  return buf;
}


/// Relabels a side's records for its role in this match.
SimulatedTeam ComoLado(const SimulatedTeam& e, int idEquipo) {
  SimulatedTeam r = e;
  r.equipo.idEquipo = idEquipo;
  for (Jugador& j : r.titulares) j.idEquipo = idEquipo;
  return r;
}

/// Smallest m >= 1 for which `debido(m)` holds, searched from an estimate
/// (the engine's own comparisons decide, not the estimate); `tope` when none
/// up to it.
template <class F>
int64_t PrimerMarco(double estimado, int64_t tope, F debido) {
  int64_t m = std::clamp<int64_t>(static_cast<int64_t>(std::ceil(estimado)), 1, tope);
  while (m > 1 && debido(m - 1)) --m;
  while (m < tope && !debido(m)) ++m;
  return m;
}

/// Frames from now to the first one that holds due work: a routine's scaled
/// wait or poll ending, a timed call, or the clip on screen finishing. The
/// tests are the very comparisons the engine and the clip player make, on the
/// clock values they will see: with a binary step every sum is exact, so a
/// merged step reaches those values exactly too. `porClip` tells whether that
/// frame is the clip's (or may be: an unknown clip, a wait on every frame).
int64_t MarcosHastaTrabajo(Engine& engine, const GameLogic& gl, int64_t tope, bool& porClip) {
  const double dt = PASO_SIMULACION;
  porClip = false;
  bool cadaMarco = false;
  const double espera = engine.routines().ScaledTimeUntilDue(cadaMarco, false);
  if (cadaMarco) {
    porClip = true;
    return 1;
  }
  int64_t m = tope;
  if (espera < tope * dt) {
    m = std::min(m, PrimerMarco((espera - 1e-6) / dt, m, [&](int64_t k) { return espera - k * dt <= 1e-6; }));
  }
  const double ahora = engine.clock().time;
  const double llamada = engine.timedCalls().NextDue();
  if (llamada - ahora < tope * dt) {
    m = std::min(m, PrimerMarco((llamada - ahora) / dt, m,
                                [&](int64_t k) { return !(llamada > (ahora + k * dt) + 1e-9); }));
  }
  // One-shot clips advance every frame; loops end by timed calls (above).
  const AnimationManager* ani = gl.aniManager;
  const AnimacionBase* p = ani ? ani->playing() : nullptr;
  if (p && p->aeAnimation && !p->terminado() && !p->bucle) {
    const anim::ClipDef* def = p->aeAnimation->Current();
    if (!def) {
      if (!p->aeAnimation->CurrentClip().empty()) {  // an unknown clip completes next frame
        porClip = true;
        return 1;
      }
    } else if (p->aeAnimation->IsPlaying()) {
      const float t = p->aeAnimation->Time();
      const float largo = def->length;
      auto acaba = [&](int64_t k) { return !(t + static_cast<float>(k) * PASO_SIMULACION < largo); };
      m = std::min(m, PrimerMarco((largo - t) / dt, m, acaba));
      porClip = acaba(m);
    }
  }
  return m;
}

/// Steps the engine with PASO_SIMULACION, merging idle frames.
class HeadlessStep {
 public:
  static constexpr int64_t MAX_MARCOS = 256;

  explicit HeadlessStep(bool saltar) : saltar_(saltar) {}

  void Paso(Engine& engine, const GameLogic& gl) {
    bool porClip = true;
    const int64_t m = saltar_ ? MarcosHastaTrabajo(engine, gl, MAX_MARCOS, porClip) : 1;
    const uint64_t reanudadas = engine.routines().resumes();
    const uint64_t llamadas = engine.timedCalls().runs();
    // A frame that ran work may have moved circles or changed what the
    // trigger callbacks look at: the next frame runs on its own, so its
    // physics step sees the change exactly when it would frame by frame.
    // Otherwise the idle frames up to the next one with due work and that
    // frame itself make one step, which ends on the clock value the work
    // frame would have: nothing in the idle frames changes what it sees
    // (circles stand still, the trigger callbacks repeat themselves, and
    // clips only advance, which the longer step does in one go).
    const bool unido = saltar_ && !sucio_ && m >= 2;
    if (unido) {
      engine.Step(static_cast<float>(m) * PASO_SIMULACION, static_cast<int>(m));
    } else {
      engine.Step(PASO_SIMULACION);
    }
    ++pasos_;
    // The step ended on a frame with due work. A due poll whose condition
    // still fails is no work: no routine resumed, no timed call ran and the
    // clip's frame had not come, so nothing changed and the frames after it
    // merge too.
    const bool debido = unido || m <= 1;
    sucio_ = debido && (porClip || engine.routines().resumes() != reanudadas ||
                        engine.timedCalls().runs() != llamadas);
  }
  uint64_t pasos() const { return pasos_; }

 private:
  bool saltar_;
  bool sucio_ = true;
  uint64_t pasos_ = 0;
};

}  // namespace

const SimulatedTeam* SimulationData::Buscar(const std::string& nombreOId) const {
  if (nombreOId.empty()) return nullptr;
  const bool numero = std::all_of(nombreOId.begin(), nombreOId.end(),
                                  [](unsigned char c) { return std::isdigit(c) != 0; });
  if (numero && nombreOId.size() < 9) {
    const int id = std::stoi(nombreOId);
    for (const SimulatedTeam& e : equipos) {
      if (e.equipo.idEquipo == id) return &e;
    }
  }
  const std::string buscado = Minusculas(nombreOId);
  for (const SimulatedTeam& e : equipos) {
    if (Minusculas(e.equipo.nombre) == buscado) return &e;
  }
  return nullptr;
}

std::filesystem::path SimulationDbPath() {
  return BuildAssetsDir() / std::string(CargarBBDD::NOMBRE_BBDD_ENVIADA);
}

std::optional<SimulationData> LoadSimulationData(const std::filesystem::path& bbdd, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::exists(bbdd, ec)) {
    if (error) *error = "no database at " + bbdd.string();
    return std::nullopt;
  }
  try {
    CargarBBDD store;
    store.OpenDirect(bbdd);
    SimulationData d;
    d.texts = std::make_shared<Localization>();
    d.habilidades = store.CargarHabilidades();
    SimulatedTeam usuario;
    usuario.equipo = store.RecuperarEquipo(ID_EQUIPO_JUGADOR);
    usuario.titulares = store.RecuperarTitularesPorEquipo(ID_EQUIPO_JUGADOR);
    d.equipos.push_back(std::move(usuario));
    for (const Torneo& t : store.RecuperarTorneos()) {
      for (const Equipo& e : store.RecuperarPartidosParaElTorneo(t.idTorneo)) {
        if (e.idEquipo == ID_EQUIPO_JUGADOR) continue;
        SimulatedTeam s;
        s.equipo = e;
        s.titulares = store.RecuperarTitularesPorEquipo(e.idEquipo);
        if (s.titulares.empty()) continue;
        d.equipos.push_back(std::move(s));
      }
    }
    store.Cerrar();
    return d;
  } catch (const std::exception& ex) {
    if (error) *error = ex.what();
    return std::nullopt;
  }
}

void SoltarJerarquia(Engine& engine) {
  Scene* escena = engine.activeScene();
  if (!escena) return;
  for (const auto& obj : escena->objects) {
    if (obj && obj->parent()) obj->SetParent(nullptr);
  }
}

void AutoMatchUi::ShowBotonSacar(bool show) {
  botonSacarVisible = show;
  if (show && alPulsar && logic && logic->playerController) logic->playerController->BotonSacarPulsado();
}

void AutoMatchUi::ShowPanelAcciones(ModoPanelAcciones modo) {
  ultimoPanel = modo;
  ++panelesAbiertos;
}

MatchSceneObjects MontarPartidoHeadless(Engine& engine, const SimulatedTeam& local, const SimulatedTeam& visitante,
                                    RandomSource& compartido, MatchUi* ui, const OpcionesNPCPartido& npc) {
  MatchSceneObjects escena = BuildMatchScene(engine, [&](GameLogic& gl) {
    ConfigPartido& c = gl.config;
    c.equipoJugador = local.equipo;
    c.equipoCPU = visitante.equipo;
    c.titularesJugador = local.titulares;
    c.titularesCPU = visitante.titulares;
    c.idEquipoCPU = visitante.equipo.idEquipo;
    c.random = &compartido;
    if (!c.actualizarEstadisticas) c.actualizarEstadisticas = [](std::string_view) {};
    c.actualizarEnergiaDespuesPartido = [](int, int) {};
    gl.controlManual = false;
    if (ui) gl.SetMatchUi(ui);
    // What the in-match screen brings along: the cinematic set and the
    // CPU's decision maker.
    GameObject& cine = engine.CreateObject("SetCinematico");
    gl.aniManager = &AnimationManager::CrearSetCinematico(cine);
    GameObject& objIa = engine.CreateObject("IAController");
    gl.iaController = &objIa.AddComponent<IAController>();
    gl.iaController->SetGameLogic(&gl);
    InstallNPCPartido(gl, npc);
  });
  if (escena.campo) escena.campo->random = &compartido;
  return escena;
}

MatchResult JugarPartido(const SimulationData& datos, const SimulatedTeam& local,
                              const SimulatedTeam& visitante, const MatchOptions& opciones) {
  MatchResult r;
  const TablaHabilidades* tablaAnterior = GetTablaHabilidades();
  SetTablaHabilidades(&datos.habilidades);

  const SimulatedTeam ladoLocal = ComoLado(local, ID_EQUIPO_JUGADOR);
  const int idVisitante =
      visitante.equipo.idEquipo == ID_EQUIPO_JUGADOR ? ID_VISITANTE_USUARIO : visitante.equipo.idEquipo;
  const SimulatedTeam ladoVisitante = ComoLado(visitante, idVisitante);

  {
    Engine engine;
    if (datos.texts) engine.context().Use(datos.texts.get());
    // Every source the match draws from starts from the match's seed.
    Game().random().Seed(opciones.seed);
    RandomSource compartido(SeedFor(opciones.seed, SeedStream::Shared));
    AutoMatchUi ui;
    GameLogic* glp = nullptr;

    OpcionesNPCPartido opNpc;
    opNpc.alCrear = [&r, &glp, &opciones](NPCPartido& npc) {
      npc.SetObservadorCambios([&r, &glp, &opciones](const CambioEstadoPartido& c) {
        ++r.eventos;
        if (!opciones.traza || !glp) return;
        const JugadorCampo* p = glp->jugadorPosesion();
        *opciones.traza << "  " << Fijo(c.tiempo, 3) << ' ' << NombreEstadoPartido(c.estado) << " carrier "
                        << (p ? p->gameObject().name() : std::string("-")) << " score " << glp->golesJugador
                        << '-' << glp->golesCPU << '\n';
      });
    };

    ui.alPulsar = true;
    MatchSceneObjects escena = MontarPartidoHeadless(engine, ladoLocal, ladoVisitante, compartido, &ui, opNpc);
    glp = escena.logic;
    ui.logic = glp;
    GameLogic& gl = *escena.logic;

    Watchdog perro(opciones.limiteWatchdog);
    HeadlessStep paso(opciones.saltarInactivo);
    while (true) {
      paso.Paso(engine, gl);
      const double t = engine.clock().time;
      if (gl.esFinPartido && !gl.finTiempoEnCurso()) {
        r.completo = true;
        break;
      }
      if (!perro.Comprobar(gl, t)) {
        r.watchdog = true;
        r.informe = perro.informe();
        break;
      }
      if (t > opciones.limiteTotal) {
        r.watchdog = true;
        r.informe = "stopped after " + Fijo(t, 0) + " simulated seconds; clips: " +
                    Watchdog::DescribirCola(gl.aniManager);
        break;
      }
    }
    r.golesLocal = gl.golesJugador;
    r.golesVisitante = gl.golesCPU;
    r.tiempoSimulado = engine.clock().time;
    r.pasos = paso.pasos();
    auto energiaValida = [](const Jugador& j) {
      return j.valorenergiaactual >= 0 && j.valorenergiaactual <= j.valorenergiamaxima;
    };
    for (const Jugador& j : gl.datosJugadoresEquipoJugador) r.energiasValidas = r.energiasValidas && energiaValida(j);
    for (const Jugador& j : gl.datosJugadoresEquipoCPU) r.energiasValidas = r.energiasValidas && energiaValida(j);
    gl.SetMatchUi(nullptr);
    SoltarJerarquia(engine);
  }
  SetTablaHabilidades(tablaAnterior);
  return r;
}

int RunSimulation(const SimulationOptions& op, std::ostream& out) {
  if (op.partidos < 1) {
    out << "simulate: the number of matches must be at least 1\n";
    return 2;
  }
  std::optional<SimulationData> propios;
  const SimulationData* datos = op.datos;
  if (!datos) {
    std::string error;
    propios = LoadSimulationData(SimulationDbPath(), &error);
    if (!propios) {
      out << "simulate: " << error << '\n';
      return 2;
    }
    datos = &*propios;
  }
  if (datos->equipos.size() < 2) {
    out << "simulate: the database holds fewer than two teams\n";
    return 2;
  }
  const SimulatedTeam* local = op.local.empty() ? &datos->equipos.front() : datos->Buscar(op.local);
  if (!local) {
    out << "simulate: unknown team '" << op.local << "'\n";
    return 2;
  }
  const SimulatedTeam* visitanteFijo = nullptr;
  if (!op.visitante.empty()) {
    visitanteFijo = datos->Buscar(op.visitante);
    if (!visitanteFijo) {
      out << "simulate: unknown team '" << op.visitante << "'\n";
      return 2;
    }
  }

  // The run's own generator picks the opponents and the match seeds, so a
  // run seed names the whole batch.
  RandomSource sorteo(op.seed);
  int victorias = 0, empates = 0, derrotas = 0, goles = 0, parados = 0;
  long long eventos = 0;
  for (int i = 1; i <= op.partidos; ++i) {
    const uint64_t semilla = (static_cast<uint64_t>(sorteo.NextU32()) << 32) | sorteo.NextU32();
    const SimulatedTeam* visitante = visitanteFijo;
    if (!visitante) {
      const int n = static_cast<int>(datos->equipos.size());
      int k = sorteo.Range(1, n);
      if (&datos->equipos[static_cast<size_t>(k)] == local) k = k + 1 < n ? k + 1 : 1;
      visitante = &datos->equipos[static_cast<size_t>(k)];
    }
    if (op.traza) out << "match " << i << ": " << local->equipo.nombre << " v " << visitante->equipo.nombre << '\n';
    MatchOptions opp;
    opp.seed = semilla;
    opp.saltarInactivo = op.saltarInactivo;
    opp.limiteWatchdog = op.limiteWatchdog;
    opp.traza = op.traza ? &out : nullptr;
    const MatchResult r = JugarPartido(*datos, *local, *visitante, opp);
    out << "match " << i << ": " << local->equipo.nombre << ' ' << r.golesLocal << '-' << r.golesVisitante << ' '
        << visitante->equipo.nombre;
    if (!r.completo) {
      out << " (stopped: " << r.informe << ')';
      ++parados;
    }
    out << '\n';
    if (r.golesLocal > r.golesVisitante) {
      ++victorias;
    } else if (r.golesLocal == r.golesVisitante) {
      ++empates;
    } else {
      ++derrotas;
    }
    goles += r.golesLocal + r.golesVisitante;
    eventos += r.eventos;
  }
  const double n = op.partidos;
  out << "summary: " << op.partidos << " matches, home wins " << victorias << ", draws " << empates
      << ", away wins " << derrotas << ", goals per match " << Fijo(goles / n, 2) << ", mean events per match "
      << Fijo(static_cast<double>(eventos) / n, 1);
  if (parados) out << ", stopped " << parados;
  out << '\n';
  return parados ? 1 : 0;
}

int RunSimulation(int partidos, uint64_t seed, const std::string& local, const std::string& visitante, bool traza,
                  std::ostream& out) {
  SimulationOptions op;
  op.partidos = partidos;
  op.seed = seed;
  op.local = local;
  op.visitante = visitante;
  op.traza = traza;
  return RunSimulation(op, out);
}

}  // namespace cancha
