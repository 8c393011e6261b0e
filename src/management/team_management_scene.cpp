#include "management/team_management_scene.h"

#include "platform/ui/theme.h"

#include <algorithm>
#include <string>

#include "career/pref_keys.h"

#include "career/manager.h"
#include "management/animar_jugadores_inicial.h"
#include "management/campo_drag_drop_item.h"
#include "management/datos_carta.h"
#include "management/gestion_button.h"
#include "career/gui_header_logic.h"
#include "management/gui_gestion_logic.h"
#include "management/sprite_gestion.h"
#include "career/canvas_reward.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/widgets.h"

namespace cancha {
namespace {

// The star filters' labels: one star glyph per star.
std::string Estrellas(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "\u2605";
  return s;
}

using F = GestionButton::MenuButtonFunction;

/// Keeps the reward card's view alive on the logic's object.
class RewardCardComponent : public Component {
 public:
  CanvasReward vista;
};

constexpr float kLado = 84.0f;  // a slot's side

ui::Label& Texto(ui::Widget& padre, std::string nombre, Vec2 pos, int fuente = 22, Vec2 size = {260, 32}) {
  return ui::AddLabel(padre, std::move(nombre), pos, size, fuente);
}

ui::Sprite& Imagen(ui::Widget& padre, std::string nombre, Vec2 pos, Vec2 size, std::string sprite = {}) {
  return ui::AddSprite(padre, std::move(nombre), pos, size, "Gestion", std::move(sprite));
}

ui::Sprite& Forma(ui::Widget& padre, std::string nombre, Vec2 pos, Vec2 size, SpriteGestion::Forma forma,
                  std::string sprite = {}) {
  auto& s = padre.Add<SpriteGestion>(std::move(nombre), forma);
  s.localPosition = pos;
  s.size = size;
  s.SetSprite("Gestion", std::move(sprite));
  return s;
}

ui::Sprite& Barra(ui::Widget& padre, std::string nombre, Vec2 pos, Vec2 size, Color c) {
  auto& fondo = padre.Add<ui::Panel>(nombre + "Fondo");
  fondo.localPosition = pos;
  fondo.size = size;
  fondo.color = Color::Rgb(30, 30, 40);
  auto& s = padre.Add<SpriteGestion>(std::move(nombre), SpriteGestion::Forma::Barra);
  s.localPosition = pos;
  s.size = size;
  s.color = c;
  s.fillMethod = FillMethod::Horizontal;
  return s;
}

GestionButton& Boton(ui::Widget& padre, GUIGestionLogic& logic, std::string nombre, F f, Vec2 pos,
                     std::string clave, Vec2 size = {200, 56}, Color c = Color::Rgb(60, 130, 200)) {
  auto& b = padre.Add<GestionButton>(std::move(nombre), f, &logic);
  b.localPosition = pos;
  b.size = size;
  b.color = c;
  auto& l = Texto(b, "lb", {0, 0}, 22, size);
  if (!clave.empty()) l.SetKey(std::move(clave));
  return b;
}

/// A full-screen panel that blocks what is under it, hidden at first.
ui::Widget& Ventana(ui::Widget& root, std::string nombre, Vec2 size, Color c = Color::Rgb(30, 50, 80)) {
  auto& v = root.Add<ui::Widget>(std::move(nombre));
  auto& bloqueo = v.Add<ui::ModalBlocker>("bloqueo");
  bloqueo.depth = 0;  // among the screen's panels by tree order, below the header's window
  auto& caja = v.Add<ui::Panel>("caja");
  caja.size = size;
  caja.color = c;
  v.SetActive(false);
  return v;
}

CampoDragDropItem& Hueco(ui::Widget& padre, GUIGestionLogic& logic, int numero, ui::Grid& banquillo,
                         ui::Widget& campo) {
  auto& s = padre.Add<CampoDragDropItem>(numero, &logic);
  s.size = {kLado, kLado};
  s.gridJugadores = &banquillo;
  s.campoTransform = &campo;
  auto& grupo = s.Add<ui::Widget>("grupo");  // child 0: the portrait group
  s.spPortrait = &Forma(grupo, "spPortrait", {0, 0}, {kLado, kLado}, SpriteGestion::Forma::Marco,
                        "gui_manage_mini_portrait_base");
  s.FotoCara = &Imagen(grupo, "FotoCara", {0, 8}, {60, 60});
  s.spNegro = &Forma(grupo, "spNegro", {0, -30}, {kLado, 22}, SpriteGestion::Forma::Franja,
                     "gui_manage_mini_portrait_black");
  s.spNegro->color = Color{0, 0, 0, 0.6f};
  s.lbGlobal = &Texto(grupo, "lbGlobal", {-22, -30}, 18, {40, 20});
  s.lbEnergy = &Texto(grupo, "lbEnergy", {22, -30}, 14, {40, 20});
  s.lbEnergy->SetKey("energia_corta");
  s.spEnergia = &Barra(grupo, "spEnergia", {0, -42}, {kLado - 8, 6}, Color::Rgb(90, 220, 120));
  s.spEnergia->tags.emplace_back(CampoDragDropItem::TAG_BARRA_ENERGIA);
  auto& marco = s.Add<ui::Panel>("marco");
  marco.size = {kLado, kLado};
  marco.filled = false;
  marco.outlined = true;
  marco.outlineColor = Color{1, 1, 1, 0.35f};
  auto& nuevo = Texto(s, std::string(CampoDragDropItem::NOMBRE_NEW), {26, 34}, 16, {50, 20});
  nuevo.SetKey("nuevo");
  nuevo.color = Color::Rgb(255, 220, 60);
  nuevo.SetActive(false);
  auto& b = s.Add<GestionButton>("boton", F::FillCard, &logic);
  b.size = {0, 0};
  b.inputEnabled = false;  // the slot itself takes the press (and the drag)
  b.filledEnergy = s.spEnergia;
  b.lbValorGlobal = s.lbGlobal;
  b.SpriteSeleccion = s.spPortrait;
  s.boton = &b;
  logic.slots.push_back(&s);
  return s;
}

void ConstruirCarta(ui::Widget& padre, GUIGestionLogic& logic) {
  auto& carta = padre.Add<ui::Panel>("spCardGestion");
  carta.localPosition = {240, -20};
  carta.size = {330, 520};
  carta.color = Color::Rgb(40, 70, 110);
  auto& holder = carta.Add<ui::Widget>(std::string(DatosCarta::NOMBRE));
  DatosCarta& d = holder.AddBehaviour<DatosCarta>();
  d.spCuerpo = &Imagen(carta, "spCuerpo", {-60, 120}, {140, 180});
  d.spFoto = &Imagen(carta, "spFoto", {-60, 175}, {90, 90});
  d.LabelNombre = &Texto(carta, "LabelNombre", {0, 235}, 26, {320, 34});
  d.LabelValor = &Texto(carta, "LabelValor", {95, 180}, 40, {100, 50});
  d.LabelPosicion = &Texto(carta, "LabelPosicion", {95, 135}, 22, {100, 30});
  d.spIconoPos = &Forma(carta, "spIconoPos", {95, 100}, {40, 6}, SpriteGestion::Forma::Franja);
  d.spIconoPos->color = Color::Rgb(250, 200, 60);
  d.spEstrellas = &Forma(carta, "spEstrellas", {95, 60}, {110, 30}, SpriteGestion::Forma::Estrellas);
  d.LabelNivel = &Texto(carta, "LabelNivel", {0, 20}, 22, {300, 30});
  d.FilledExperiencia = &Barra(carta, "FilledExperiencia", {0, -8}, {280, 12}, Color::Rgb(250, 200, 60));
  d.LabelExperienciaActual = &Texto(carta, "LabelExperienciaActual", {0, -28}, 18, {280, 24});
  d.FilledEnergia = &Barra(carta, "FilledEnergia", {0, -50}, {280, 12}, Color::Rgb(90, 220, 120));

  auto& atributos = carta.Add<ui::Widget>("cnAtributos");
  struct Fila {
    const char* clave;
    const char* nombre;
    ui::Label** destino;
  };
  const Fila filas[] = {{"velocidad", "LabelVelocidad", &d.LabelVelocidad},
                        {"defensa", "LabelDefensa", &d.LabelDefensa},
                        {"pase", "LabelPase", &d.LabelPase},
                        {"regate", "LabelRegate", &d.LabelRegate},
                        {"disparo", "LabelDisparo", &d.LabelDisparo}};
  float y = -78;
  for (const Fila& f : filas) {
    Texto(atributos, std::string("cap_") + f.nombre, {-60, y}, 20, {160, 28}).SetKey(f.clave);
    *f.destino = &Texto(atributos, f.nombre, {90, y}, 22, {80, 28});
    y -= 30;
  }
  auto& poderes = carta.Add<ui::Widget>("infoHabilidades");
  for (int k = 1; k <= 2; ++k) {
    const float py = -100.0f - 80.0f * static_cast<float>(k - 1);
    auto& marcoH = Forma(poderes, "marcoHabilidad" + std::to_string(k), {-100, py}, {64, 64},
                         SpriteGestion::Forma::Marco, "gui_manage_power_frame");
    auto& icono = Imagen(marcoH, "spHabilidad" + std::to_string(k), {0, 0}, {56, 56});
    auto& texto = Texto(poderes, "lbHabilidad" + std::to_string(k), {40, py}, 22, {200, 30});
    if (k == 1) {
      logic.spHabilidad1 = &icono;
      logic.lbHabilidad1 = &texto;
    } else {
      logic.spHabilidad2 = &icono;
      logic.lbHabilidad2 = &texto;
    }
  }
  poderes.SetActive(false);
  Boton(carta, logic, "btReverse", F::VoltearCartaJugador, {120, -250}, "voltear", {80, 40});
  Boton(carta, logic, "btShowSubirNivel", F::ShowPanelSubirNivel, {-90, -250}, "puntos_nivel", {140, 40},
        ui::theme::kPositivo);
  logic.datos = &d;
}

void ConstruirSubirNivel(ui::Widget& root, GUIGestionLogic& logic) {
  auto& v = Ventana(root, "PanelSubirNivel", {420, 560});
  v.Find("caja")->localPosition = {380, -20};
  auto& caja = *v.Find("caja");
  DatosCarta& d = *logic.datos;
  d.spCuerpoAtributo = &Imagen(caja, "spCuerpoAtributo", {-120, 170}, {90, 120});
  d.spFotoAtributo = &Imagen(caja, "spFotoAtributo", {-120, 205}, {60, 60});
  d.LabelNombreAtributo = &Texto(caja, "LabelNombreAtributo", {40, 240}, 24, {300, 30});
  d.LabelValorAtributo = &Texto(caja, "LabelValorAtributo", {40, 200}, 34, {120, 40});
  d.LabelPosicionAtributo = &Texto(caja, "LabelPosicionAtributo", {120, 200}, 20, {80, 30});
  d.spPosicionAtributo = &Forma(caja, "spPosicionAtributo", {120, 180}, {40, 5}, SpriteGestion::Forma::Franja);
  d.spPosicionAtributo->color = Color::Rgb(250, 200, 60);
  d.spEstrellasAtributo = &Forma(caja, "spEstrellasAtributo", {40, 160}, {110, 30}, SpriteGestion::Forma::Estrellas);
  d.LabelNivelAtributo = &Texto(caja, "LabelNivelAtributo", {40, 125}, 20, {300, 28});
  Texto(caja, "lbLevelAtributo", {0, 92}, 22, {380, 28});
  Texto(caja, "cap_puntos", {-60, 58}, 20, {200, 28}).SetKey("puntos_nivel");
  Texto(caja, "lbPuntosNivel", {90, 58}, 26, {80, 30});
  struct Fila {
    GestionButton::TipoAtributo a;
    const char* clave;
    ui::Label** destino;
    const char* nombre;
  };
  const Fila filas[] = {
      {GestionButton::TipoAtributo::velocidad, "velocidad", &d.LabelVelocidadAtributo, "LabelVelocidadAtributo"},
      {GestionButton::TipoAtributo::defensa, "defensa", &d.LabelDefensaAtributo, "LabelDefensaAtributo"},
      {GestionButton::TipoAtributo::pase, "pase", &d.LabelPaseAtributo, "LabelPaseAtributo"},
      {GestionButton::TipoAtributo::regate, "regate", &d.LabelRegateAtributo, "LabelRegateAtributo"},
      {GestionButton::TipoAtributo::disparo, "disparo", &d.LabelDisparoAtributo, "LabelDisparoAtributo"}};
  float y = 10;
  for (const Fila& f : filas) {
    Texto(caja, std::string("cap_") + f.nombre, {-110, y}, 20, {150, 30}).SetKey(f.clave);
    *f.destino = &Texto(caja, f.nombre, {10, y}, 22, {80, 30});
    auto& b = Boton(caja, logic, std::string("btUp_") + f.clave, F::UpAtributo, {130, y}, {}, {70, 40},
                    ui::theme::kPositivo);
    dynamic_cast<ui::Label*>(b.Child(0))->SetText("+" + std::to_string(GUIGestionLogic::CANTIDAD_AUMENTO_ATRIBUTO));
    b.Atributo = f.a;
    y -= 48;
  }
  Boton(caja, logic, "btCerrarSubirNivel", F::HidePanelSubirNivel, {0, -245}, "cerrar");
}

void ConstruirVersus(ui::Widget& root, GUIGestionLogic& logic) {
  auto& v = Ventana(root, "panelVersus", {1280, 720}, Color::Rgb(20, 36, 60));
  auto& caja = *v.Find("caja");
  Texto(caja, "namePlayerVS", {-300, 120}, 34, {400, 44});
  Imagen(caja, "escudoPlayerVS", {-300, 0}, {160, 160});
  Texto(caja, "lbVS", {0, 40}, 60, {200, 80}).SetText("VS");
  Texto(caja, "nameRivalVS", {300, 120}, 34, {400, 44});
  Imagen(caja, "escudoRivalVS", {300, 0}, {160, 160});
  Boton(caja, logic, "btGoToMatch", F::GoToMatch, {120, -220}, "jugar", {220, 64}, ui::theme::kAccion);
  Boton(caja, logic, "btHideVersus", F::HideVersus, {-120, -220}, "volver", {220, 64}, Color::Rgb(120, 130, 150));
}

void ConstruirEquipaciones(ui::Widget& root, GUIGestionLogic& logic) {
  auto& v = Ventana(root, "PanelEquipaciones", {900, 520});
  auto& caja = *v.Find("caja");
  Texto(caja, "lbTituloEquipaciones", {0, 225}, 30, {600, 40}).SetKey("equipaciones_titulo");
  auto& grid = caja.Add<ui::Grid>("gridEquipaciones");
  grid.localPosition = {-360, 140};
  grid.cellSize = {120, 150};
  grid.maxPerLine = 7;
  for (int n = 1; n <= NUMERO_EQUIPACIONES; ++n) {
    auto& b = grid.Add<GestionButton>("equipacion" + std::to_string(n), F::ComprarEquipacion, &logic);
    b.size = {110, 140};
    b.color = Color::Rgb(50, 80, 120);
    b.tags.emplace_back("equipacion");
    b.numEquipacion = n;
    b.precioequipacion = n == 1 ? 0 : PRECIO_EQUIPACION;
    Imagen(b, "spKit", {0, 25}, {80, 80}, NombreCamiseta(n));
    auto& comprado = Texto(b, "lbComprado", {0, -40}, 16, {110, 22});
    comprado.SetKey("Comprado");
    Texto(b, "lbprecio", {10, -40}, 18, {80, 22}).SetText(std::to_string(b.precioequipacion));
    Imagen(b, "spmoneda", {-35, -40}, {20, 20}, "moneda");
    Texto(b, "localizacion", {0, -58}, 14, {110, 20});
  }
  grid.Reposition();
  Boton(caja, logic, "btCerrarEquipaciones", F::HidePanelEquipaciones, {0, -225}, "cerrar");
}

GestionButton& Entrada(ui::Widget& padre, GUIGestionLogic& logic, int k) {
  auto& e = padre.Add<GestionButton>("entrada" + std::to_string(k), F::ShowPlayerDetails, &logic);
  e.size = {112, 150};
  e.color = Color::Rgb(50, 80, 120);
  auto& precio = e.Add<ui::Widget>("precio");  // child 0: price label and currency icon
  precio.localPosition = {0, -62};
  Texto(precio, "lbPrecio", {10, 0}, 18, {80, 22});
  Imagen(precio, "spMoneda", {-38, 0}, {18, 18});
  Forma(e, "spEstrellasEntrada", {0, 62}, {90, 14}, SpriteGestion::Forma::Estrellas);  // child 1
  Texto(e, "lbPosicionEntrada", {36, 40}, 16, {40, 20});                                 // child 2
  Imagen(e, "spCuerpoEntrada", {0, -2}, {70, 90});                                       // child 3
  Imagen(e, "spCaraEntrada", {0, 30}, {48, 48});                                         // child 4
  Texto(e, "lbNombreEntrada", {0, -42}, 14, {110, 18});
  e.SetActive(false);
  return e;
}

void ConstruirMercado(ui::Widget& root, GUIGestionLogic& logic) {
  auto& v = Ventana(root, "PanelMercado", {1120, 600});
  auto& caja = *v.Find("caja");
  caja.localPosition = {0, -20};
  Boton(caja, logic, "btTabCompra", F::ShowBuy, {-420, 265}, "Buy", {160, 44});
  Boton(caja, logic, "btTabVenta", F::ShowSell, {-250, 265}, "Sell", {160, 44});
  auto& marcaCompra = caja.Add<ui::Panel>("spCompra");
  marcaCompra.localPosition = {-420, 238};
  marcaCompra.size = {160, 5};
  marcaCompra.color = Color::Rgb(255, 215, 60);
  auto& marcaVenta = caja.Add<ui::Panel>("spVenta");
  marcaVenta.localPosition = {-250, 238};
  marcaVenta.size = {160, 5};
  marcaVenta.color = Color::Rgb(255, 215, 60);
  marcaVenta.SetActive(false);
  Boton(caja, logic, "btCerrarMercado", F::HideInitPanel, {450, 265}, "cerrar", {160, 44});
  for (int e = 1; e <= 3; ++e) {
    auto& filtro = Boton(caja, logic, "btEstrellas" + std::to_string(e), F::FiltrarStar,
                         {-20.0f + 90.0f * static_cast<float>(e), 265}, {}, {80, 44}, Color::Rgb(240, 190, 50));
    dynamic_cast<ui::Label*>(filtro.Child(0))->SetText(Estrellas(e));
    filtro.TotalEstrellas = e;
    filtro.tags.emplace_back("estrellas");
  }

  auto& scroll = caja.Add<ui::ScrollView>("ScrollCompra");
  scroll.localPosition = {0, -30};
  scroll.size = {1080, 500};
  auto& compra = scroll.Add<ui::Grid>("GridFichajesCompra");
  compra.localPosition = {-480, 150};
  compra.arrangement = ui::Grid::Arrangement::Vertical;
  compra.cellSize = {0, 200};
  for (int k = 0; k < GUIGestionLogic::NUMERO_TIERS; ++k) {
    auto& tier = compra.Add<ui::Widget>("tier" + std::to_string(k));
    auto& jugadores = tier.Add<ui::Grid>("Jugadores");
    jugadores.cellSize = {122, 160};
    for (int e = 0; e < GUIGestionLogic::ENTRADAS_POR_TIER; ++e) Entrada(jugadores, logic, k * 10 + e);
    auto& oferta = tier.Add<ui::Panel>("UnlockNow");
    oferta.localPosition = {420, 0};
    oferta.size = {900, 150};
    oferta.color = Color::Rgb(60, 60, 90);
    auto& precio = oferta.Add<ui::Widget>("precioOferta");
    Texto(precio, "lbPriceCoins", {300, 20}, 26, {140, 34});
    Texto(oferta, "lbPowerTorneo", {-60, 20}, 20, {620, 30});
    Imagen(oferta, "spTorneo", {-380, 0}, {110, 110});
    auto& b = Boton(oferta, logic, "btUnlock", F::UnlockFichaje, {300, -35}, "desbloquear", {220, 48},
                    ui::theme::kAccion);
    (void)b;
    oferta.SetActive(false);
  }
  auto& venta = scroll.Add<ui::Widget>("GridFichajesVenta");
  venta.localPosition = {-480, 150};
  auto& propios = venta.Add<ui::Grid>("Jugadores");
  propios.cellSize = {122, 160};
  propios.maxPerLine = 8;
  for (int e = 0; e < GUIGestionLogic::ENTRADAS_VENTA; ++e) Entrada(propios, logic, 100 + e);
  venta.SetActive(false);

  // The detail card: a tap beside it closes it, as the back key does.
  auto& carta = Ventana(root, "panelMercadoCard", {360, 520}, Color::Rgb(40, 70, 110));
  if (auto* bloqueo = carta.FindAs<ui::ModalBlocker>("bloqueo")) {
    bloqueo->onTap = [&logic] { logic.HidePlayerDetails(); };
  }
  auto& sp = *carta.Find("caja");
  sp.name = "spMercadoCard";
  Texto(sp, "valorNombre", {0, 230}, 26, {340, 34});
  Imagen(sp, "valorCuerpo", {-70, 110}, {130, 170});
  Imagen(sp, "valorFoto", {-70, 160}, {80, 80});
  Texto(sp, "valorGlobal", {90, 170}, 40, {100, 50});
  Texto(sp, "valorPosicion", {90, 125}, 22, {100, 30});
  Forma(sp, "iconoPos", {90, 100}, {40, 6}, SpriteGestion::Forma::Franja).color = Color::Rgb(250, 200, 60);
  Forma(sp, "valorEstrellas", {90, 70}, {110, 30}, SpriteGestion::Forma::Estrellas);
  auto& atributos = sp.Add<ui::Widget>("cnAtributosFichaje");
  const char* filas[][2] = {{"velocidad", "valorVelocidad"}, {"defensa", "valorDefensa"}, {"pase", "valorPase"},
                            {"regate", "valorRegate"}, {"disparo", "valorDisparo"}};
  float y = 10;
  for (auto& f : filas) {
    Texto(atributos, std::string("cap_") + f[1], {-60, y}, 20, {160, 28}).SetKey(f[0]);
    Texto(atributos, f[1], {90, y}, 22, {80, 28});
    y -= 30;
  }
  auto& poderes = sp.Add<ui::Widget>("infoHabilidadesFichaje");
  for (int k = 1; k <= 2; ++k) {
    const float py = -10.0f - 70.0f * static_cast<float>(k - 1);
    auto& marco = Forma(poderes, "marcoHabilidad" + std::to_string(k) + "Fichaje", {-110, py}, {56, 56},
                        SpriteGestion::Forma::Marco, "gui_manage_power_frame");
    Imagen(marco, "spHabilidad" + std::to_string(k) + "Fichaje", {0, 0}, {48, 48});
    Texto(poderes, "lbHabilidad" + std::to_string(k) + "Fichaje", {30, py}, 20, {200, 28});
  }
  poderes.SetActive(false);
  Imagen(sp, "moneyIcon", {-40, -175}, {24, 24});
  Texto(sp, "valorPrecioPoder", {20, -175}, 26, {120, 32});
  Boton(sp, logic, "spBuySell", F::BuyPlayer, {-60, -230}, "Buy", {170, 48}, ui::theme::kAccion)
      .tags.emplace_back("botonFichaje");
  Boton(sp, logic, "btReverseFichaje", F::VoltearCartaFichaje, {110, -230}, "voltear", {100, 48})
      .tags.emplace_back("botonFichaje");
}

}  // namespace

GUIGestionLogic& BuildTeamManagementScreen(Engine& engine) {
  auto& canvas = engine.CreateObject("UI Root").AddComponent<ui::UiCanvas>();
  auto& header = engine.CreateObject("GUIHeaderLogic").AddComponent<GUIHeaderLogic>();
  auto& logic = engine.CreateObject("GUIGestionLogic").AddComponent<GUIGestionLogic>();
  auto& anim = engine.CreateObject(std::string(AnimarJugadoresInicial::NOMBRE_OBJETO)).AddComponent<AnimarJugadoresInicial>();
  ui::Widget& root = canvas.root();

  auto& vista = root.Add<ui::Panel>("PanelGestionEquipo");
  vista.size = {1280, 720};
  vista.color = Color::Rgb(28, 52, 78);

  auto& campo = vista.Add<ui::Panel>("Campo");
  campo.localPosition = {-340, -20};
  campo.size = {460, 560};
  campo.color = Color::Rgb(46, 120, 60);
  auto& linea = campo.Add<ui::Panel>("lineaMedia");
  linea.size = {460, 3};
  linea.localPosition = {0, 60};
  linea.color = Color{1, 1, 1, 0.5f};

  auto& banquillo = vista.Add<ui::Grid>("gridJugadores");
  banquillo.localPosition = {-50, 200};
  banquillo.arrangement = ui::Grid::Arrangement::Vertical;
  banquillo.cellSize = {96, 96};
  banquillo.sortByName = true;
  Texto(vista, "lbBanquillo", {-50, 262}, 20, {140, 28}).SetKey("banquillo");

  // The starters stand on the places of the saved formation from the first
  // frame, so the screen takes presses at once; the layout walk then only
  // moves them when the formation changes.
  const auto inicio = static_cast<size_t>(PosicionesDesdeNombre(pref::IdPos()));
  const AnimarJugadoresInicial::Positions& sitios = anim.positions[std::min(inicio, anim.positions.size() - 1)];
  for (int n = 1; n <= Manager::MAX_JUGADORES_EQUIPO; ++n) {
    CampoDragDropItem& s = n <= 11 ? Hueco(campo, logic, n, banquillo, campo) : Hueco(banquillo, logic, n, banquillo, campo);
    if (n <= 11) {
      const auto k = static_cast<size_t>(n - 1);
      anim.JugadoresIniciales[k] = &s;
      s.localPosition = {sitios.x[k], sitios.y[k]};
    }
  }
  banquillo.Reposition();

  ConstruirCarta(vista, logic);

  const float x = 540;
  auto& formacion = Boton(vista, logic, "btFormacion", F::positions, {x, 230}, {});
  auto* lbFormacion = dynamic_cast<ui::Label*>(formacion.Child(0));
  lbFormacion->name = "lbFormacion";
  lbFormacion->SetText("4-4-2");
  Boton(vista, logic, "btSubirNivel", F::UpLevel, {x, 160}, "subir_nivel", {200, 56}, ui::theme::kAccion);
  auto& azul = Boton(vista, logic, "btBotellaAzul", F::FillBlueBottle, {x, 90}, {}, {200, 56}, Color::Rgb(60, 110, 230));
  dynamic_cast<ui::Label*>(azul.Child(0))->name = "lbBotellasAzulesBoton";
  Boton(vista, logic, "btBotellaRoja", F::FillRedBottle, {x, 20}, "botella_roja", {200, 56}, Color::Rgb(200, 60, 60));
  auto& comprar = Boton(vista, logic, "btComprarBotellaRoja", F::BuyRedBottle, {x, -50}, {}, {200, 56},
                        Color::Rgb(150, 50, 50));
  dynamic_cast<ui::Label*>(comprar.Child(0))->SetKey("comprar_botella_roja");
  comprar.Child(0)->localPosition = {-20, 0};
  auto& precio = Texto(comprar, "lbPrecioBottle", {75, 0}, 22, {50, 30});
  precio.SetText(std::to_string(PRECIO_BOTELLA_ROJA));
  comprar.lbPrecioBottle = &precio;
  Texto(vista, "cap_cuenta", {x, -100}, 18, {240, 24}).SetKey("recarga_energia");
  Texto(vista, "lbCuentaAtrasEnergia", {x, -128}, 26, {200, 30});
  Boton(vista, logic, "btEquipaciones", F::ShowPanelEquipaciones, {x, -180}, "equipaciones_titulo");
  auto& jugar = Boton(vista, logic, "btPlay", F::ShowVersus, {x, -250}, "jugar", {200, 64}, ui::theme::kAccion);
  (void)jugar;
  Boton(vista, logic, "btMenu", F::GoToMenu, {-560, 285}, "volver", {140, 44}, Color::Rgb(120, 130, 150));
  auto& mercado = Boton(vista, logic, "btMercado", F::ShowMarket, {-400, 285}, "mercado", {160, 44},
                        Color::Rgb(90, 150, 90));
  auto& badge = Texto(mercado, "objNewMarket", {70, 18}, 14, {50, 18});
  badge.SetKey("nuevo");
  badge.color = Color::Rgb(255, 220, 60);
  badge.SetActive(false);

  ConstruirSubirNivel(root, logic);
  ConstruirVersus(root, logic);
  ConstruirEquipaciones(root, logic);
  auto& botellas = Ventana(root, "PanelBottle", {500, 300});
  Boton(*botellas.Find("caja"), logic, "btCerrarBottle", F::HidePanelBottle, {0, -100}, "cerrar");
  auto& mensaje = Ventana(root, "PanelMessageWindow", {500, 300});
  Boton(*mensaje.Find("caja"), logic, "btCerrarMessage", F::HideMessageWindowPanel, {0, -100}, "cerrar");
  auto& video = Ventana(root, "PanelVideoReward", {500, 300});
  Boton(*video.Find("caja"), logic, "btCerrarVideo", F::HideVideoReward, {0, -100}, "cerrar");
  ConstruirMercado(root, logic);

  // The reward card lives as long as the scene's logic that feeds it.
  auto& tarjeta = logic.gameObject().AddComponent<RewardCardComponent>();
  // The screen's own names for the card's parts, as its tests and the
  // terminal read them.
  CanvasReward::Names nombres;
  nombres.panel = "CanvasReward";
  nombres.card = "rewardCard";
  nombres.title = "lbTituloReward";
  nombres.quantity = "lbCantidadReward";
  nombres.close = "btCerrarReward";
  GUIGestionLogic* l = &logic;
  tarjeta.vista.Construir(root, [l] { l->rewardsToCanvas.HideRewardCanvas(); }, 0, nombres);
  logic.rewardsToCanvas.vista = &tarjeta.vista;
  header.Construir(root, canvas.ui());
  header.rewards = &logic.rewardsToCanvas;
  header.lbBotonBotellas = root.FindAs<ui::Label>("lbBotellasAzulesBoton");
  root.Add<ui::ModalBlocker>("loadingCollider");  // shown until the screen has started

  logic.Construir(canvas, &header, &anim);
  anim.Configurar(logic);
  return logic;
}

void BuildTeamManagementScene(Engine& engine) { BuildTeamManagementScreen(engine); }

}  // namespace cancha
