#pragma once
// MenuButton: every pressable part of the main menu. A button carries one
// MenuButtonFunction value (kept in `functionValue` too, so UiDriver finds it)
// and on click plays the function's sound and calls the menu logic it was
// made with. Values are fixed: scene data and the online layer refer to them
// by number.
//
// Not for: deciding anything about the career; the logic does that.

#include <string>
#include <string_view>

#include "platform/ui/widgets.h"

namespace cancha {

class GUIMenuLogic;

class MenuButton : public ui::Button {
 public:
  enum class MenuButtonFunction : int {
    HideInitPanel = 0,
    ShowTorneos = 1,
    ShowMenu = 2,
    ShowMapa = 3,
    ShowVentana = 4,
    HideVentana = 5,
    HideReward = 6,
    GoToMatch = 7,
    ShowEventos = 8,
    ShowTorneosBack = 9,
    ShowPublicidad = 10,
    ShowCredits = 11,
    HideCredits = 12,
    TouchSound = 13,
    InviteFacebook = 14,
    HideRanking = 15,
    GoToManageTeam = 16,
    GoToOnlineMatch = 17,
    NewMatchFriend = 18,
    ShowOnlineFromInit = 19,
    ShowFinishedMatches = 20,
    HideFinishedMatches = 21,
    AcceptInvitation = 22,
    HideNotificacionesOnline = 23,
    ShowPendingMatches = 24,
    HidePendingMatches = 25,
    launchFromPendingPanel = 26,
    RankingGooglePlay = 27,
    ConnectGP = 28,
    NewQuickMatch = 29,
    logoutGP = 30,
    quitApplication = 31,
    ShowWeeklyEvent = 32,
    ShowVentanaEvento = 33,
    HideVentanaEvento = 34,
    GoToMatchEvent = 35,
    ShowWeeklyEventMap = 36,
    VoltearCarta = 37,
    ShowInfoEvento = 38,
  };

  MenuButton(std::string name, MenuButtonFunction f, GUIMenuLogic* logic);

  GUIMenuLogic* guiLogic = nullptr;

  MenuButtonFunction function() const { return function_; }
  void SetFunction(MenuButtonFunction f);

  /// The number an element's name stands for ("07" -> 7); 0 when the name
  /// is not a number.
  int NumberFromName() const;

  /// The dispatch table, run on click.
  void Execute();

 private:
  void Sonido(std::string_view clip) const;
  MenuButtonFunction function_;
};

}  // namespace cancha
