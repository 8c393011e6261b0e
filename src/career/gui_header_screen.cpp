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
// The kits panel adds 10 to this depth, so it covers the profile, shop and calendar, which share
// the plain value.
constexpr int kPanelDepth = 300;
constexpr int kRenameDepth = 800;
// Between the rename prompt and the message window: the connection notice stays visible over the
// prompt, but a message still covers it.
constexpr int kConnectionDepth = 880;
constexpr int kWindowDepth = 900;

// Takes the font size before the box size, while ui::AddLabel takes them the other way round; the
// swap happens here, so keep the order in mind when moving a call from one to the other.
ui::Label& AddText(ui::Widget& parent, std::string name, Vec2 pos, int fontSize, Vec2 size) {
  return ui::AddLabel(parent, std::move(name), pos, size, fontSize);
}

ui::Sprite& AddPicture(ui::Widget& parent, std::string name, Vec2 pos, Vec2 size, std::string sprite = {}) {
  return ui::AddSprite(parent, std::move(name), pos, size, sprite.empty() ? std::string() : "Menu",
                       std::move(sprite));
}

// The button carries its function and a number, and the header receives both through the same
// press routing. A caller that leaves value out sends 0, which for a shop function is also the
// number of ofertaDiaria.
GUIHeaderButton& AddButton(ui::Widget& parent, GUIHeaderLogic& h, std::string name, F f, Vec2 pos, Vec2 size,
                       Color color, std::string key = {}, int fontSize = 24, int value = 0) {
  auto& b = parent.Add<GUIHeaderButton>(std::move(name), f, &h, value);
  b.localPosition = pos;
  b.size = size;
  b.color = color;
  // The caption is a separate child as large as the button, made only when a key is given; buttons
  // that show totals, prices or pictures pass none and add their own children. The child is named
  // from b.name because name has already been moved from.
  if (!key.empty()) AddText(b, b.name + "_lb", {0, 0}, fontSize, size).SetKey(std::move(key));
  return b;
}

ui::Panel& AddBox(ui::Widget& parent, std::string name, Vec2 pos, Vec2 size, Color color = theme::kHeaderWindow) {
  auto& p = parent.Add<ui::Panel>(std::move(name));
  p.localPosition = pos;
  p.size = size;
  p.color = color;
  p.outlined = true;
  p.outlineColor = theme::kBorder;
  // Boxes take input by default. A box used only to display something, such as a calendar cell or
  // a profile row, has to switch this off again after the call.
  p.inputEnabled = true;
  return p;
}

/// A panel over a dimmed screen that takes every press.
ui::Widget& AddModalPanel(ui::Widget& parent, std::string name) {
  auto& p = parent.Add<ui::Widget>(std::move(name));
  // The root covers the whole design area, so positions inside a modal panel are relative to the
  // screen and not to the box that is drawn in it.
  p.size = {static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)};
  auto& b = p.Add<ui::ModalBlocker>(p.name + "_bloqueo");
  b.color = theme::kShade;
  return p;
}

// Gives the widget and all its present descendants one and the same depth. Children added
// afterwards are not reached, so each builder calls this once its tree is complete; a widget added
// below that call would keep its own depth and could end up behind its panel.
void SetTreeDepth(ui::Widget& w, int depth) {
  w.depth = depth;
  for (const auto& c : w.children()) SetTreeDepth(*c, depth);
}

/// A shop item: its picture, what it gives and its price.
GUIHeaderButton& AddShopItem(ui::Widget& parent, GUIHeaderLogic& h, const ShopItem& a, Vec2 pos) {
  // The name is made from the function's number, so two shop items with the same function would
  // get the same widget name. The function alone tells the header which item was pressed; the
  // button's value stays 0.
  auto& b = AddButton(parent, h, "articulo" + std::to_string(static_cast<int>(a.function)), a.function, pos, {190, 210},
                  theme::kHeaderItem);
  const ShopPurchase& c = a.purchase;
  AddPicture(b, "sp", {0, 30}, {110, 110}, c.sprite);
  // Only one amount is shown per item: the power for a power purchase, otherwise the blue bottles
  // if there are any, otherwise the red ones. An item giving both colours would show just the blue
  // count.
  const int amount = c.tipo == PurchaseType::CompraPoder ? c.poderAumentado
                                                         : (c.botellasAzules > 0 ? c.botellasAzules : c.botellasRojas);
  // The text key must follow the same choice as the amount and also its number. One blue bottle
  // gives "tienda_botella_azul" with "1", five give "tienda_botellas_azules" with "5"; for power
  // there is a single key for every amount.
  std::string key = c.tipo == PurchaseType::CompraPoder ? "tienda_poder"
                      : c.botellasAzules > 0 ? (amount == 1 ? "tienda_botella_azul" : "tienda_botellas_azules")
                                             : (amount == 1 ? "tienda_botella_roja" : "tienda_botellas_rojas");
  AddText(b, "lbCantidad", {0, -42}, theme::kFontLabel, {180, 28}).SetKey(std::move(key), {std::to_string(amount)});
  AddPicture(b, "spMoneda", {-30, -80}, {28, 28}, "gui_header_coin");
  // In a shop purchase monedasAumentadas holds what the item costs, so it is the figure printed
  // beside the coin.
  AddText(b, "lbPrecioArticulo", {20, -80}, theme::kFontText, {100, 30}).SetText(std::to_string(c.monedasAumentadas));
  return b;
}

/// A claim of the daily section: a title, a line, and a check once taken.
HeaderClaim AddClaim(ui::Widget& parent, GUIHeaderLogic& h, std::string name, F f, Vec2 pos,
                   std::string sprite, std::string title, std::string line, std::string check) {
  // From here on the claim's name is read back from b.name, since the parameter has been moved
  // into the button. The title, picture and line are all named from it.
  auto& b = AddButton(parent, h, std::move(name), f, pos, {300, 280}, theme::kHeaderItem);
  AddText(b, "lbTitulo" + b.name, {0, 110}, theme::kFontText, {290, 32}).SetKey(std::move(title));
  AddPicture(b, "sp" + b.name, {0, 20}, {120, 120}, std::move(sprite));
  // The daily gift's line has a name of its own, "lbDailyTienda"; other claims get "lb_" plus the
  // button's name, such as "lb_btBonusPoder".
  auto& lb = AddText(b, b.name == "dailyRewardTienda" ? std::string("lbDailyTienda") : "lb_" + b.name, {0, -80}, theme::kFontLabel,
                   {280, 60});
  lb.wrap = true;
  lb.SetKey(std::move(line));
  ui::Sprite& tick = AddPicture(b, std::move(check), {110, 105}, {48, 48}, "Recompensa_tick");
  // The pointers do not own anything: the three widgets belong to the tree under parent, and the
  // result is only usable while that tree exists.
  return {&b, &lb, &tick};
}

/// A kit button's parts, below its picture.
HeaderKit AddKitParts(GUIHeaderButton& b, float y, float width) {
  HeaderKit kit;
  kit.button = &b;
  kit.state = &AddText(b, "localizacion", {0, -50}, theme::kFontLabel, {width, 28});
  // The owned label and the coin with its price are placed at the same height and overlap, so
  // whoever refreshes a kit has to show one and hide the other. Both are created here without
  // regard to whether the kit is owned.
  kit.owned = &AddText(b, "lbComprado", {0, y}, theme::kFontLabel, {width, 28});
  kit.owned->SetKey("kit_tuyo");
  kit.coin = &AddPicture(b, "spmoneda", {-30, y}, {26, 26}, "gui_header_coin");
  kit.price = &AddText(b, "lbprecio", {20, y}, theme::kFontBody, {90, 28});
  // The price is read from the button once, now. The caller must set kitPrice before calling, or
  // the label would keep the default 0.
  kit.price->SetText(std::to_string(b.kitPrice));
  return kit;
}

}  // namespace

// Call this once per header. The builders append to the lists in parts and the shop indexes its
// sections from the start of the list, so a second call would leave doubled entries and a second
// back listener whose predecessor's number is lost.
void GUIHeaderLogic::BuildInto(ui::Widget& parent, ui::UiSystem& ui) {
  ui_ = &ui;
  BuildBar(parent);
  BuildShopPanel(parent);
  BuildDailyPanel(parent);
  BuildProfilePanel(parent);
  BuildKitsPanel(parent);
  BuildRenamePanel(parent);
  BuildConnectionPanel(parent);
  BuildWindow(parent);
  // Newest listener first: the header's panels close before the screen's.
  backListener_ = ui.AddBackListener([this] { return BackKey(); });
  // The refreshes come last because the labels and lists in parts are filled only by the builders
  // above.
  UpdateGUI();
  SetNuevoNombreEquipo();
  RefreshDailyOffers();
}

void GUIHeaderLogic::BuildBar(ui::Widget& parent) {
  auto& b = parent.Add<ui::Panel>("Header");
  barra = &b;
  b.localPosition = {0, 336};
  b.size = {static_cast<float>(kDesignWidth), 48};
  b.color = theme::kHeaderBar;
  b.inputEnabled = true;

  auto& perfil = AddButton(b, *this, "btProfile", F::ShowProfile, {-540, 0}, {190, 40}, theme::kHeaderItem);
  lbnombre = &AddText(perfil, "lbnombre", {0, 0}, theme::kFontBody, {180, 36});
  lbnombre->color = theme::kPower;

  struct Total {
    const char* group;
    const char* label;
    const char* icon;
    Target destino;
    Color color;
  };
  // The order of these rows is tied to targetSlots below: row and slot are matched by position
  // only, so a total added or moved here needs the same change there. Both bottle totals lead to
  // the same shop section.
  const Total totals[] = {
      {"grupoPoder", "lbPower", "gui_header_energy", Target::energia, theme::kPower},
      {"grupoMonedas", "lbCoins", "gui_header_coin", Target::monedas, theme::kCoins},
      {"grupoBotellasAzules", "lbBotellasAzules", "gui_header_bottle_blue", Target::botellas,
       theme::kBlueBottleText},
      {"grupoBotellasRojas", "lbBotellasRojas", "gui_header_bottle_red", Target::botellas,
       theme::kRedBottleText},
  };
  float x = -330;
  ui::Label** targetSlots[] = {&lbPower, &lbCoins, &lbBotellasAzules, &redBottlesLabel};
  int i = 0;
  // Each total is a button 170 wide and the step is 185, so the four stand at -330, -145, 40 and
  // 225 with gaps of 15. Its value is the shop section to open; pressing the power total, for
  // example, sends 3, energia.
  for (const Total& t : totals) {
    auto& g = AddButton(b, *this, t.group, F::ShowTienda, {x, 0}, {170, 40}, theme::kHeaderBox, {}, theme::kFontText,
                    static_cast<int>(t.destino));
    AddPicture(g, std::string("ic_") + t.label, {-62, 0}, {34, 34}, t.icon);
    auto& lb = AddText(g, t.label, {6, 0}, theme::kFontText, {100, 36});
    lb.color = t.color;
    *targetSlots[i++] = &lb;
    AddText(g, std::string("mas_") + t.label, {66, 0}, theme::kFontName, {30, 36}).SetText("+");
    x += 185;
  }
  auto& daily = AddButton(b, *this, "btDaily", F::ShowDailyRewards, {420, 0}, {150, 40}, theme::kPositive, "daily_boton", theme::kFontBody);
  // The notice is a small square over the button's upper right corner, kept in parts separately
  // from the button so it can be switched on its own.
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

void GUIHeaderLogic::BuildWindow(ui::Widget& parent) {
  auto& p = AddModalPanel(parent, "VentanaMensaje");
  messageWindow = &p;
  auto& box = AddBox(p, "pnMensaje", {0, 0}, {760, 380});
  lbMessage = &AddText(box, "lbMensaje", {0, 70}, theme::kFontName, {700, 120});
  lbMessage->wrap = true;
  // One box serves every kind of message, so many extras share a place: btAtras, btTiendaMensaje
  // and btSalirHeader all stand at (-140, -130), the buy and close buttons overlap on the right,
  // and the four reward pictures lie on top of each other. Nothing is hidden individually here;
  // whoever opens the window must choose which parts are active and switch off those left from the
  // message before.
  HeaderMessageParts& m = parts.message;
  m.lbPurchaseTitle = &AddText(box, "lbTituloCompra", {0, 150}, theme::kFontTitle, {700, 40});
  m.lbPurchaseTitle->SetKey("tienda_comprar");
  m.spItem = &AddPicture(box, "spArticulo", {0, 50}, {130, 130});
  m.lbItemQuantity = &AddText(box, "lbCantidadArticulo", {0, -40}, theme::kFontButton, {300, 36});
  auto& buyButton = AddButton(box, *this, "btComprar", F::BuyShopItem, {140, -130}, {240, 64}, theme::kAction);
  m.btComprar = &buyButton;
  m.spPriceCoin = &AddPicture(buyButton, "spMonedaPrecio", {-60, 0}, {34, 34}, "gui_header_coin");
  m.lbPrecio = &AddText(buyButton, "lbPrecio", {20, 0}, theme::kFontButton, {140, 40});
  m.btAtras = &AddButton(box, *this, "btAtras", F::HideMessageWindowPanel, {-140, -130}, {240, 64}, theme::kHeaderBack,
                     "volver");
  m.objBotella = &AddPicture(box, "objBotella", {0, -30}, {90, 90}, "gui_shop_bottle_blue");
  m.objBotellaRoja = &AddPicture(box, "objBotellaRoja", {0, -30}, {90, 90}, "gui_shop_bottle_red");
  m.objLevelUp = &AddPicture(box, "objLevelUp", {0, -30}, {90, 90}, "gui_manage_level_up");
  m.objPower = &AddPicture(box, "objPower", {0, -30}, {90, 90}, "gui_shop_500_energy");
  // Sends the same function as the back and close buttons and no value of its own, so the press
  // handler cannot tell which of the three was used.
  m.btAceptarInvitacion = &AddButton(box, *this, "btAceptarInvitacion", F::HideMessageWindowPanel, {0, -60}, {240, 56},
                                 theme::kPositive, "aceptar");
  // A plain widget groups the coin and the amount, so a single SetActive on premioTorneo covers
  // both.
  auto& prize = box.Add<ui::Widget>("premioTorneo");
  prize.localPosition = {0, -40};
  m.premioTorneo = &prize;
  AddPicture(prize, "spPremio", {-50, 0}, {60, 60}, "gui_header_coin");
  m.prizeLabel = &AddText(prize, "lbPremio", {40, 0}, theme::kFontHeading, {160, 44});
  m.prizeLabel->color = theme::kPower;
  m.btMessageShop = &AddButton(box, *this, "btTiendaMensaje", F::ShowTienda, {-140, -130}, {240, 64}, theme::kAction, "tienda", theme::kFontText,
        static_cast<int>(Target::botellas));
  // This is a plain button and not a GUIHeaderButton: its click asks the engine to quit directly,
  // without passing through PressButton. The lambda keeps this, so the header must still exist
  // when the button is clicked.
  auto& quit = box.Add<ui::Button>("btSalirHeader");
  m.btHeaderExit = &quit;
  quit.localPosition = {-140, -130};
  quit.size = {240, 64};
  quit.color = theme::kDanger;
  quit.onClick = [this](ui::Button&) { engine().RequestQuit(); };
  AddText(quit, "lbSalir", {0, 0}, theme::kFontName, quit.size).SetKey("menu_salir");
  m.btCloseMessage = &AddButton(box, *this, "btCerrarMensaje", F::HideMessageWindowPanel, {150, -130}, {200, 64}, theme::kPositive, "cerrar");
  SetTreeDepth(p, kWindowDepth);
  p.SetActive(false);
}

void GUIHeaderLogic::BuildShopPanel(ui::Widget& parent) {
  auto& p = AddModalPanel(parent, "PanelTienda");
  shopPanel = &p;
  auto& box = AddBox(p, "cajaTienda", {0, -20}, {1180, 620});
  AddText(box, "lbTituloTienda", {0, 270}, theme::kFontWindowTitle, {600, 44}).SetKey("tienda");
  AddButton(box, *this, "btCerrarTienda", F::HideTienda, {520, 270}, {110, 50}, theme::kHeaderBack, "cerrar", theme::kFontBody);
  // The name in each pair does three jobs: it names the tab ("tab_seccionBotellas"), gives its
  // text key ("tienda_seccionBotellas") and is what the section lambda searches for. Renaming one
  // means changing the section call and the text as well.
  const std::pair<Target, const char*> tabs[] = {{Target::ofertaDiaria, "seccionOfertasDiarias"},
                                                 {Target::botellas, "seccionBotellas"},
                                                 {Target::monedas, "seccionMonedas"},
                                                 {Target::energia, "seccionEnergia"},
                                                 {Target::equipaciones, "seccionEquipaciones"}};
  float x = -440;
  for (const auto& [t, name] : tabs) {
    auto& tab = AddButton(box, *this, std::string("tab_") + name, F::ShopSection, {x, 205}, {200, 52},
                      theme::kHeaderItem, std::string("tienda_") + name, theme::kFontBody, static_cast<int>(t));
    // The section pointer stays null until the section is created below. Entry k belongs to
    // tabs[k], which holds only because parts.sections is empty before this loop.
    parts.sections.push_back({static_cast<int>(t), nullptr, &tab});
    x += 220;
  }
  // Creates a section and ties it to its tab by name. The name must match one in tabs exactly;
  // otherwise the entry's section would remain null. All sections lie in the same place and start
  // hidden, so showing the shop panel alone reveals none of them: one has to be activated too.
  auto section = [&](const char* name) -> ui::Widget& {
    auto& s = box.Add<ui::Widget>(name);
    s.localPosition = {0, -40};
    s.SetActive(false);
    for (size_t k = 0; k < std::size(tabs); ++k) {
      if (std::string_view(tabs[k].second) == name) parts.sections[k].section = &s;
    }
    return s;
  };

  auto& dailyOffers = section("seccionOfertasDiarias");
  // The gift carries the same function as the bar's daily button and is kept in dailyGift, apart
  // from the bonuses list.
  parts.dailyGift = AddClaim(dailyOffers, *this, "dailyRewardTienda", F::ShowDailyRewards, {-170, 10}, "gui_shop_daily_gift",
         "tienda_regalo_diario", "daily_regalo_dia", "checkDailyTienda");
  parts.bonuses.push_back(AddClaim(dailyOffers, *this, "dailyRewardVideo", F::ComprarRewardDiario, {170, 10}, "gui_shop_random_reward",
         "tienda_bonus_sorpresa", "tienda_bonus_sorpresa_linea", "check_dailyRewardVideo"));

  auto& bottleSection = section("seccionBotellas");
  auto& energia = section("seccionEnergia");
  int nb = 0, ne = 0;
  // One pass fills two sections, each with its own counter, so the order in ShopItems is kept
  // within a section however the types are mixed. Whatever is not a bottle purchase goes to the
  // energy section. The bottles form a single row, and with a step of 220 from -440 the fifth, at
  // 440, is the last that fits in the box.
  for (const ShopItem& a : ShopItems()) {
    if (a.purchase.tipo == PurchaseType::CompraBotellas) {
      AddShopItem(bottleSection, *this, a, {-440.0f + 220.0f * static_cast<float>(nb++), 30});
    } else {
      // Three columns leave the right side free for the power bonus. The fourth item has ne = 3,
      // so row 1, column 0, at (-440, -135); a third row would fall below the box.
      const int row = ne / 3, col = ne % 3;
      AddShopItem(energia, *this, a, {-440.0f + 220.0f * static_cast<float>(col), 95.0f - 230.0f * static_cast<float>(row)});
      ++ne;
    }
  }
  // Built with its section but held back from parts.bonuses until the coin bonus has been added,
  // because the list's order is random reward, coins, power. Pushing it here would swap the last
  // two.
  const HeaderClaim powerBonus = AddClaim(energia, *this, "btBonusPoder", F::RVEnergy, {330, -20},
                                        "gui_shop_125_energy", "tienda_bonus_poder", "tienda_bonus_linea",
                                        "check_btBonusPoder");

  auto& coinSection = section("seccionMonedas");
  parts.bonuses.push_back(AddClaim(coinSection, *this, "btBonusMonedas", F::RVMonedas, {0, 30}, "gui_shop_15_coins",
                                 "tienda_bonus_monedas", "tienda_bonus_linea", "check_btBonusMonedas"));
  parts.bonuses.push_back(powerBonus);
  AddText(coinSection, "lbMonedasPartidos", {0, -170}, theme::kFontBody, {900, 30}).SetKey("tienda_monedas_partidos");

  auto& kits = section("seccionEquipaciones");
  // Kit 1 is left out because the user owns it from the start. The twelve others fill two rows of
  // six: kit 8 gives k = 6 and opens the second row at (-450, -120). The kit number itself travels
  // as the button's value.
  for (int n = 2; n <= KIT_COUNT; ++n) {
    const int k = n - 2;
    auto& b = AddButton(kits, *this, "equipacionTienda" + std::to_string(n), F::ComprarEquipacion,
                    {-450.0f + 180.0f * static_cast<float>(k % 6), 110.0f - 230.0f * static_cast<float>(k / 6)},
                    {165, 210}, theme::kHeaderItem, {}, theme::kFontText, n);
    // Must precede AddKitParts, which copies the price into the label.
    b.kitPrice = kKitPrice;
    b.tags = {std::string(KIT_TAG)};
    AddPicture(b, "spKit", {0, 30}, {100, 110}, KitSprite(n));
    parts.kits.push_back(AddKitParts(b, -80, 160));
  }
  SetTreeDepth(p, kPanelDepth);
  p.SetActive(false);
}

void GUIHeaderLogic::BuildDailyPanel(ui::Widget& parent) {
  auto& p = AddModalPanel(parent, "PanelDaily");
  panelDaily = &p;
  auto& box = AddBox(p, "cajaDaily", {0, -20}, {1100, 620});
  AddText(box, "lbTituloDaily", {-250, 270}, theme::kFontHeading, {500, 44}).SetKey("daily_titulo");
  parts.lbDay = &AddText(box, "lbDia", {200, 275}, theme::kFontTitle, {220, 40});
  parts.lbDay->color = theme::kPower;
  parts.lbWeekday = &AddText(box, "lbDiaSemana", {200, 240}, theme::kFontBody, {220, 30});
  AddButton(box, *this, "btCerrarDaily", F::HideDailyRewards, {470, 270}, {120, 50}, theme::kHeaderBack, "cerrar", theme::kFontBody);
  // Five days to a row. The position uses day - 1, so the grid starts in its first cell only if
  // FIRST_DAY is 1. Day 7 gives k = 6, column 1 of the second row, at (-270, 60). The fifth column
  // ends at x = 250, just left of the gift and its claim button.
  for (int day = DailyManager::FIRST_DAY; day <= DailyManager::LAST_DAY; ++day) {
    const int k = day - 1;
    auto& cellWidget = AddBox(box, "diaCalendario" + std::to_string(day),
                       {-420.0f + 150.0f * static_cast<float>(k % 5), 165.0f - 105.0f * static_cast<float>(k / 5)},
                       {140, 95}, theme::kHeaderItem);
    // The cells only display; the prize is claimed with btRegalarDaily, so the input AddBox
    // enabled is turned off.
    cellWidget.inputEnabled = false;
    AddText(cellWidget, "lbDiaCelda" + std::to_string(day), {0, 28}, theme::kFontLabel, {130, 26})
        .SetKey("day_n", {std::to_string(day)});
    auto& prize = AddText(cellWidget, "lbPremioCelda" + std::to_string(day), {0, -12}, theme::kFontCell, {136, 50});
    prize.wrap = true;
    auto& tick = AddPicture(cellWidget, "check" + std::to_string(day), {52, 30}, {30, 30}, "Recompensa_tick");
    // The day number is stored with its widgets, so a reader of the list does not have to derive
    // it from the index.
    parts.days.push_back({day, &cellWidget, &prize, &tick});
  }
  parts.spRegalo = &AddPicture(box, "spRegalo", {380, 60}, {150, 150}, "regaloAnimado_01");
  parts.RewardCheck = &AddPicture(box, "RewardCheck", {430, 110}, {50, 50}, "Recompensa_tick");
  parts.lbDailyStatus = &AddText(box, "lbEstadoDaily", {380, -50}, theme::kFontBody, {300, 60});
  parts.lbDailyStatus->wrap = true;
  parts.btRegalarDaily = &AddButton(box, *this, "btRegalarDaily", F::RegalarDaily, {380, -150}, {240, 70}, theme::kAction, "daily_reclamar", theme::kFontButton);
  SetTreeDepth(p, kPanelDepth);
  p.SetActive(false);
}

void GUIHeaderLogic::BuildProfilePanel(ui::Widget& parent) {
  auto& p = AddModalPanel(parent, "PanelProfile");
  panelProfile = &p;
  auto& box = AddBox(p, "cajaProfile", {0, -20}, {900, 600});
  AddText(box, "lbTituloProfile", {0, 260}, theme::kFontHeading, {600, 44}).SetKey("perfil");
  AddButton(box, *this, "btCerrarProfile", F::HideProfile, {370, 260}, {120, 50}, theme::kHeaderBack, "cerrar", theme::kFontBody);
  lbnombreProfile = &AddText(box, "lbnombreProfile", {-120, 190}, theme::kFontValue, {460, 54});
  lbnombreProfile->color = theme::kPower;
  AddButton(box, *this, "btCambiarNombre", F::ShowComprarNombre, {250, 190}, {220, 56}, theme::kAction, "nombre_cambiar",
        22);
  AddText(box, "capNivelEquipo", {-200, 110}, theme::kFontText, {300, 34}).SetKey("perfil_nivel");
  parts.lbTeamLevel = &AddText(box, "lbNivelEquipo", {20, 110}, theme::kFontButtonLarge, {120, 40});
  // Star i is stored at index i - 1 and all five slots of the array get a widget; the stars stand
  // at x = 156 to 340 in steps of 46.
  for (int i = 1; i <= 5; ++i) {
    parts.stars[static_cast<size_t>(i - 1)] = &AddPicture(
        box, "estrella" + std::to_string(i), {110.0f + 46.0f * static_cast<float>(i), 110}, {40, 40},
        "gui_profile_estrella");
  }
  // The name of each row goes into parts.profileRows as a bare pointer. That outlives this local
  // table because the names are string literals; a name built at run time would leave the pointer
  // dangling.
  const std::pair<const char*, const char*> rows[] = {
      {"perfil_ganados", "lbGanados"},     {"perfil_empatados", "lbEmpatados"},
      {"perfil_perdidos", "lbPerdidos"},   {"perfil_goles", "lbGoles"},
      {"perfil_torneos", "lbTorneosGanados"}, {"perfil_comprados", "lbComprados"},
  };
  int i = 0;
  for (const auto& [key, name] : rows) {
    // Even entries go to the left column and odd ones to the right, with a new line every two:
    // lbGoles is entry 3, so it stands at (220, -40).
    const float px = i % 2 == 0 ? -200.0f : 220.0f;
    const float py = 30.0f - 70.0f * static_cast<float>(i / 2);
    auto& row = AddBox(box, std::string("fila_") + name, {px, py}, {400, 58}, theme::kHeaderItem);
    row.inputEnabled = false;
    auto& cap = AddText(row, std::string("cap_") + name, {-40, 0}, theme::kFontBody, {300, 34});
    cap.SetKey(key);
    auto& value = AddText(row, name, {150, 0}, theme::kFontButton, {90, 36});
    value.color = theme::kPower;
    parts.profileRows.push_back({name, &value});
    ++i;
  }
  AddButton(box, *this, "btEquipacionesPerfil", F::ShowEquipaciones, {0, -230}, {260, 60}, theme::kPositive, "equipaciones_titulo", theme::kFontText);
  SetTreeDepth(p, kPanelDepth);
  p.SetActive(false);
}

void GUIHeaderLogic::BuildKitsPanel(ui::Widget& parent) {
  auto& p = AddModalPanel(parent, "PanelEquipaciones");
  panelEquipaciones = &p;
  auto& box = AddBox(p, "cajaEquipaciones", {0, -20}, {1180, 600});
  AddText(box, "lbTituloEquipaciones", {0, 260}, theme::kFontHeading, {600, 44}).SetKey("equipaciones_titulo");
  AddButton(box, *this, "btCerrarEquipaciones", F::HideEquipaciones, {520, 260}, {120, 50}, theme::kHeaderBack, "volver", theme::kFontBody);
  // Unlike the shop, this panel includes kit 1, with price 0. Thirteen kits make a row of seven
  // and one of six; kit 9 has k = 8 and stands at (-330, -120).
  for (int n = 1; n <= KIT_COUNT; ++n) {
    const int k = n - 1;
    auto& b = AddButton(box, *this, "equipacion" + std::to_string(n), F::ComprarEquipacion,
                    {-495.0f + 165.0f * static_cast<float>(k % 7), 120.0f - 240.0f * static_cast<float>(k / 7)},
                    {150, 220}, theme::kHeaderItem, {}, theme::kFontText, n);
    b.kitPrice = n == 1 ? 0 : kKitPrice;
    b.tags = {std::string(KIT_TAG)};
    AddPicture(b, "spKit", {0, 35}, {100, 110}, KitSprite(n));
    // These follow the shop's twelve in the same list, because BuildInto builds the shop first. A
    // kit above 1 therefore has two entries, and the index in the list is not the kit number; use
    // the button's value.
    parts.kits.push_back(AddKitParts(b, -82, 146));
  }
  // The profile's kits button opens this panel, so it needs a depth above the profile's and still
  // below the rename prompt.
  SetTreeDepth(p, kPanelDepth + 10);
  p.SetActive(false);
}

void GUIHeaderLogic::BuildRenamePanel(ui::Widget& parent) {
  auto& p = AddModalPanel(parent, "PanelCambiarNombre");
  renamePanel = &p;
  auto& box = AddBox(p, "cajaNombre", {0, 0}, {720, 340});
  AddText(box, "lbTituloNombre", {0, 120}, theme::kFontTitle, {680, 40}).SetKey("nombre_titulo");
  auto& input = box.Add<ui::TextInput>("inputNombre");
  input.localPosition = {0, 40};
  input.size = {480, 60};
  input.fontSize = 30;
  // The same constant fills the rules line below, so the limit that is enforced and the one the
  // user reads change together.
  input.maxLength = MAX_TEAM_NAME_LENGTH;
  input.placeholderKey = "nombre_pista";
  // Submitting the text runs the rename directly, whereas the accept button goes through the
  // header's press routing with F::CambiarNombreEquipo. A check added only to the routing would
  // miss this path.
  input.onSubmit = [this](ui::TextInput&) { CambiarNombreEquipo(); };
  teamNameInput = &input;
  auto& error = AddText(box, "lbErrorNombre", {0, -25}, theme::kFontLabel, {680, 30});
  parts.lbNameError = &error;
  error.color = theme::kTextError;
  // Hidden until there is an error to show; its text is not set here.
  error.SetActive(false);
  AddText(box, "lbReglasNombre", {0, -55}, theme::kFontCaption, {680, 26})
      .SetKey("nombre_reglas", {std::to_string(MAX_TEAM_NAME_LENGTH)});
  AddButton(box, *this, "btCerrarNombre", F::CerrarCambioNombre, {-140, -120}, {220, 60}, theme::kHeaderBack, "cerrar");
  AddButton(box, *this, "btConfirmarNombre", F::CambiarNombreEquipo, {140, -120}, {220, 60}, theme::kAction, "aceptar");
  SetTreeDepth(p, kRenameDepth);
  p.SetActive(false);
}

void GUIHeaderLogic::BuildConnectionPanel(ui::Widget& parent) {
  // A plain widget and not a modal panel: it has no shade and no blocker, so apart from the strip
  // itself the screen keeps taking presses while the notice is up.
  auto& p = parent.Add<ui::Widget>("PanelConnection");
  panelConnection = &p;
  auto& box = AddBox(p, "cajaConnection", {0, -300}, {600, 70});
  parts.lbConnection = &AddText(box, "lbConnection", {0, 0}, theme::kFontText, {580, 40});
  SetTreeDepth(p, kConnectionDepth);
  p.SetActive(false);
}

}  // namespace cancha
