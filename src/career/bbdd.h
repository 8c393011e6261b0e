#pragma once
// GameStore: the game's single store. A Singleton component (it lives on a
// persistent object of the initial scene, or is made on first use) owning
// the one CargarBBDD of the run. Game code reaches the store as `Bbdd()`.
//
// The store starts (copy on first run, open, upgrade) when the component
// wakes, so the first query of the same frame already finds it open. The
// files are DataDir()/"Soccerdatabase.db" and
// BuildAssetsDir()/"SoccerGamedatabase.db" unless SetRutas() named others
// beforehand (tests point it at a temporary folder).
//
// Not for: caching rows; the game manager keeps the loaded lists.

#include <filesystem>
#include <optional>

#include "data/cargar_bbdd.h"
#include "platform/core/singleton.h"

namespace cancha {

class GameStore : public Singleton<GameStore> {
 public:
  /// Working and shipped files for the next store that wakes. Cleared with
  /// ClearRutas() (back to the game's folders).
  static void SetRutas(std::filesystem::path trabajo, std::filesystem::path enviada);
  static void ClearRutas();

  void Awake() override;
  void OnDestroy() override;

  CargarBBDD& store() { return bbdd_; }
  CargarBBDD::EstadoInicio estadoInicio() const { return bbdd_.UltimoEstado(); }

 private:
  // The first store awake; a second one (a reloaded initial scene) destroys
  // its own object without touching the file. Kept here rather than asked of
  // Instance(), which may be the caller that is creating this very store.
  static inline GameStore* vivo_ = nullptr;
  bool duplicado_ = false;
  CargarBBDD bbdd_;
};

/// The game's store. Throws DbError when the program is shutting down and no
/// store can be had (the caller's error boundary logs it).
CargarBBDD& Bbdd();

}  // namespace cancha
