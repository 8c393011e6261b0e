// The main menu's weekly event against a scripted remote manager: the
// panels open only when the answers come, the map of a Thursday, today's
// window, the back key through the event panels, and the online list.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "menus/menu_fixture.h"
#include "career/pref_keys.h"
#include "platform/core/game_context.h"

namespace cancha::test {
namespace {

using F = MenuButton::MenuButtonFunction;
using Panel = GUIMenuLogic::panelActual;

/// Answers when told to, as a network would.
struct ScriptedRemote : Component, RemoteEvent {
  EventSettings settings;
  PremiosEvento prizes{700, 525, 1};
  int today = 3;  // Thursday
  bool connected = true, fetchOk = true;
  // Requests waiting for Answer(). Each closure holds the caller's callback and a pointer to this
  // component, so the queue must not be drained after the component is gone.
  std::vector<std::function<void()>> pending;
  // Registered as the RemoteEvent service on waking and withdrawn on destruction, so the context
  // keeps no pointer to a dead component.
  void Awake() override { Game().Use<RemoteEvent>(this); }
  void OnDestroy() override { Game().StopUsing<RemoteEvent>(this); }
  bool CheckAllEventsWon() const override { return false; }
  int premioFinal() const override { return settings.premioFinal; }
  const EventSettings& ajustes() const override { return settings; }
  PremiosEvento dailyPrizes() const override { return prizes; }
  int GetWeekDay() const override { return today; }
  void FetchConfig(std::function<void(bool)> done) override {
    // fetchOk is read when the closure runs, not when the fetch is asked, so a test can still
    // change the outcome while the request waits. CheckConnection treats connected the same way.
    pending.push_back([this, done] { done(fetchOk); });
  }
  void CheckConnection(std::function<void(bool)> answer) override {
    pending.push_back([this, answer] { answer(connected); });
  }
  void Answer() {
    // The queue is tested again after each callback, so a request made from inside one, such as a
    // fetch that follows a good connection check, is answered in the same call. The closure is
    // copied out and erased before it runs because the callback may push to the vector and move
    // its storage.
    while (!pending.empty()) {
      auto fn = pending.front();
      pending.erase(pending.begin());
      fn();
    }
  }
};

class MenuEvent : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so without this check
    // the code below would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    Arrive();
    remote = &engine->CreateObject("FakeRemote").AddComponent<ScriptedRemote>();
    remote->settings.eventName = "Copa";
    const char* names[] = {"Lunes FC", "Martes FC", "Miercoles FC", "Jueves FC", "Viernes FC", "Sabado FC",
                           "Domingo FC"};
    // Index 0 is Monday, so today = 3 picks "Jueves FC".
    for (int d = 0; d < 7; ++d) remote->settings.equipos[static_cast<size_t>(d)] = names[d];
    // The star's day is 5 while today is 3, which makes the extra prize of today's window the
    // bottle count, 1, and not the player.
    remote->settings.diaJugador = 5;
  }
  ScriptedRemote* remote = nullptr;
};

TEST_F(MenuEvent, OpensWhenTheAnswersComeAndAFailureLeavesNothingCovered) {
  // The press only queues the connection check, so the panel has to stay hidden until Answer()
  // runs.
  ASSERT_TRUE(driver->PressFunction(static_cast<int>(F::ShowWeeklyEvent)));
  EXPECT_FALSE(driver->Visible("pnEvento")) << "not before the answers";
  EXPECT_TRUE(m->pnLoading && m->pnLoading->activeSelf()) << "the overlay covers the wait";
  remote->Answer();  // connected: the fetch is asked
  remote->Answer();
  EXPECT_TRUE(driver->Visible("pnEvento"));
  EXPECT_FALSE(m->pnLoading->activeSelf());
  EXPECT_EQ(driver->Text("lbTituloEvento"), "Copa");
  // The label's key is compared, not its text, so the check does not depend on the language in
  // use.
  EXPECT_EQ(dynamic_cast<ui::Label*>(W("lbDiaEvento"))->key(), "thursday");
  EXPECT_EQ(menu->tipoPanel, Panel::esPanelEvento);

  // Back: the hub.
  driver->Back();
  EXPECT_EQ(menu->tipoPanel, Panel::esPanelMenu);
  EXPECT_FALSE(driver->Visible("pnEvento"));

  // Offline, and a fetch that fails: the message, and the overlay comes down.
  for (const bool offline : {true, false}) {
    // The first pass fails at the connection check. The second connects and fails at the fetch,
    // since fetchOk is false. Both have to end in the same state.
    remote->connected = !offline;
    remote->fetchOk = false;
    menu->ShowPanelEvento();
    remote->Answer();
    remote->Answer();
    EXPECT_FALSE(m->pnLoading->activeSelf()) << offline;
    EXPECT_FALSE(driver->Visible("pnEvento"));
    EXPECT_EQ(MessageKey(), "check_internet");
    menu->HideMessage();
  }
}

TEST_F(MenuEvent, ThursdayWithMondayWonShowsOneOpenDay) {
  // Monday is won and Tuesday is not, so the two past days show different pictures, a tick and a
  // lock, though neither can be pressed.
  pref::SetEventMatchWon(0, true);
  pref::SetEventMatchWon(1, false);
  menu->ShowPanelEvento();
  remote->Answer();
  remote->Answer();
  ASSERT_TRUE(driver->PressFunction(static_cast<int>(F::ShowWeeklyEventMap)));
  EXPECT_EQ(menu->tipoPanel, Panel::esPanelEventoMapa);
  EXPECT_EQ(m->currentDayOfWeek, 3);
  std::vector<std::string> open, names;
  for (const auto& c : menu->eventMapGrid->children()) {
    // Destroyed elements can still be in the child list, and counting them would spoil the total
    // of seven.
    if (c->isDestroyed()) continue;
    names.push_back(c->name);
    auto* b = dynamic_cast<MenuButton*>(c.get());
    if (b && b->inputEnabled) open.push_back(c->name);
  }
  EXPECT_EQ(names.size(), 7u);
  EXPECT_EQ(open, std::vector<std::string>{"Jueves FC"});
  auto* monday = dynamic_cast<ui::Sprite*>(menu->eventMapGrid->Find("Lunes FC")->Child(1));
  EXPECT_EQ(monday->spriteName, "Recompensa_tick");
  auto* tuesday = dynamic_cast<ui::Sprite*>(menu->eventMapGrid->Find("Martes FC")->Child(1));
  EXPECT_EQ(tuesday->spriteName, GUIMenuLogic::LOCKED_LEVEL_SPRITE);

  // Today's window: not the star's day, so the bottle is at stake.
  ASSERT_TRUE(driver->Press("Jueves FC"));
  EXPECT_EQ(menu->tipoPanel, Panel::esPanelVentanaEvento);
  auto* v = menu->pnEventWindow;
  EXPECT_EQ(dynamic_cast<ui::Label*>(v->Find("lbNombreEquipoEvento"))->text(), "Jueves FC");
  EXPECT_EQ(dynamic_cast<ui::Label*>(v->Find("lbPoder"))->text(), "700");
  EXPECT_EQ(dynamic_cast<ui::Label*>(v->Find("lbMonedas"))->text(), "525");
  EXPECT_EQ(dynamic_cast<ui::Label*>(v->Find("lbExtra"))->text(), "1");
  EXPECT_EQ(m->equipoActual.nombre, "Jueves FC");

  // Back walks the window, the map (which fetches again), the panel.
  driver->Back();
  EXPECT_EQ(menu->tipoPanel, Panel::esPanelEventoMapa);
  EXPECT_FALSE(driver->Visible("pnVentanaEvento"));
  driver->Back();
  remote->Answer();
  remote->Answer();
  EXPECT_EQ(menu->tipoPanel, Panel::esPanelEvento);
}

TEST_F(MenuEvent, TheOnlinePanelListsTheFinishedMatchesNewestFirst) {
  pref::SetFinishedMatches({"1 0 Primero", "2 2 Segundo", "", "", ""});
  ASSERT_TRUE(driver->PressFunction(static_cast<int>(F::ShowEventos)));
  EXPECT_EQ(menu->tipoPanel, Panel::esOnline);
  EXPECT_TRUE(driver->Visible("pnOnline"));
  auto row = [this](int i, const char* label) {
    // A row that is missing or inactive reads as "-", which keeps the lambda from looking for a
    // label in a null widget.
    ui::Widget* w = menu->pnOnline->Find("filaFinalizado" + std::to_string(i));
    return w && w->activeSelf() ? dynamic_cast<ui::Label*>(w->Find(label))->text() : std::string("-");
  };
  // The preference holds the oldest match first and the panel reverses it: the second entry, "2 2
  // Segundo", lands in row 0 as "2 - 2". The blank entries fill no row, so row 2 reads "-".
  EXPECT_EQ(row(0, "lbRivalFinalizado"), "Segundo");
  EXPECT_EQ(row(0, "lbGolesFinalizado"), "2 - 2");
  EXPECT_EQ(row(1, "lbRivalFinalizado"), "Primero");
  EXPECT_EQ(row(2, "lbRivalFinalizado"), "-");
  // The state is set by hand, with no press, to test the back key's route from the finished
  // matches to the online panel.
  menu->tipoPanel = Panel::esPartidosFinalizadosOnline;
  driver->Back();
  EXPECT_EQ(menu->tipoPanel, Panel::esOnline);
  driver->Back();
  EXPECT_EQ(menu->tipoPanel, Panel::esPanelMenu);
  EXPECT_FALSE(driver->Visible("pnOnline"));
}

}  // namespace
}  // namespace cancha::test
