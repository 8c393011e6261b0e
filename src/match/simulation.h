#pragma once
// Whole matches headless: computer against computer through the real engine
// loop, with the user's side played by automatic control (the decision logic
// plays it and the kick-off button is pressed as soon as it shows). Prints
// each score and a summary; with the trace, one line per state change.
//
// Determinism: every source a match draws from is seeded from the run's
// seed and the match number, and the step is an exact binary fraction of a
// second, so the same seed prints byte-identical output. Idle frames (no
// timed call, scaled routine wait or clip end due, no circle changed since
// the last physics step, or none that the physics step after it reported)
// are merged into the step of the next frame that has work, which ends on
// that frame's clock value; merging never moves an event
// to another frame, so the output is the same with or without it. It relies
// on what idle frames do being repeatable: trigger callbacks that only
// repeat themselves, predicates that read game state rather than the clock.
//
// Not for: the career. Nothing is written to the database.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records.h"
#include "match/match_scene.h"
#include "match/match_ui.h"
#include "match/npc_partido.h"
#include "platform/i18n/localization.h"

namespace cancha {

class Engine;
class GameLogic;
class RandomSource;

/// One side: its team record and its eleven.
struct SimulatedTeam {
  Equipo team;
  std::vector<Jugador> starters;
};

/// What the runs need from the shipped database, read once.
struct SimulationData {
  PowerTable powers;
  /// The user's team (id 1) first, then every CPU team in tournament order.
  std::vector<SimulatedTeam> teams;
  /// The game's texts, read once and lent to every match's engine (the
  /// commentary's language files are parsed once, not once a match).
  std::shared_ptr<Localization> texts;

  /// A team by decimal id or by name (case-insensitive); none if unknown.
  const SimulatedTeam* Find(const std::string& nameOrId) const;
};

/// Reads the teams, starters and powers; none (and `error`) on failure.
std::optional<SimulationData> LoadSimulationData(const std::filesystem::path& dbPath,
                                                     std::string* error = nullptr);
/// BuildAssetsDir()/"SoccerGamedatabase.db".
std::filesystem::path SimulationDbPath();

/// The outcome of one match.
struct MatchResult {
  int homeGoals = 0;
  int awayGoals = 0;
  int events = 0;                 ///< accepted state changes of the event machine
  double simulatedTime = 0.0;     ///< scaled seconds from the first frame to the end
  uint64_t steps = 0;             ///< engine steps taken
  bool completed = false;         ///< reached full time
  bool watchdog = false;          ///< stopped by the watchdog
  std::string report;             ///< the watchdog's report
  bool energiesInRange = true;    ///< every player ended within 0..maximum energy
};

struct MatchOptions {
  uint64_t seed = 1;
  /// Merge idle frames (see the banner); off steps every frame.
  bool skipIdle = true;
  double watchdogLimit = 600.0;
  /// Hard stop in simulated seconds, whatever the watchdog says.
  double hardLimit = 4.0 * 3600.0;
  /// Trace lines go here when set.
  std::ostream* trace = nullptr;
};

/// The screens of an automatic user: the only thing he ever presses is the
/// kick-off button (first kick-off, second half, "final" at full time), the
/// moment it shows. Tests read what was shown.
class AutoMatchUi final : public MatchUi {
 public:
  GameLogic* logic = nullptr;
  bool pressOnShow = true;  ///< press the kick-off button as soon as it shows
  bool kickOffButtonShown = false;
  int panelsOpened = 0;
  ModoPanelAcciones lastPanel = ModoPanelAcciones::ElegirAccion;
  void ShowBotonSacar(bool show) override;
  void ShowPanelAcciones(ModoPanelAcciones mode) override;
};

/// The match scene of a headless run: both sides given, the user's side
/// (`home`, id 1) in automatic control, the cinematic set and the CPU's
/// decision maker in place, the event machine installed. Nothing has
/// started yet: the first engine step starts it.
MatchSceneObjects BuildHeadlessMatch(Engine& engine, const SimulatedTeam& home, const SimulatedTeam& away,
                                    RandomSource& shared, MatchUi* ui, const NPCPartidoOptions& npc = {});

/// Makes every object of the active scene a root object. The engine's
/// shutdown reads a parent after freeing it when a parent and its children
/// die in the same pass; flattening first keeps a match's teardown clean.
void FlattenHierarchy(Engine& engine);

/// Plays one match: `home` as the user's side (automatic control), `away` as the CPU.
MatchResult PlayMatch(const SimulationData& data, const SimulatedTeam& home,
                      const SimulatedTeam& away, const MatchOptions& options);

/// The step of headless matches: 1/64 s (exact in binary, so merged frames
/// add up to the very same clock values).
inline constexpr float SIMULATION_STEP = 1.0f / 64.0f;

struct SimulationOptions {
  int matches = 1;
  uint64_t seed = 1;
  std::string home;       ///< name or id; empty: the user's team
  std::string away;       ///< name or id; empty: a CPU team drawn for each match
  bool trace = false;
  bool skipIdle = true;
  double watchdogLimit = 600.0;
  /// Preloaded data (tests, benchmark); none: read from SimulationDbPath().
  const SimulationData* data = nullptr;
};

/// Plays the matches and prints scores and the summary to `out`. Exit code:
/// 0 all matches completed, 1 a match was stopped, 2 bad input (unknown team,
/// no database, N < 1).
int RunSimulation(const SimulationOptions& options, std::ostream& out);
/// `cancha --simulate N --seed S [--home TEAM --away TEAM] [--trace]`.
int RunSimulation(int matches, uint64_t seed, const std::string& home, const std::string& away,
                  bool trace, std::ostream& out);

}  // namespace cancha
