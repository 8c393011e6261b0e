/*
 * Builds and updates the strip with the four counters and the message window of the management
 * screen. Construir creates the widgets under a given parent, keeps pointers to the ones that
 * change later, hides the window and does a first UpdateGUI. After that, UpdateGUI copies the
 * totals from the Manager, and the message methods only switch the window on or off. Before
 * Construir the pointers guard each method, so calls have no visible effect.
 */
#include "management/gestion_header.h"

#include "career/manager.h"

namespace cancha {
namespace {

ui::Label& Etiqueta(ui::Widget& padre, std::string nombre, Vec2 pos, Vec2 size, int fuente) {
  return ui::AddLabel(padre, std::move(nombre), pos, size, fuente);
}

}  // namespace

void GestionHeader::Construir(ui::Widget& padre) {
  auto& barra = padre.Add<ui::Panel>("Header");
  barra.localPosition = {0, 336};
  barra.size = {1280, 48};
  barra.color = Color::Rgb(16, 30, 48);
  barra.depth = 50;
  lbPower = &Etiqueta(barra, "lbPower", {-420, 0}, {200, 40}, 24);
  lbCoins = &Etiqueta(barra, "lbCoins", {-180, 0}, {200, 40}, 24);
  lbBotellasAzules = &Etiqueta(barra, "lbBotellasAzules", {60, 0}, {200, 40}, 24);
  lbBotellasRojas = &Etiqueta(barra, "lbBotellasRojas", {300, 0}, {200, 40}, 24);
  // Same order as the label list in the loop below; k pairs them, so a counter added or moved must
  // change in both.
  const char* claves[] = {"reward_poder", "reward_moneda", "botellas_azules", "botellas_rojas"};
  int k = 0;
  for (ui::Label* l : {lbPower, lbCoins, lbBotellasAzules, lbBotellasRojas}) {
    l->depth = 51;
    // Shifts the number right first, then places its caption from the shifted position: lbPower
    // goes from -420 to -380 and its caption lands at -490.
    l->localPosition.x += 40;
    auto& cap = Etiqueta(barra, std::string("cap_") + l->name, {l->localPosition.x - 110, 0}, {160, 40}, 18);
    cap.SetKey(claves[k++]);
    cap.depth = 51;
  }
  lbPower->color = Color::Rgb(250, 210, 90);
  lbCoins->color = Color::Rgb(250, 240, 160);
  lbBotellasAzules->color = Color::Rgb(120, 180, 255);
  lbBotellasRojas->color = Color::Rgb(255, 120, 120);

  // The window sits above everything else of the scene, behind its own
  // blocker, so nothing underneath takes a press while it is open.
  auto& v = padre.Add<ui::Widget>("VentanaMensaje");
  ventana = &v;
  auto& bloqueo = v.Add<ui::ModalBlocker>("pnBloqueoMensaje");
  bloqueo.depth = 900;
  auto& caja = v.Add<ui::Panel>("pnMensaje");
  caja.size = {620, 260};
  caja.color = Color::Rgb(36, 60, 92);
  caja.depth = 901;
  lbMensaje = &Etiqueta(caja, "lbMensaje", {0, 40}, {580, 120}, 24);
  lbMensaje->depth = 902;
  auto& cerrar = caja.Add<ui::Button>("btCerrarMensaje");
  cerrar.localPosition = {0, -80};
  cerrar.size = {200, 56};
  cerrar.depth = 902;
  Etiqueta(cerrar, "lb", {0, 0}, {200, 56}, 24).SetText("OK");
  // Child 0 is the "OK" label added just above. It needs a depth over the button's 902 to be drawn
  // on top, so it must stay the first child.
  cerrar.Child(0)->depth = 903;
  // Captures this, so the header must outlive the button it builds.
  cerrar.onClick = [this](ui::Button&) { CerrarConBoton(); };
  v.SetActive(false);
  UpdateGUI();
}

void GestionHeader::MostrarVentanaMensaje(std::string_view keyTexto) {
  // Takes a localisation key, not finished text. The key is remembered even when there is no
  // window to show it.
  ultimaClave_ = keyTexto;
  if (lbMensaje) lbMensaje->SetKey(std::string(keyTexto));
  if (ventana) ventana->SetActive(true);
}

void GestionHeader::HideMessageWindowPanel() {
  if (ventana) ventana->SetActive(false);
}

// Differs from HideMessageWindowPanel by also clearing the Manager's esEmpateDerrota flag; closing
// the window from code leaves that flag as it was.
void GestionHeader::CerrarConBoton() {
  HideMessageWindowPanel();
  if (Manager* m = Manager::Instance()) m->esEmpateDerrota = false;
}

bool GestionHeader::ventanaAbierta() const { return ventana && ventana->activeSelf(); }

void GestionHeader::UpdateGUI() {
  Manager* m = Manager::Instance();
  // Without a Manager the counters keep their last text.
  if (!m) return;
  const ObjetoPlayerPref& o = m->objetoplayer();
  if (lbPower) lbPower->SetText(std::to_string(o.poder));
  if (lbCoins) lbCoins->SetText(std::to_string(o.monedas));
  MostrarBotellasAzules(o.botellasazules);
  MostrarBotellasRojas(o.botellasrojas);
}

// Shows a given total without touching the Manager's data, so the next UpdateGUI replaces it with
// the stored one.
void GestionHeader::MostrarBotellasAzules(int total) {
  if (lbBotellasAzules) lbBotellasAzules->SetText(std::to_string(total));
}

void GestionHeader::MostrarBotellasRojas(int total) {
  if (lbBotellasRojas) lbBotellasRojas->SetText(std::to_string(total));
}

}  // namespace cancha
