#include "menus/settings_panel.h"

#include <algorithm>
#include <string>

#include "career/notification_launcher.h"
#include "career/pref_keys.h"
#include "career/settings.h"
#include "menus/gui_menu_piezas.h"
#include "platform/core/game_context.h"
#include "platform/i18n/localization.h"
#include "platform/ui/ui_canvas.h"

namespace cancha {
namespace {

using namespace menu_piezas;

constexpr std::string_view kMenuCanvas = "UI Root";
constexpr Color kActivo = Color::Rgb(60, 130, 210);

ui::Button& Boton(ui::Widget& padre, std::string nombre, Vec2 pos, Vec2 size, Color color, std::string key,
                  std::function<void()> alPulsar) {
  auto& b = padre.Add<ui::Button>(std::move(nombre));
  b.localPosition = pos;
  b.size = size;
  b.color = color;
  if (!key.empty()) NuevoLabel(b, b.name + "_lb", {0, 0}, 26, size).SetKey(std::move(key));
  b.onClick = [f = std::move(alPulsar)](ui::Button&) { f(); };
  return b;
}

void Profundidad(ui::Widget& w, int depth) {
  w.depth = depth;
  for (const auto& c : w.children()) Profundidad(*c, depth);
}

}  // namespace

void SettingsPanel::Construir(Engine& engine) {
  GameObject* raiz = engine.Find(kMenuCanvas);
  ui::UiCanvas* canvas = raiz ? raiz->GetComponent<ui::UiCanvas>() : nullptr;
  if (!canvas) return;
  ui_ = &canvas->ui();
  ui::Widget& root = canvas->root();
  if (ui::Widget* inicio = root.Find("pnInicio")) {
    btAjustes = &Boton(*inicio, "btAjustes", {545, 270}, {170, 50}, kGris, "ajustes", [this] { Abrir(); });
  }
  auto& panel = root.Add<ui::Widget>("pnAjustes");
  panel_ = &panel;
  auto& bloqueo = panel.Add<ui::ModalBlocker>("bloqueoAjustes");
  bloqueo.size = kPantalla;
  bloqueo.color = Color{0, 0, 0, 0.6f};
  auto& caja = NuevoPanel(panel, "cajaAjustes", {0, -10}, {760, 520}, kFondo, true);
  NuevoLabel(caja, "lbTituloAjustes", {0, 215}, 36).SetKey("ajustes");

  auto fila = [&](const char* nombre, const char* key, float y) {
    auto& l = NuevoLabel(caja, nombre, {-200, y}, 26, {300, 40});
    l.align = TextAlign::Left;
    l.pivot = {0.0f, 0.5f};
    l.localPosition = {-340, y};
    l.SetKey(key);
  };
  fila("lbAjusteIdioma", "ajustes_idioma", 130);
  btEnglish_ = &Boton(caja, "btIdiomaEnglish", {90, 130}, {170, 48}, kGris, "", [this] { SetIdioma("English"); });
  NuevoLabel(*btEnglish_, "lbEnglish", {0, 0}, 24, {170, 48}).SetText("English");
  btSpanish_ = &Boton(caja, "btIdiomaSpanish", {270, 130}, {170, 48}, kGris, "", [this] { SetIdioma("Spanish"); });
  NuevoLabel(*btSpanish_, "lbSpanish", {0, 0}, 24, {170, 48}).SetText("Español");

  fila("lbAjusteMusica", "ajustes_musica", 60);
  Boton(caja, "btMusicaMenos", {90, 60}, {60, 48}, kGris, "", [this] { CambiarVolumen(0, -1); });
  NuevoLabel(*caja.Find("btMusicaMenos"), "lbMenos", {0, 0}, 28, {60, 48}).SetText("-");
  lbMusica_ = &NuevoLabel(caja, "lbMusica", {180, 60}, 26, {100, 40});
  Boton(caja, "btMusicaMas", {270, 60}, {60, 48}, kGris, "", [this] { CambiarVolumen(0, 1); });
  NuevoLabel(*caja.Find("btMusicaMas"), "lbMas", {0, 0}, 28, {60, 48}).SetText("+");

  fila("lbAjusteEfectos", "ajustes_efectos", -10);
  Boton(caja, "btEfectosMenos", {90, -10}, {60, 48}, kGris, "", [this] { CambiarVolumen(1, -1); });
  NuevoLabel(*caja.Find("btEfectosMenos"), "lbMenos", {0, 0}, 28, {60, 48}).SetText("-");
  lbEfectos_ = &NuevoLabel(caja, "lbEfectos", {180, -10}, 26, {100, 40});
  Boton(caja, "btEfectosMas", {270, -10}, {60, 48}, kGris, "", [this] { CambiarVolumen(1, 1); });
  NuevoLabel(*caja.Find("btEfectosMas"), "lbMas", {0, 0}, 28, {60, 48}).SetText("+");

  fila("lbAjustePantalla", "ajustes_pantalla_completa", -80);
  auto& pantalla = Boton(caja, "btPantallaCompleta", {180, -80}, {240, 48}, kGris, "", [this] { CambiarPantallaCompleta(); });
  lbPantalla_ = &NuevoLabel(pantalla, "lbPantallaCompleta", {0, 0}, 24, {240, 48});

  fila("lbAjusteRecordatorios", "ajustes_recordatorios", -150);
  auto& avisos = Boton(caja, "btRecordatorios", {180, -150}, {240, 48}, kGris, "", [this] { CambiarRecordatorios(); });
  lbRecordatorios_ = &NuevoLabel(avisos, "lbRecordatorios", {0, 0}, 24, {240, 48});

  Boton(caja, "btCerrarAjustes", {0, -220}, {220, 56}, kNaranja, "cerrar", [this] { Cerrar(); });
  Profundidad(panel, DEPTH);
  panel.SetActive(false);
}

void SettingsPanel::Start() {
  if (ui_) {
    backListener_ = ui_->AddBackListener([this] {
      if (!abierto()) return false;
      Cerrar();
      return true;
    });
  }
}

void SettingsPanel::OnDestroy() {
  if (ui_ && backListener_) ui_->RemoveBackListener(backListener_);
  backListener_ = 0;
}

void SettingsPanel::Abrir() {
  if (!panel_) return;
  Refrescar();
  panel_->SetActive(true);
}

void SettingsPanel::Cerrar() {
  if (panel_) panel_->SetActive(false);
}

void SettingsPanel::Refrescar() {
  const std::string idioma = Game().loc().language();
  if (btEnglish_) btEnglish_->color = idioma == "English" ? kActivo : kGris;
  if (btSpanish_) btSpanish_->color = idioma == "Spanish" ? kActivo : kGris;
  if (lbMusica_) lbMusica_->SetText(std::to_string(settings::VolumenMusica()) + " / 10");
  if (lbEfectos_) lbEfectos_->SetText(std::to_string(settings::VolumenEfectos()) + " / 10");
  if (lbPantalla_) lbPantalla_->SetKey(settings::PantallaCompleta() ? "ajustes_si" : "ajustes_no");
  if (lbRecordatorios_) lbRecordatorios_->SetKey(Game().prefs().GetBool(pref::RECORDATORIOS, true) ? "ajustes_si" : "ajustes_no");
}

void SettingsPanel::SetIdioma(std::string_view idioma) {
  Game().prefs().SetString(settings::IDIOMA, std::string(idioma));
  settings::Apply(SystemLanguageName());
  Refrescar();
}

void SettingsPanel::CambiarVolumen(int canal, int paso) {
  const std::string_view key = canal == 0 ? settings::VOLUMEN_MUSICA : settings::VOLUMEN_EFECTOS;
  const int actual = canal == 0 ? settings::VolumenMusica() : settings::VolumenEfectos();
  Game().prefs().SetInt(key, std::clamp(actual + paso, 0, settings::VOLUMEN_MAXIMO));
  settings::Apply(SystemLanguageName());
  Refrescar();
}

void SettingsPanel::CambiarPantallaCompleta() {
  const bool nuevo = !settings::PantallaCompleta();
  Game().prefs().SetBool(settings::PANTALLA_COMPLETA, nuevo);
  if (DisplayControl* d = engine().context().FindPart<DisplayControl>(); d && d->setFullScreen) d->setFullScreen(nuevo);
  Refrescar();
}

void SettingsPanel::CambiarRecordatorios() {
  Game().prefs().SetBool(pref::RECORDATORIOS, !Game().prefs().GetBool(pref::RECORDATORIOS, true));
  // Turned off, the pending ones go at once; turned on, they are scheduled again.
  if (GameObject* o = engine().FindIncludingInactive(std::string(NotificationLauncher::OBJECT_NAME))) {
    if (auto* l = o->GetComponent<NotificationLauncher>()) l->Schedule();
  }
  Refrescar();
}

void AddSettingsPanel(Engine& engine) {
  auto& p = engine.CreateObject(std::string(SettingsPanel::OBJECT_NAME)).AddComponent<SettingsPanel>();
  p.Construir(engine);
}

}  // namespace cancha
