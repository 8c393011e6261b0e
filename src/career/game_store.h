#pragma once
// GameStore: the run's store, a part of the game context
// (Game().Part<GameStore>()), owning the one CargarBBDD of the run.
//
// The store starts (copy on first run, open, upgrade) on Open(), which the
// initial scene calls as it is built, or on the first query, whichever comes
// first. The files are DataDir()/"Soccerdatabase.db" and
// BuildAssetsDir()/"SoccerGamedatabase.db" unless SetPaths() named others
// beforehand (tests point it at a temporary folder). It closes with its
// context, after every object of the engine is gone.
//
// Not for: caching rows; the game manager keeps the loaded lists.

#include <filesystem>
#include <optional>

#include "data/cargar_bbdd.h"
#include "platform/core/game_context.h"

namespace cancha {

class GameStore {
 public:
  GameStore() = default;
  ~GameStore();
  GameStore(const GameStore&) = delete;
  GameStore& operator=(const GameStore&) = delete;

  /// Working and shipped files for the store when it opens. Cleared with
  /// ClearPaths() (back to the game's folders).
  void SetPaths(std::filesystem::path working, std::filesystem::path shipped);
  void ClearPaths();

  /// Starts the store if it has not started; a notice of what the start found
  /// waits for the main menu.
  void Open();
  /// The open store (opened here when it is not yet).
  CargarBBDD& store();
  CargarBBDD::OpenState startState() const { return db_.LastState(); }

 private:
  struct Paths {
    std::filesystem::path working;
    std::filesystem::path shipped;
  };
  std::optional<Paths> paths_;
  bool opened_ = false;
  CargarBBDD db_;
};

}  // namespace cancha
