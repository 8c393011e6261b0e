#pragma once
// The main menu under test: the game started from the initial scene and
// waiting on the hub, with a driver on the menu's canvas, plus small
// writers of the shipped database's tournament and team state.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "career/career_fixture.h"
#include "career/gui_header_logic.h"
#include "menus/gui_menu_logic.h"
#include "menus/scenes.h"
#include "data/sqlite_db.h"
#include "menus/gui_menu_logic.h"
#include "menus/scenes.h"
#include "platform/core/game_context.h"
#include "platform/ui/ui_driver.h"

namespace cancha::test {

class MenuTest : public CareerEnv {
 protected:
  void SetUp() override {
    CareerEnv::SetUp();
    if (HasFatalFailure()) return;
    engine->RegisterScene(0, "EscenaInicial", [](Engine& e) { BuildInitialScene(e); });
    engine->RegisterScene(1, "MainMenu", [](Engine& e) { BuildMainMenuScene(e); });
    engine->RegisterScene(2, "GestionEquipo", [](Engine&) {});
    engine->RegisterScene(3, "Partido", [](Engine&) {});
  }

  /// Starts the game and waits on the hub.
  void Arrive() {
    engine->LoadScene(0);
    ASSERT_GT(RunUntilScene(1), 0);
    engine->RunSeconds(1.0f, kDt);
    Attach();
  }
  void Attach() {
    menu = Game().FindPart<GUIMenuLogic>();
    ASSERT_NE(menu, nullptr);
    m = Game().FindPart<Manager>();
    driver = std::make_unique<ui::UiDriver>(menu->ui());
  }
  int RunUntilScene(int index, int maxFrames = 600) {
    for (int f = 1; f <= maxFrames; ++f) {
      engine->Step(kDt);
      if (engine->activeSceneIndex() == index) return f;
    }
    return -1;
  }
  /// `UPDATE equipos SET <column> = ? WHERE idequipo = ?`, for the few
  /// columns the tests change.
  void SetTeam(int id, const char* column, int value) {
    Statement st(Game().Part<GameStore>().store().Db(), std::string("UPDATE equipos SET ") + column + " = ?1 WHERE idequipo = ?2");
    st.BindAll(value, id).Run();
  }
  void SetTeam(int id, const char* column, const std::string& value) {
    Statement st(Game().Part<GameStore>().store().Db(), std::string("UPDATE equipos SET ") + column + " = ?1 WHERE idequipo = ?2");
    st.BindAll(std::string_view(value), id).Run();
  }
  /// Opens tournament `id` in the file and in the manager's list.
  void Unlock(int id) {
    Statement st(Game().Part<GameStore>().store().Db(), "UPDATE torneos SET bloqueado = 0 WHERE idtorneo = ?1");
    st.BindAll(id).Run();
    for (Torneo& t : m->torneos()) {
      if (t.idTorneo == id) t.bloqueado = 0;
    }
  }
  MenuButton* MapElement(const std::string& name) {
    return dynamic_cast<MenuButton*>(menu->mapGrid->Find(name));
  }
  std::vector<std::string> MapNames() {
    std::vector<std::string> v;
    for (const auto& c : menu->mapGrid->children()) {
      if (!c->isDestroyed()) v.push_back(c->name);
    }
    return v;
  }
  ui::Widget* W(const char* name) { return menu->ui().root().Find(name); }
  /// The key of the message the hub shows: in the header's window when the
  /// scene has a header, else in the menu's own.
  std::string MessageKey() {
    if (auto* h = engine->context().FindPart<GUIHeaderLogic>()) return h->lbMessage->key();
    return dynamic_cast<ui::Label*>(W("lbMensaje"))->key();
  }

  GUIMenuLogic* menu = nullptr;
  Manager* m = nullptr;
  std::unique_ptr<ui::UiDriver> driver;
};

}  // namespace cancha::test
