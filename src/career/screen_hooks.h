#pragma once
// The small faces through which the game manager talks to the screens of the
// current scene. The manager never knows the screen classes themselves: the
// main menu logic (object "GUIMenuLogic"), the header logic (object
// "GUIHeaderLogic"), the fade overlay (object "spFadeNegro") and the remote
// manager implement these next to their Component base, and the manager
// finds them by object name (or, for the remote manager, by type). Tests
// plug fakes in the same way.
//
// Not for: anything the screens do on their own; only what the manager asks.

#include <functional>
#include <string>
#include <string_view>

#include "career/weekly_event.h"
#include "data/records.h"

namespace cancha {

/// The main menu's panels, as the scene-loaded handler opens them.
class MenuPanels {
 public:
  /// Object name the main menu logic lives on.
  static constexpr std::string_view GAME_OBJECT_NAME = "GUIMenuLogic";

  virtual ~MenuPanels() = default;
  virtual void ShowPanelTorneos() = 0;
  virtual void HidePanelTorneos() = 0;
  virtual void ShowPanelInicio() = 0;
  virtual void HidePanelInicio() = 0;
  /// The map of tournament `idTorneo`; `vieneDePartido` is true when a match
  /// has just ended (the map then shows the next opponent open).
  virtual void ShowPanelMapa(int idTorneo, bool vieneDePartido) = 0;
  virtual void ShowOnline() = 0;
  /// Stores a finished online match in the "partidosfinalizados" list.
  virtual void GuardarPartidosFinalizados(const PartidoFinalizado& match) = 0;
};

/// The header's windows and counters that the manager drives.
class HeaderWindows {
 public:
  /// Object name the header logic lives on.
  static constexpr std::string_view GAME_OBJECT_NAME = "GUIHeaderLogic";

  virtual ~HeaderWindows() = default;
  /// Opens the message window with the text of localisation key `keyTexto`.
  virtual void MostrarVentanaMensaje(std::string_view keyTexto) = 0;
  /// Opens the team-name panel.
  virtual void ShowPanelCambiarNombre() = 0;
  /// Redraws the four totals from the manager's `objetoplayer`. The manager
  /// has already stored them; the header only shows them.
  virtual void UpdateGUI() = 0;
  /// Shows a new total on the blue / red bottle labels (no store write).
  virtual void ShowBlueBottles(int total) = 0;
  virtual void ShowRedBottles(int total) = 0;
  /// Closes the message window (nothing when it is closed).
  virtual void CloseMessageWindow() {}
  /// The message window is open.
  virtual bool MessageWindowOpen() const { return false; }
};

/// The full-screen overlay the manager fades across scene loads.
class FadeScreen {
 public:
  /// Object name the overlay lives on, in the initial scene.
  static constexpr std::string_view GAME_OBJECT_NAME = "spFadeNegro";

  virtual ~FadeScreen() = default;
  /// 0 transparent .. 1 opaque.
  virtual float Alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

/// Object name of the loading panel in the initial scene (shown by activation).
inline constexpr const char* kLoadingPanelName = "pnLoading";

/// What the manager, the event screens and the match set-up need of the
/// weekly event (the remote manager of the online layer). Answers that come
/// from the network arrive later, on the main thread, through the given
/// completion; none of these calls waits.
class RemoteEvent {
 public:
  virtual ~RemoteEvent() = default;
  /// All seven event days of the current event are won.
  virtual bool CheckAllEventsWon() const = 0;
  /// Coins of the event's final prize.
  virtual int premioFinal() const = 0;
  /// The settings of the last successful fetch (empty before one).
  virtual const EventSettings& ajustes() const = 0;
  /// The day prize by the user's progress (power, coins, blue bottles).
  virtual PremiosEvento dailyPrizes() const = 0;
  /// Today's weekday, 0 Monday .. 6 Sunday, on the clock that advances.
  virtual int GetWeekDay() const = 0;
  /// Asks for fresh settings; `onDone(true)` once they are in,
  /// `onDone(false)` when the fetch failed (the old ones stay).
  virtual void FetchConfig(std::function<void(bool ok)> onDone) = 0;
  /// Asks whether the service answers; the answer comes within a few
  /// seconds, at once when nothing listens.
  virtual void CheckConnection(std::function<void(bool isConnected)> reply) = 0;
};

}  // namespace cancha
