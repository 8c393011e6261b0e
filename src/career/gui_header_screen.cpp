// The header's widgets: the bar of totals and the panels it opens, built
// once per scene into the scene's canvas.
#include <string>

#include "career/daily_manager.h"
#include "career/gui_header_logic.h"
#include "platform/ui/theme.h"
#include "career/reward_queue.h"
#include "career/shop_items.h"
#include "career/team_name.h"
#include "platform/core/engine.h"

namespace cancha {
namespace {

using F = HeaderButtonFunction;
using Target = GUIHeaderLogic::TiendaTarget;

namespace theme = ui::theme;
// The bar over every screen part; the panels over the bar; the rename
// prompt over the profile; the message window (and the purchase window)
// over everything the header opens.
constexpr int kBarDepth = 50;
constexpr int kPanelDepth = 300;
constexpr int kRenameDepth = 800;
constexpr int kConnectionDepth = 880;
constexpr int kWindowDepth = 900;

ui::Label& AddText(ui::Widget& padre, std::string nombre, Vec2 pos, int fuente, Vec2 size) {
  return ui::AddLabel(padre, std::move(nombre), pos, size, fuente);
}

ui::Sprite& AddPicture(ui::Widget& padre, std::string nombre, Vec2 pos, Vec2 size, std::string sprite = {}) {
  return ui::AddSprite(padre, std::move(nombre), pos, size, sprite.empty() ? std::string() : "Menu",
                       std::move(sprite));
}

GUIHeaderButton& AddButton(ui::Widget& padre, GUIHeaderLogic& h, std::string nombre, F f, Vec2 pos, Vec2 size,
                       Color color, std::string key = {}, int fuente = 24, int valor = 0) {
  auto& b = padre.Add<GUIHeaderButton>(std::move(nombre), f, &h, valor);
  b.localPosition = pos;
  b.size = size;
  b.color = color;
  if (!key.empty()) AddText(b, b.name + "_lb", {0, 0}, fuente, size).SetKey(std::move(key));
  return b;
}

ui::Panel& AddBox(ui::Widget& padre, std::string nombre, Vec2 pos, Vec2 size, Color color = theme::kHeaderWindow) {
  auto& p = padre.Add<ui::Panel>(std::move(nombre));
  p.localPosition = pos;
  p.size = size;
  p.color = color;
  p.outlined = true;
  p.outlineColor = theme::kBorder;
  p.inputEnabled = true;
  return p;
}

/// A panel over a dimmed screen that takes every press.
ui::Widget& AddModalPanel(ui::Widget& padre, std::string nombre) {
  auto& p = padre.Add<ui::Widget>(std::move(nombre));
  p.size = {static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)};
  auto& b = p.Add<ui::ModalBlocker>(p.name + "_bloqueo");
  b.color = theme::kShade;
  return p;
}

void SetTreeDepth(ui::Widget& w, int depth) {
  w.depth = depth;
  for (const auto& c : w.children()) SetTreeDepth(*c, depth);
}

/// A shop item: its picture, what it gives and its price.
GUIHeaderButton& AddShopItem(ui::Widget& padre, GUIHeaderLogic& h, const ShopItem& a, Vec2 pos) {
  auto& b = AddButton(padre, h, "articulo" + std::to_string(static_cast<int>(a.funcion)), a.funcion, pos, {190, 210},
                  theme::kHeaderItem);
  const ShopPurchase& c = a.articulo;
  AddPicture(b, "sp", {0, 30}, {110, 110}, c.sprite);
  const int cantidad = c.tipo == PurchaseType::CompraPoder ? c.poderAumentado
                                                         : (c.botellasAzules > 0 ? c.botellasAzules : c.botellasRojas);
  std::string clave = c.tipo == PurchaseType::CompraPoder ? "tienda_poder"
                      : c.botellasAzules > 0 ? (cantidad == 1 ? "tienda_botella_azul" : "tienda_botellas_azules")
                                             : (cantidad == 1 ? "tienda_botella_roja" : "tienda_botellas_rojas");
  AddText(b, "lbCantidad", {0, -42}, theme::kFontLabel, {180, 28}).SetKey(std::move(clave), {std::to_string(cantidad)});
  AddPicture(b, "spMoneda", {-30, -80}, {28, 28}, "gui_header_coin");
  AddText(b, "lbPrecioArticulo", {20, -80}, theme::kFontText, {100, 30}).SetText(std::to_string(c.monedasAumentadas));
  return b;
}

/// A claim of the daily section: a title, a line, and a check once taken.
HeaderClaim AddClaim(ui::Widget& padre, GUIHeaderLogic& h, std::string nombre, F f, Vec2 pos,
                   std::string sprite, std::string titulo, std::string linea, std::string check) {
  auto& b = AddButton(padre, h, std::move(nombre), f, pos, {300, 280}, theme::kHeaderItem);
  AddText(b, "lbTitulo" + b.name, {0, 110}, theme::kFontText, {290, 32}).SetKey(std::move(titulo));
  AddPicture(b, "sp" + b.name, {0, 20}, {120, 120}, std::move(sprite));
  auto& lb = AddText(b, b.name == "dailyRewardTienda" ? std::string("lbDailyTienda") : "lb_" + b.name, {0, -80}, theme::kFontLabel,
                   {280, 60});
  lb.wrap = true;
  lb.SetKey(std::move(linea));
  ui::Sprite& marca = AddPicture(b, std::move(check), {110, 105}, {48, 48}, "Recompensa_tick");
  return {&b, &lb, &marca};
}

/// A kit button's parts, below its picture.
HeaderKit AddKitParts(GUIHeaderButton& b, float y, float ancho) {
  HeaderKit kit;
  kit.button = &b;
  kit.state = &AddText(b, "localizacion", {0, -50}, theme::kFontLabel, {ancho, 28});
  kit.owned = &AddText(b, "lbComprado", {0, y}, theme::kFontLabel, {ancho, 28});
  kit.owned->SetKey("kit_tuyo");
  kit.coin = &AddPicture(b, "spmoneda", {-30, y}, {26, 26}, "gui_header_coin");
  kit.price = &AddText(b, "lbprecio", {20, y}, theme::kFontBody, {90, 28});
  kit.price->SetText(std::to_string(b.precioEquipacion));
  return kit;
}

}  // namespace

void GUIHeaderLogic::BuildInto(ui::Widget& padre, ui::UiSystem& ui) {
  ui_ = &ui;
  BuildBar(padre);
  BuildShopPanel(padre);
  BuildDailyPanel(padre);
  BuildProfilePanel(padre);
  BuildKitsPanel(padre);
  BuildRenamePanel(padre);
  BuildConnectionPanel(padre);
  BuildWindow(padre);
  // Newest listener first: the header's panels close before the screen's.
  backListener_ = ui.AddBackListener([this] { return BackKey(); });
  UpdateGUI();
  SetNuevoNombreEquipo();
  RefreshDailyOffers();
}

void GUIHeaderLogic::BuildBar(ui::Widget& padre) {
  auto& b = padre.Add<ui::Panel>("Header");
  barra = &b;
  b.localPosition = {0, 336};
  b.size = {static_cast<float>(kDesignWidth), 48};
  b.color = theme::kHeaderBar;
  b.inputEnabled = true;

  auto& perfil = AddButton(b, *this, "btProfile", F::ShowProfile, {-540, 0}, {190, 40}, theme::kHeaderItem);
  lbnombre = &AddText(perfil, "lbnombre", {0, 0}, theme::kFontBody, {180, 36});
  lbnombre->color = theme::kPower;

  struct Total {
    const char* grupo;
    const char* label;
    const char* icono;
    Target destino;
    Color color;
  };
  const Total totales[] = {
      {"grupoPoder", "lbPower", "gui_header_energy", Target::energia, theme::kPower},
      {"grupoMonedas", "lbCoins", "gui_header_coin", Target::monedas, theme::kCoins},
      {"grupoBotellasAzules", "lbBotellasAzules", "gui_header_bottle_blue", Target::botellas,
       theme::kBlueBottleText},
      {"grupoBotellasRojas", "lbBotellasRojas", "gui_header_bottle_red", Target::botellas,
       theme::kRedBottleText},
  };
  float x = -330;
  ui::Label** targetSlots[] = {&lbPower, &lbCoins, &lbBotellasAzules, &lbBotellasRojas};
  int i = 0;
  for (const Total& t : totales) {
    auto& g = AddButton(b, *this, t.grupo, F::ShowTienda, {x, 0}, {170, 40}, theme::kHeaderBox, {}, theme::kFontText,
                    static_cast<int>(t.destino));
    AddPicture(g, std::string("ic_") + t.label, {-62, 0}, {34, 34}, t.icono);
    auto& lb = AddText(g, t.label, {6, 0}, theme::kFontText, {100, 36});
    lb.color = t.color;
    *targetSlots[i++] = &lb;
    AddText(g, std::string("mas_") + t.label, {66, 0}, theme::kFontName, {30, 36}).SetText("+");
    x += 185;
  }
  auto& daily = AddButton(b, *this, "btDaily", F::ShowDailyRewards, {420, 0}, {150, 40}, theme::kPositive, "daily_boton", theme::kFontBody);
  auto& aviso = daily.Add<ui::Panel>("avisoDaily");
  aviso.localPosition = {66, 14};
  aviso.size = {16, 16};
  aviso.color = theme::kDanger;
  parts.btDaily = &daily;
  parts.dailyNotice = &aviso;
  parts.btTienda = &AddButton(b, *this, "btTienda", F::ShowTienda, {570, 0}, {130, 40}, theme::kAction, "tienda", theme::kFontBody,
        static_cast<int>(Target::ofertaDiaria));
  SetTreeDepth(b, kBarDepth);
}

void GUIHeaderLogic::BuildWindow(ui::Widget& padre) {
  auto& p = AddModalPanel(padre, "VentanaMensaje");
  ventana = &p;
  auto& caja = AddBox(p, "pnMensaje", {0, 0}, {760, 380});
  lbMessage = &AddText(caja, "lbMensaje", {0, 70}, theme::kFontName, {700, 120});
  lbMessage->wrap = true;
  HeaderMessageParts& m = parts.message;
  m.lbPurchaseTitle = &AddText(caja, "lbTituloCompra", {0, 150}, theme::kFontTitle, {700, 40});
  m.lbPurchaseTitle->SetKey("tienda_comprar");
  m.spItem = &AddPicture(caja, "spArticulo", {0, 50}, {130, 130});
  m.lbItemQuantity = &AddText(caja, "lbCantidadArticulo", {0, -40}, theme::kFontButton, {300, 36});
  auto& comprar = AddButton(caja, *this, "btComprar", F::BuyShopItem, {140, -130}, {240, 64}, theme::kAction);
  m.btComprar = &comprar;
  m.spPriceCoin = &AddPicture(comprar, "spMonedaPrecio", {-60, 0}, {34, 34}, "gui_header_coin");
  m.lbPrecio = &AddText(comprar, "lbPrecio", {20, 0}, theme::kFontButton, {140, 40});
  m.btAtras = &AddButton(caja, *this, "btAtras", F::HideMessageWindowPanel, {-140, -130}, {240, 64}, theme::kHeaderBack,
                     "volver");
  m.objBotella = &AddPicture(caja, "objBotella", {0, -30}, {90, 90}, "gui_shop_bottle_blue");
  m.objBotellaRoja = &AddPicture(caja, "objBotellaRoja", {0, -30}, {90, 90}, "gui_shop_bottle_red");
  m.objLevelUp = &AddPicture(caja, "objLevelUp", {0, -30}, {90, 90}, "gui_manage_level_up");
  m.objPower = &AddPicture(caja, "objPower", {0, -30}, {90, 90}, "gui_shop_500_energy");
  m.btAceptarInvitacion = &AddButton(caja, *this, "btAceptarInvitacion", F::HideMessageWindowPanel, {0, -60}, {240, 56},
                                 theme::kPositive, "aceptar");
  auto& premio = caja.Add<ui::Widget>("premioTorneo");
  premio.localPosition = {0, -40};
  m.premioTorneo = &premio;
  AddPicture(premio, "spPremio", {-50, 0}, {60, 60}, "gui_header_coin");
  m.lbPremio = &AddText(premio, "lbPremio", {40, 0}, theme::kFontHeading, {160, 44});
  m.lbPremio->color = theme::kPower;
  m.btMessageShop = &AddButton(caja, *this, "btTiendaMensaje", F::ShowTienda, {-140, -130}, {240, 64}, theme::kAction, "tienda", theme::kFontText,
        static_cast<int>(Target::botellas));
  auto& salir = caja.Add<ui::Button>("btSalirHeader");
  m.btHeaderExit = &salir;
  salir.localPosition = {-140, -130};
  salir.size = {240, 64};
  salir.color = theme::kDanger;
  salir.onClick = [this](ui::Button&) { engine().RequestQuit(); };
  AddText(salir, "lbSalir", {0, 0}, theme::kFontName, salir.size).SetKey("menu_salir");
  m.btCloseMessage = &AddButton(caja, *this, "btCerrarMensaje", F::HideMessageWindowPanel, {150, -130}, {200, 64}, theme::kPositive, "cerrar");
  SetTreeDepth(p, kWindowDepth);
  p.SetActive(false);
}

void GUIHeaderLogic::BuildShopPanel(ui::Widget& padre) {
  auto& p = AddModalPanel(padre, "PanelTienda");
  shopPanel = &p;
  auto& caja = AddBox(p, "cajaTienda", {0, -20}, {1180, 620});
  AddText(caja, "lbTituloTienda", {0, 270}, theme::kFontWindowTitle, {600, 44}).SetKey("tienda");
  AddButton(caja, *this, "btCerrarTienda", F::HideTienda, {520, 270}, {110, 50}, theme::kHeaderBack, "cerrar", theme::kFontBody);
  const std::pair<Target, const char*> tabs[] = {{Target::ofertaDiaria, "seccionOfertasDiarias"},
                                                 {Target::botellas, "seccionBotellas"},
                                                 {Target::monedas, "seccionMonedas"},
                                                 {Target::energia, "seccionEnergia"},
                                                 {Target::equipaciones, "seccionEquipaciones"}};
  float x = -440;
  for (const auto& [t, nombre] : tabs) {
    auto& tab = AddButton(caja, *this, std::string("tab_") + nombre, F::ShopSection, {x, 205}, {200, 52},
                      theme::kHeaderItem, std::string("tienda_") + nombre, theme::kFontBody, static_cast<int>(t));
    parts.sections.push_back({static_cast<int>(t), nullptr, &tab});
    x += 220;
  }
  auto seccion = [&](const char* nombre) -> ui::Widget& {
    auto& s = caja.Add<ui::Widget>(nombre);
    s.localPosition = {0, -40};
    s.SetActive(false);
    for (size_t k = 0; k < std::size(tabs); ++k) {
      if (std::string_view(tabs[k].second) == nombre) parts.sections[k].section = &s;
    }
    return s;
  };

  auto& dailyOffers = seccion("seccionOfertasDiarias");
  parts.dailyGift = AddClaim(dailyOffers, *this, "dailyRewardTienda", F::ShowDailyRewards, {-170, 10}, "gui_shop_daily_gift",
         "tienda_regalo_diario", "daily_regalo_dia", "checkDailyTienda");
  parts.bonuses.push_back(AddClaim(dailyOffers, *this, "dailyRewardVideo", F::ComprarRewardDiario, {170, 10}, "gui_shop_random_reward",
         "tienda_bonus_sorpresa", "tienda_bonus_sorpresa_linea", "check_dailyRewardVideo"));

  auto& botellas = seccion("seccionBotellas");
  auto& energia = seccion("seccionEnergia");
  int nb = 0, ne = 0;
  for (const ShopItem& a : ShopItems()) {
    if (a.articulo.tipo == PurchaseType::CompraBotellas) {
      AddShopItem(botellas, *this, a, {-440.0f + 220.0f * static_cast<float>(nb++), 30});
    } else {
      const int fila = ne / 3, col = ne % 3;
      AddShopItem(energia, *this, a, {-440.0f + 220.0f * static_cast<float>(col), 95.0f - 230.0f * static_cast<float>(fila)});
      ++ne;
    }
  }
  const HeaderClaim powerBonus = AddClaim(energia, *this, "btBonusPoder", F::RVEnergy, {330, -20},
                                        "gui_shop_125_energy", "tienda_bonus_poder", "tienda_bonus_linea",
                                        "check_btBonusPoder");

  auto& monedas = seccion("seccionMonedas");
  parts.bonuses.push_back(AddClaim(monedas, *this, "btBonusMonedas", F::RVMonedas, {0, 30}, "gui_shop_15_coins",
                                 "tienda_bonus_monedas", "tienda_bonus_linea", "check_btBonusMonedas"));
  parts.bonuses.push_back(powerBonus);
  AddText(monedas, "lbMonedasPartidos", {0, -170}, theme::kFontBody, {900, 30}).SetKey("tienda_monedas_partidos");

  auto& kits = seccion("seccionEquipaciones");
  for (int n = 2; n <= KIT_COUNT; ++n) {
    const int k = n - 2;
    auto& b = AddButton(kits, *this, "equipacionTienda" + std::to_string(n), F::ComprarEquipacion,
                    {-450.0f + 180.0f * static_cast<float>(k % 6), 110.0f - 230.0f * static_cast<float>(k / 6)},
                    {165, 210}, theme::kHeaderItem, {}, theme::kFontText, n);
    b.precioEquipacion = kKitPrice;
    b.tags = {std::string(KIT_TAG)};
    AddPicture(b, "spKit", {0, 30}, {100, 110}, KitSprite(n));
    parts.kits.push_back(AddKitParts(b, -80, 160));
  }
  SetTreeDepth(p, kPanelDepth);
  p.SetActive(false);
}

void GUIHeaderLogic::BuildDailyPanel(ui::Widget& padre) {
  auto& p = AddModalPanel(padre, "PanelDaily");
  panelDaily = &p;
  auto& caja = AddBox(p, "cajaDaily", {0, -20}, {1100, 620});
  AddText(caja, "lbTituloDaily", {-250, 270}, theme::kFontHeading, {500, 44}).SetKey("daily_titulo");
  parts.lbDay = &AddText(caja, "lbDia", {200, 275}, theme::kFontTitle, {220, 40});
  parts.lbDay->color = theme::kPower;
  parts.lbWeekday = &AddText(caja, "lbDiaSemana", {200, 240}, theme::kFontBody, {220, 30});
  AddButton(caja, *this, "btCerrarDaily", F::HideDailyRewards, {470, 270}, {120, 50}, theme::kHeaderBack, "cerrar", theme::kFontBody);
  for (int dia = DailyManager::FIRST_DAY; dia <= DailyManager::LAST_DAY; ++dia) {
    const int k = dia - 1;
    auto& cellWidget = AddBox(caja, "diaCalendario" + std::to_string(dia),
                       {-420.0f + 150.0f * static_cast<float>(k % 5), 165.0f - 105.0f * static_cast<float>(k / 5)},
                       {140, 95}, theme::kHeaderItem);
    cellWidget.inputEnabled = false;
    AddText(cellWidget, "lbDiaCelda" + std::to_string(dia), {0, 28}, theme::kFontLabel, {130, 26})
        .SetKey("day_n", {std::to_string(dia)});
    auto& premio = AddText(cellWidget, "lbPremioCelda" + std::to_string(dia), {0, -12}, theme::kFontCell, {136, 50});
    premio.wrap = true;
    auto& marca = AddPicture(cellWidget, "check" + std::to_string(dia), {52, 30}, {30, 30}, "Recompensa_tick");
    parts.days.push_back({dia, &cellWidget, &premio, &marca});
  }
  parts.spRegalo = &AddPicture(caja, "spRegalo", {380, 60}, {150, 150}, "regaloAnimado_01");
  parts.RewardCheck = &AddPicture(caja, "RewardCheck", {430, 110}, {50, 50}, "Recompensa_tick");
  parts.lbDailyStatus = &AddText(caja, "lbEstadoDaily", {380, -50}, theme::kFontBody, {300, 60});
  parts.lbDailyStatus->wrap = true;
  parts.btRegalarDaily = &AddButton(caja, *this, "btRegalarDaily", F::RegalarDaily, {380, -150}, {240, 70}, theme::kAction, "daily_reclamar", theme::kFontButton);
  SetTreeDepth(p, kPanelDepth);
  p.SetActive(false);
}

void GUIHeaderLogic::BuildProfilePanel(ui::Widget& padre) {
  auto& p = AddModalPanel(padre, "PanelProfile");
  panelProfile = &p;
  auto& caja = AddBox(p, "cajaProfile", {0, -20}, {900, 600});
  AddText(caja, "lbTituloProfile", {0, 260}, theme::kFontHeading, {600, 44}).SetKey("perfil");
  AddButton(caja, *this, "btCerrarProfile", F::HideProfile, {370, 260}, {120, 50}, theme::kHeaderBack, "cerrar", theme::kFontBody);
  lbnombreProfile = &AddText(caja, "lbnombreProfile", {-120, 190}, theme::kFontValue, {460, 54});
  lbnombreProfile->color = theme::kPower;
  AddButton(caja, *this, "btCambiarNombre", F::ShowComprarNombre, {250, 190}, {220, 56}, theme::kAction, "nombre_cambiar",
        22);
  AddText(caja, "capNivelEquipo", {-200, 110}, theme::kFontText, {300, 34}).SetKey("perfil_nivel");
  parts.lbTeamLevel = &AddText(caja, "lbNivelEquipo", {20, 110}, theme::kFontButtonLarge, {120, 40});
  for (int i = 1; i <= 5; ++i) {
    parts.stars[static_cast<size_t>(i - 1)] = &AddPicture(
        caja, "estrella" + std::to_string(i), {110.0f + 46.0f * static_cast<float>(i), 110}, {40, 40},
        "gui_profile_estrella");
  }
  const std::pair<const char*, const char*> filas[] = {
      {"perfil_ganados", "lbGanados"},     {"perfil_empatados", "lbEmpatados"},
      {"perfil_perdidos", "lbPerdidos"},   {"perfil_goles", "lbGoles"},
      {"perfil_torneos", "lbTorneosGanados"}, {"perfil_comprados", "lbComprados"},
  };
  int i = 0;
  for (const auto& [clave, nombre] : filas) {
    const float px = i % 2 == 0 ? -200.0f : 220.0f;
    const float py = 30.0f - 70.0f * static_cast<float>(i / 2);
    auto& fila = AddBox(caja, std::string("fila_") + nombre, {px, py}, {400, 58}, theme::kHeaderItem);
    fila.inputEnabled = false;
    auto& cap = AddText(fila, std::string("cap_") + nombre, {-40, 0}, theme::kFontBody, {300, 34});
    cap.SetKey(clave);
    auto& valor = AddText(fila, nombre, {150, 0}, theme::kFontButton, {90, 36});
    valor.color = theme::kPower;
    parts.profileRows.push_back({nombre, &valor});
    ++i;
  }
  AddButton(caja, *this, "btEquipacionesPerfil", F::ShowEquipaciones, {0, -230}, {260, 60}, theme::kPositive, "equipaciones_titulo", theme::kFontText);
  SetTreeDepth(p, kPanelDepth);
  p.SetActive(false);
}

void GUIHeaderLogic::BuildKitsPanel(ui::Widget& padre) {
  auto& p = AddModalPanel(padre, "PanelEquipaciones");
  panelEquipaciones = &p;
  auto& caja = AddBox(p, "cajaEquipaciones", {0, -20}, {1180, 600});
  AddText(caja, "lbTituloEquipaciones", {0, 260}, theme::kFontHeading, {600, 44}).SetKey("equipaciones_titulo");
  AddButton(caja, *this, "btCerrarEquipaciones", F::HideEquipaciones, {520, 260}, {120, 50}, theme::kHeaderBack, "volver", theme::kFontBody);
  for (int n = 1; n <= KIT_COUNT; ++n) {
    const int k = n - 1;
    auto& b = AddButton(caja, *this, "equipacion" + std::to_string(n), F::ComprarEquipacion,
                    {-495.0f + 165.0f * static_cast<float>(k % 7), 120.0f - 240.0f * static_cast<float>(k / 7)},
                    {150, 220}, theme::kHeaderItem, {}, theme::kFontText, n);
    b.precioEquipacion = n == 1 ? 0 : kKitPrice;
    b.tags = {std::string(KIT_TAG)};
    AddPicture(b, "spKit", {0, 35}, {100, 110}, KitSprite(n));
    parts.kits.push_back(AddKitParts(b, -82, 146));
  }
  SetTreeDepth(p, kPanelDepth + 10);
  p.SetActive(false);
}

void GUIHeaderLogic::BuildRenamePanel(ui::Widget& padre) {
  auto& p = AddModalPanel(padre, "PanelCambiarNombre");
  renamePanel = &p;
  auto& caja = AddBox(p, "cajaNombre", {0, 0}, {720, 340});
  AddText(caja, "lbTituloNombre", {0, 120}, theme::kFontTitle, {680, 40}).SetKey("nombre_titulo");
  auto& input = caja.Add<ui::TextInput>("inputNombre");
  input.localPosition = {0, 40};
  input.size = {480, 60};
  input.fontSize = 30;
  input.maxLength = MAX_TEAM_NAME_LENGTH;
  input.placeholderKey = "nombre_pista";
  input.onSubmit = [this](ui::TextInput&) { CambiarNombreEquipo(); };
  inputNombre = &input;
  auto& error = AddText(caja, "lbErrorNombre", {0, -25}, theme::kFontLabel, {680, 30});
  parts.lbNameError = &error;
  error.color = theme::kTextError;
  error.SetActive(false);
  AddText(caja, "lbReglasNombre", {0, -55}, theme::kFontCaption, {680, 26})
      .SetKey("nombre_reglas", {std::to_string(MAX_TEAM_NAME_LENGTH)});
  AddButton(caja, *this, "btCerrarNombre", F::CerrarCambioNombre, {-140, -120}, {220, 60}, theme::kHeaderBack, "cerrar");
  AddButton(caja, *this, "btConfirmarNombre", F::CambiarNombreEquipo, {140, -120}, {220, 60}, theme::kAction, "aceptar");
  SetTreeDepth(p, kRenameDepth);
  p.SetActive(false);
}

void GUIHeaderLogic::BuildConnectionPanel(ui::Widget& padre) {
  auto& p = padre.Add<ui::Widget>("PanelConnection");
  panelConnection = &p;
  auto& caja = AddBox(p, "cajaConnection", {0, -300}, {600, 70});
  parts.lbConnection = &AddText(caja, "lbConnection", {0, 0}, theme::kFontText, {580, 40});
  SetTreeDepth(p, kConnectionDepth);
  p.SetActive(false);
}

}  // namespace cancha
