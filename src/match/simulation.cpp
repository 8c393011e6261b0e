#include "match/simulation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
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
constexpr int USER_AWAY_ID = 998;

std::string Lowercase(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}


/// Relabels a side's records for its role in this match.
SimulatedTeam AsSide(const SimulatedTeam& e, int teamId) {
  SimulatedTeam r = e;
  r.team.idEquipo = teamId;
  for (Jugador& j : r.starters) j.idEquipo = teamId;
  return r;
}

/// Smallest m >= 1 for which `due(m)` holds, searched from an estimate
/// (the engine's own comparisons decide, not the estimate); `limit` when none
/// up to it.
template <class F>
int64_t FirstFrame(double estimate, int64_t limit, F due) {
  int64_t m = std::clamp<int64_t>(static_cast<int64_t>(std::ceil(estimate)), 1, limit);
  while (m > 1 && due(m - 1)) --m;
  while (m < limit && !due(m)) ++m;
  return m;
}

/// Frames from now to the first one that holds due work: a routine's scaled
/// wait ending or poll check passing, a timed call, or the clip on screen
/// finishing. The tests are the very comparisons the engine and the clip
/// player make, on the clock values they will see: with a binary step every sum is exact, so a
/// merged step reaches those values exactly too. `byClip` tells whether that
/// frame is the clip's (or may be: an unknown clip, a wait on every frame).
int64_t FramesUntilWork(Engine& engine, const GameLogic& gl, int64_t limit, bool& byClip) {
  const double dt = SIMULATION_STEP;
  byClip = false;
  bool everyFrame = false;
  // A poll whose condition fails now fails at every check up to the next
  // frame with work (nothing changes in between), so it bounds nothing.
  const double wait = engine.routines().ScaledTimeUntilDue(everyFrame, false, true);
  if (everyFrame) {
    byClip = true;
    return 1;
  }
  int64_t m = limit;
  if (wait < limit * dt) {
    m = std::min(m, FirstFrame((wait - 1e-6) / dt, m, [&](int64_t k) { return wait - k * dt <= 1e-6; }));
  }
  const double now = engine.clock().time;
  const double nextCall = engine.timedCalls().NextDue();
  // A call a whole frame past the frame found so far cannot come first.
  if (nextCall - now < static_cast<double>(m + 1) * dt) {
    m = std::min(m, FirstFrame((nextCall - now) / dt, m,
                               [&](int64_t k) { return !(nextCall > (now + k * dt) + 1e-9); }));
  }
  // One-shot clips advance every frame; loops end by timed calls (above).
  const AnimationManager* ani = gl.aniManager;
  const AnimacionBase* p = ani ? ani->playing() : nullptr;
  if (p && p->aeAnimation && !p->finished() && !p->loops) {
    const anim::ClipDef* def = p->aeAnimation->Current();
    if (!def) {
      if (!p->aeAnimation->CurrentClip().empty()) {  // an unknown clip completes next frame
        byClip = true;
        return 1;
      }
    } else if (p->aeAnimation->IsPlaying()) {
      const float t = p->aeAnimation->Time();
      const float length = def->length;
      auto ends = [&](int64_t k) { return !(t + static_cast<float>(k) * SIMULATION_STEP < length); };
      m = std::min(m, FirstFrame((length - t) / dt, m, ends));
      byClip = ends(m);
    }
  }
  return m;
}

/// Steps the engine with SIMULATION_STEP, merging idle frames.
class HeadlessStep {
 public:
  static constexpr int64_t MAX_FRAMES = 256;

  explicit HeadlessStep(bool skip) : skip_(skip) {}

  void Step(Engine& engine, const GameLogic& gl) {
    bool byClip = true;
    const int64_t m = skip_ ? FramesUntilWork(engine, gl, MAX_FRAMES, byClip) : 1;
    const uint64_t resumed = engine.routines().resumes();
    const uint64_t callsRun = engine.timedCalls().runs();
    const uint64_t nextFrameNotes = engine.nextFrameNotes();
    // A frame that ran work may have moved circles or changed what the
    // trigger callbacks look at: the next frame's physics step must see the
    // change exactly when it would frame by frame, so that frame starts a
    // step of its own. The step stands for the idle frames after it too when
    // that physics step handed out no contact and nothing else is left to
    // do in the frame (Engine::StepStretching): then nothing saw the change
    // and the frame was idle like the rest.
    // Otherwise the idle frames up to the next one with due work and that
    // frame itself make one step, which ends on the clock value the work
    // frame would have: nothing in the idle frames changes what it sees
    // (circles stand still, the trigger callbacks repeat themselves, and
    // clips only advance, which the longer step does in one go).
    bool merged = skip_ && !dirty_ && m >= 2;
    if (merged) {
      engine.Step(static_cast<float>(m) * SIMULATION_STEP, static_cast<int>(m));
    } else if (skip_ && m >= 2) {
      merged = engine.StepStretching(SIMULATION_STEP, static_cast<int>(m)) > 1;
    } else {
      engine.Step(SIMULATION_STEP);
    }
    ++steps_;
    // The step ended on a frame with due work. A due poll whose condition
    // still fails is no work: no routine resumed, no timed call ran and the
    // clip's frame had not come, so nothing changed and the frames after it
    // merge too.
    // Whatever the frame, game code may have said that the next frame builds
    // on what it did (Engine::NoteNextFrameMatters): the carrier's contacts
    // list rivals, and the next frame's contacts list more or send one to
    // the tackle check. Frame by frame that comes a frame later; merged with
    // the idle frames it would come only with the next frame with work,
    // after that frame's ticks have moved everyone.
    const bool due = merged || m <= 1;
    dirty_ = engine.nextFrameNotes() != nextFrameNotes ||
             (due && (byClip || engine.routines().resumes() != resumed ||
                      engine.timedCalls().runs() != callsRun));
  }
  uint64_t steps() const { return steps_; }

 private:
  bool skip_;
  bool dirty_ = true;
  uint64_t steps_ = 0;
};

}  // namespace

const SimulatedTeam* SimulationData::Find(const std::string& nameOrId) const {
  if (nameOrId.empty()) return nullptr;
  const bool numeric = std::all_of(nameOrId.begin(), nameOrId.end(),
                                   [](unsigned char c) { return std::isdigit(c) != 0; });
  if (numeric && nameOrId.size() < 9) {
    const int id = std::stoi(nameOrId);
    for (const SimulatedTeam& e : teams) {
      if (e.team.idEquipo == id) return &e;
    }
  }
  const std::string wanted = Lowercase(nameOrId);
  for (const SimulatedTeam& e : teams) {
    if (Lowercase(e.team.nombre) == wanted) return &e;
  }
  return nullptr;
}

std::filesystem::path SimulationDbPath() {
  return BuildAssetsDir() / std::string(CargarBBDD::SHIPPED_DB_NAME);
}

std::optional<SimulationData> LoadSimulationData(const std::filesystem::path& dbPath, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::exists(dbPath, ec)) {
    if (error) *error = "no database at " + dbPath.string();
    return std::nullopt;
  }
  try {
    CargarBBDD store;
    store.OpenDirect(dbPath);
    SimulationData d;
    d.texts = std::make_shared<Localization>();
    d.powers = store.CargarHabilidades();
    // One read of the players' table, not one select per team.
    const std::map<int, std::vector<Jugador>> squads = store.StartersOfEveryTeam();
    auto takeSquad = [&squads](int idEquipo) {
      auto it = squads.find(idEquipo);
      return it == squads.end() ? std::vector<Jugador>{} : it->second;
    };
    SimulatedTeam user;
    user.team = store.RecuperarEquipo(ID_EQUIPO_JUGADOR);
    user.starters = takeSquad(ID_EQUIPO_JUGADOR);
    d.teams.push_back(std::move(user));
    for (const Torneo& t : store.RecuperarTorneos()) {
      for (const Equipo& e : store.RecuperarPartidosParaElTorneo(t.idTorneo)) {
        if (e.idEquipo == ID_EQUIPO_JUGADOR) continue;
        SimulatedTeam s;
        s.team = e;
        s.starters = takeSquad(e.idEquipo);
        if (s.starters.empty()) continue;
        d.teams.push_back(std::move(s));
      }
    }
    store.Close();
    return d;
  } catch (const std::exception& ex) {
    if (error) *error = ex.what();
    return std::nullopt;
  }
}

void FlattenHierarchy(Engine& engine) {
  Scene* scene = engine.activeScene();
  if (!scene) return;
  for (const auto& obj : scene->objects) {
    if (obj && obj->parent()) obj->SetParent(nullptr);
  }
}

void AutoMatchUi::ShowBotonSacar(bool show) {
  kickOffButtonShown = show;
  if (show && pressOnShow && logic && logic->playerController) logic->playerController->BotonSacarPulsado();
}

void AutoMatchUi::ShowPanelAcciones(ModoPanelAcciones mode) {
  lastPanel = mode;
  ++panelsOpened;
}

MatchSceneObjects BuildHeadlessMatch(Engine& engine, const SimulatedTeam& home, const SimulatedTeam& away,
                                    RandomSource& shared, MatchUi* ui, const NPCPartidoOptions& npc) {
  MatchSceneObjects scene = BuildMatchScene(engine, [&](GameLogic& gl) {
    ConfigPartido& c = gl.config;
    SetSides(c, home.team, home.starters, away.team, away.starters, &shared);
    if (!c.actualizarEstadisticas) c.actualizarEstadisticas = [](std::string_view) {};
    c.actualizarEnergiaDespuesPartido = [](int, int) {};
    gl.controlManual = false;
    if (ui) gl.SetMatchUi(ui);
    // What the in-match screen brings along: the cinematic set and the
    // CPU's decision maker.
    GameObject& cinematicSet = engine.CreateObject("SetCinematico");
    gl.aniManager = &AnimationManager::CreateCinematicSet(cinematicSet);
    GameObject& aiObject = engine.CreateObject("IAController");
    gl.iaController = &aiObject.AddComponent<IAController>();
    gl.iaController->SetGameLogic(&gl);
    InstallNPCPartido(gl, npc);
  });
  if (scene.campo) scene.campo->random = &shared;
  return scene;
}

MatchResult PlayMatch(const SimulationData& data, const SimulatedTeam& home,
                      const SimulatedTeam& away, const MatchOptions& options) {
  MatchResult r;
  const PowerTable* previousTable = GetPowerTable();
  SetPowerTable(&data.powers);

  const SimulatedTeam homeSide = AsSide(home, ID_EQUIPO_JUGADOR);
  const int awayId =
      away.team.idEquipo == ID_EQUIPO_JUGADOR ? USER_AWAY_ID : away.team.idEquipo;
  const SimulatedTeam awaySide = AsSide(away, awayId);

  {
    Engine engine;
    if (data.texts) engine.context().Use(data.texts.get());
    // Every source the match draws from starts from the match's seed.
    Game().random().Seed(options.seed);
    RandomSource shared(SeedFor(options.seed, SeedStream::Shared));
    AutoMatchUi ui;
    GameLogic* glp = nullptr;

    NPCPartidoOptions npcOptions;
    npcOptions.onCreate = [&r, &glp, &options](NPCPartido& npc) {
      npc.SetChangeObserver([&r, &glp, &options](const MatchStateChange& c) {
        ++r.events;
        if (!options.trace || !glp) return;
        const JugadorCampo* p = glp->jugadorPosesion();
        *options.trace << "  " << Fixed(c.time, 3) << ' ' << StateName(c.state) << " carrier "
                        << (p ? p->gameObject().name() : std::string("-")) << " score " << glp->golesJugador
                        << '-' << glp->golesCPU << '\n';
      });
    };

    ui.pressOnShow = true;
    MatchSceneObjects scene = BuildHeadlessMatch(engine, homeSide, awaySide, shared, &ui, npcOptions);
    glp = scene.logic;
    ui.logic = glp;
    GameLogic& gl = *scene.logic;

    Watchdog watchdog(options.watchdogLimit);
    HeadlessStep stepper(options.skipIdle);
    while (true) {
      stepper.Step(engine, gl);
      const double t = engine.clock().time;
      if (gl.esFinPartido && !gl.fullTimeRunning()) {
        r.completed = true;
        break;
      }
      if (!watchdog.Check(gl, t)) {
        r.watchdog = true;
        r.report = watchdog.report();
        break;
      }
      if (t > options.hardLimit) {
        r.watchdog = true;
        r.report = "stopped after " + Fixed(t, 0) + " simulated seconds; clips: " +
                    Watchdog::DescribeQueue(gl.aniManager);
        break;
      }
    }
    r.homeGoals = gl.golesJugador;
    r.awayGoals = gl.golesCPU;
    r.simulatedTime = engine.clock().time;
    r.steps = stepper.steps();
    auto energyInRange = [](const Jugador& j) {
      return j.valorenergiaactual >= 0 && j.valorenergiaactual <= j.valorenergiamaxima;
    };
    for (const Jugador& j : gl.datosJugadoresEquipoJugador) r.energiesInRange = r.energiesInRange && energyInRange(j);
    for (const Jugador& j : gl.datosJugadoresEquipoCPU) r.energiesInRange = r.energiesInRange && energyInRange(j);
    gl.SetMatchUi(nullptr);
    FlattenHierarchy(engine);
  }
  SetPowerTable(previousTable);
  return r;
}

int RunSimulation(const SimulationOptions& op, std::ostream& out) {
  if (op.matches < 1) {
    out << "simulate: the number of matches must be at least 1\n";
    return 2;
  }
  std::optional<SimulationData> loaded;
  const SimulationData* data = op.data;
  if (!data) {
    std::string error;
    loaded = LoadSimulationData(SimulationDbPath(), &error);
    if (!loaded) {
      out << "simulate: " << error << '\n';
      return 2;
    }
    data = &*loaded;
  }
  if (data->teams.size() < 2) {
    out << "simulate: the database holds fewer than two teams\n";
    return 2;
  }
  const SimulatedTeam* home = op.home.empty() ? &data->teams.front() : data->Find(op.home);
  if (!home) {
    out << "simulate: unknown team '" << op.home << "'\n";
    return 2;
  }
  const SimulatedTeam* fixedAway = nullptr;
  if (!op.away.empty()) {
    fixedAway = data->Find(op.away);
    if (!fixedAway) {
      out << "simulate: unknown team '" << op.away << "'\n";
      return 2;
    }
  }

  // The run's own generator picks the opponents and the match seeds, so a
  // run seed names the whole batch.
  RandomSource picker(op.seed);
  int homeWins = 0, draws = 0, awayWins = 0, goals = 0, stopped = 0;
  long long events = 0;
  for (int i = 1; i <= op.matches; ++i) {
    const uint64_t matchSeed = (static_cast<uint64_t>(picker.NextU32()) << 32) | picker.NextU32();
    const SimulatedTeam* away = fixedAway;
    if (!away) {
      const int n = static_cast<int>(data->teams.size());
      int k = picker.Range(1, n);
      if (&data->teams[static_cast<size_t>(k)] == home) k = k + 1 < n ? k + 1 : 1;
      away = &data->teams[static_cast<size_t>(k)];
    }
    if (op.trace) out << "match " << i << ": " << home->team.nombre << " v " << away->team.nombre << '\n';
    MatchOptions matchOptions;
    matchOptions.seed = matchSeed;
    matchOptions.skipIdle = op.skipIdle;
    matchOptions.watchdogLimit = op.watchdogLimit;
    matchOptions.trace = op.trace ? &out : nullptr;
    const MatchResult r = PlayMatch(*data, *home, *away, matchOptions);
    out << "match " << i << ": " << home->team.nombre << ' ' << r.homeGoals << '-' << r.awayGoals << ' '
        << away->team.nombre;
    if (!r.completed) {
      out << " (stopped: " << r.report << ')';
      ++stopped;
    }
    out << '\n';
    if (r.homeGoals > r.awayGoals) {
      ++homeWins;
    } else if (r.homeGoals == r.awayGoals) {
      ++draws;
    } else {
      ++awayWins;
    }
    goals += r.homeGoals + r.awayGoals;
    events += r.events;
  }
  const double n = op.matches;
  out << "summary: " << op.matches << " matches, home wins " << homeWins << ", draws " << draws
      << ", away wins " << awayWins << ", goals per match " << Fixed(goals / n, 2) << ", mean events per match "
      << Fixed(static_cast<double>(events) / n, 1);
  if (stopped) out << ", stopped " << stopped;
  out << '\n';
  return stopped ? 1 : 0;
}

int RunSimulation(int matches, uint64_t seed, const std::string& home, const std::string& away, bool trace,
                  std::ostream& out) {
  SimulationOptions op;
  op.matches = matches;
  op.seed = seed;
  op.home = home;
  op.away = away;
  op.trace = trace;
  return RunSimulation(op, out);
}

}  // namespace cancha
