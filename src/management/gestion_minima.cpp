/*
 * Builds a plain squad screen in code: a panel with a title, the rival's name, one text row per
 * player of the user's team, and two buttons. Start does all the work once and reads the squad
 * from the Manager. Nothing refreshes the rows afterwards, so they show the squad as it stood when
 * the scene opened. The buttons and the back listener look the Manager up again when they fire and
 * only ask it to load another scene.
 */
#include "management/gestion_minima.h"

#include <algorithm>
#include <string>
#include <vector>

#include "career/manager.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/widgets.h"

namespace cancha {
namespace {

// A left-aligned line also moves its pivot to the left edge, so `pos` marks where the text begins
// and rows of different length line up.
ui::Label& Linea(ui::Widget& parent, std::string name, Vec2 pos, int fontSize, TextAlign align = TextAlign::Center) {
  auto& l = parent.Add<ui::Label>(std::move(name));
  l.localPosition = pos;
  l.size = {1000, 34};
  l.fontSize = fontSize;
  l.align = align;
  if (align == TextAlign::Left) l.pivot = {0.0f, 0.5f};
  return l;
}

ui::Button& Boton(ui::Widget& parent, std::string name, Vec2 pos, Color c, std::string key) {
  auto& bt = parent.Add<ui::Button>(std::move(name));
  bt.localPosition = pos;
  bt.size = {240, 64};
  bt.color = c;
  Linea(bt, "lb", {0, 0}, 28).SetKey(std::move(key));
  return bt;
}

class GestionMinima : public Component {
 public:
  void Start() override {
    auto& canvas = gameObject().AddComponent<ui::UiCanvas>();
    ui::Widget& root = canvas.root();
    auto& fondo = root.Add<ui::Panel>("pnGestion");
    fondo.size = {1280, 720};
    fondo.color = Color::Rgb(28, 52, 78);
    Linea(fondo, "lbTitulo", {0, 310}, 38).SetKey("gestion_titulo");
    Manager* m = Manager::Instance();
    if (m) {
      Linea(fondo, "lbRival", {0, 262}, 26).SetText(ui::LookupText("gestion_rival", {m->equipoActual.nombre}));
      // These point into the Manager's own list, so they are good only while that list stays
      // unchanged; they are not kept beyond Start.
      std::vector<const Jugador*> propios;
      for (const Jugador& j : m->jugadores) {
        if (j.idEquipo == ID_EQUIPO_JUGADOR) propios.push_back(&j);
      }
      // Sorting the pointers leaves the Manager's list in its own order.
      std::sort(propios.begin(), propios.end(),
                [](const Jugador* a, const Jugador* b) { return a->numerocampo < b->numerocampo; });
      float y = 210;
      for (const Jugador* j : propios) {
        // Field numbers 1 to 11 are the starters; the rest get the grey text below.
        const bool titular = j->numerocampo >= 1 && j->numerocampo <= 11;
        std::string linea = std::to_string(j->numerocampo) + "  " + j->posicion + "  " + j->nombre + "   " +
                            ui::LookupText("gestion_valor", {std::to_string(j->valorglobal)}) + "   " +
                            ui::LookupText("gestion_energia", {std::to_string(j->valorenergiaactual),
                                                               std::to_string(j->valorenergiamaxima)});
        auto& l = Linea(fondo, "lbJugador" + std::to_string(j->idjugador), {-420, y}, 20, TextAlign::Left);
        l.SetText(std::move(linea));
        if (!titular) l.color = Color::Rgb(170, 180, 195);
        // Row n sits at 210 - 27 * (n - 1), so the twelfth is at -87.
        y -= 27;
      }
    }
    Boton(fondo, "btJugar", {160, -305}, Color::Rgb(230, 170, 40), "jugar").onClick = [](ui::Button&) {
      if (Manager* mm = Manager::Instance()) mm->CargarEscena(Manager::SCENE_PARTIDO);
    };
    Boton(fondo, "btVolver", {-160, -305}, Color::Rgb(120, 130, 150), "volver").onClick = [](ui::Button&) {
      if (Manager* mm = Manager::Instance()) mm->CargarEscena(Manager::SCENE_MAIN_MENU);
    };
    canvas.ui().AddBackListener([] {
      if (Manager* mm = Manager::Instance()) mm->CargarEscena(Manager::SCENE_MAIN_MENU);
      return true;
    });
  }
};

}  // namespace

void BuildGestionMinima(Engine& engine) { engine.CreateObject("GUIGestionLogic").AddComponent<GestionMinima>(); }

}  // namespace cancha
