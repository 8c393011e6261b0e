/*
 * Plays the career without a window, stepping the engine by hand and turning the panel on show
 * into text plus numbered choices. RunTextCareer sets up the engine, Launch brings it to the main
 * menu, and then either Manual loops over turns picked by the active scene or Automatic walks one
 * fixed path into a match. A menu or management turn finds the topmost visible panel, gathers its
 * labels and buttons, and hands closures to Choose, which runs the chosen one. Presses end in
 * Settle, so the next turn reads a screen that has had time to react. Launch must succeed first,
 * because Automatic uses the Manager without testing it.
 */
#include "app/text_career.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_scenes.h"
#include "career/manager.h"
#include "career/pref_keys.h"
#include "management/campo_drag_drop_item.h"
#include "management/datos_carta.h"
#include "management/gestion_button.h"
#include "career/gui_header_logic.h"
#include "management/gui_gestion_logic.h"
#include "match_screens/text_mode.h"
#include "menus/gui_menu_logic.h"
#include "menus/menu_button.h"
#include "platform/core/engine.h"
#include "platform/core/game_context.h"
#include "platform/core/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/widgets.h"

namespace cancha::app {
namespace {

// Fixed step for the whole run. Frame limits below count in it, so 60 * 30 steps are 30 seconds of
// game time, however fast the machine gets through them.
constexpr float kDt = 1.0f / 60.0f;
using GF = GestionButton::MenuButtonFunction;
using MF = MenuButton::MenuButtonFunction;

// ------------------------------------------------------------ reading a screen

bool Visible(const ui::Widget* w) { return w && w->activeInHierarchy() && !w->isDestroyed(); }

/// A panel of a screen and the title the terminal gives it.
struct TextLayer {
  // May be null: Visible treats a null widget as hidden, so a screen can list an optional panel
  // without testing it first.
  ui::Widget* w;
  const char* title;
};

/// The first visible panel of `layers` (listed topmost first), or nullptr.
template <size_t N>
const TextLayer* LayerVisible(const TextLayer (&layers)[N]) {
  for (const TextLayer& c : layers) {
    // The result points into the caller's array, which has to stay alive while the result is used.
    if (Visible(c.w)) return &c;
  }
  return nullptr;
}

// Strips the space character alone; tabs and other white space stay in the text.
std::string Trim(std::string s) {
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

/// Label texts under `w`, in tree order, skipping buttons when `withoutButtons`.
void CollectTexts(const ui::Widget& w, std::vector<std::string>& out, bool withoutButtons) {
  // The walk stops at an inactive node, so testing each node's own flag is enough to skip
  // everything below a hidden one.
  if (!w.activeSelf() || w.isDestroyed()) return;
  // Cuts off the button's whole subtree, so its caption doesn't show up among the plain texts as
  // well as in the numbered options.
  if (withoutButtons && dynamic_cast<const ui::Button*>(&w)) return;
  if (auto* l = dynamic_cast<const ui::Label*>(&w)) {
    std::string t = Trim(l->text());
    // Drops a text equal to the one just before it, not later repeats: "5", "5", "3", "5" comes
    // out as "5", "3", "5".
    if (!t.empty() && (out.empty() || out.back() != t)) out.push_back(std::move(t));
  }
  for (const auto& c : w.children()) CollectTexts(*c, out, withoutButtons);
}

std::string Join(const std::vector<std::string>& parts, const char* sep = " ") {
  std::string t;
  // The separator goes in once something has been written, so two parts "a" and "b" with ", " give
  // "a, b" and an empty list gives an empty string.
  for (const std::string& p : parts) t += (t.empty() ? "" : sep) + p;
  return t;
}

/// What a button says on screen (its labels), or its name when it shows
/// only a picture.
std::string ButtonText(const ui::Widget& b) {
  std::vector<std::string> parts;
  // Starts at the children, so the button's own active flag plays no part in its caption.
  for (const auto& c : b.children()) CollectTexts(*c, parts, false);
  return parts.empty() ? b.name : Join(parts);
}

/// Buttons under `w` that are shown; `pressable` takes the ones a press
/// reaches, `locked` the ones shown but closed.
void ButtonList(ui::Widget& w, std::vector<ui::Button*>& pressable, std::vector<ui::Button*>* locked) {
  if (!w.activeSelf() || w.isDestroyed()) return;
  if (auto* b = dynamic_cast<ui::Button*>(&w)) {
    // Both flags must be on for a press to count; with either one off the button is reported as
    // locked, or dropped when the caller passes no locked list.
    if (b->interactable && b->inputEnabled) {
      pressable.push_back(b);
    } else if (locked) {
      locked->push_back(b);
    }
    // Doesn't descend into a button, so one nested inside another is not listed.
    return;
  }
  for (const auto& c : w.children()) ButtonList(*c, pressable, locked);
}

std::string Label(const ui::Label* l) { return l ? Trim(l->text()) : std::string(); }

/// The market entry a button is, in the buy or the sell list.
const MarketEntry* MarketEntryOf(const GUIGestionLogic& g, const ui::Button& b) {
  // Matches by the button's address, not by player. The returned pointer leads into the market's
  // own lists, so use it before those lists change.
  auto findIn = [&b](const MarketList& l) -> const MarketEntry* {
    for (const MarketEntry& e : l.entries) {
      if (e.button == &b) return &e;
    }
    return nullptr;
  };
  // Searches the buy tiers in order before the sell list; a button found in neither gives nullptr,
  // which callers take as "no price".
  for (const MarketTier& t : g.market.tiers) {
    if (const MarketEntry* e = findIn(t.players)) return e;
  }
  return findIn(g.market.sell);
}

/// `s` padded with spaces to `width` characters (UTF-8 aware).
std::string PadToWidth(const std::string& s, size_t width) {
  size_t n = 0;
  // Counts the bytes that don't have the form 10xxxxxx, which is one per UTF-8 character: "Peña"
  // is 5 bytes but counts as 4, so a width of 6 adds two spaces. Text already at or over the width
  // is returned uncut.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n >= width ? s : s + std::string(width - n, ' ');
}

// The clamp comes before the cast because a negative count would turn into a huge size_t; -1 gives
// no stars and 7 gives five.
std::string Estrellas(int n) { return std::string(static_cast<size_t>(std::clamp(n, 0, 5)), '*'); }

/// One numbered choice: what it says and what it presses.
struct MenuChoice {
  std::string label;
  // Runs inside Choose during the same turn, which is why some closures can hold plain pointers to
  // the screen's logic.
  std::function<void()> action;
};

// ------------------------------------------------------------------ the run

class TextCareer {
 public:
  TextCareer(Engine& e, std::istream& in, std::ostream& out, bool autoPlay)
      : e_(e), in_(in), out_(out), auto_(autoPlay) {}

  bool Launch();
  int Manual();
  int Automatic();

 private:
  // Looked up afresh on each call and may be null, for instance before the start scene has created
  // it.
  Manager* M() const { return Game().FindPart<Manager>(); }
  /// Steps the engine for `seconds`, then on until no scene is loading.
  void Settle(float seconds = 0.5f);
  void PressButton(ui::Button& b);
  /// Presses and holds `b` (down, frames, up) until `done` says so or
  /// `maxSecondsAllowed` have passed.
  void HoldButton(ui::Button& b, const std::function<bool()>& done, float maxSecondsAllowed);
  /// Prints the options and runs the one chosen. False at the end of input
  /// or on "q".
  bool Choose(const std::string& title, std::vector<MenuChoice> choices);
  /// Options for the pressable buttons under `layer`; shown-but-closed ones
  /// are listed as locked.
  void OptionsOf(ui::Widget& layer, std::vector<MenuChoice>& choices, std::ostream& descriptionText,
                  const std::function<std::string(ui::Button&)>& nameOf);
  std::string Totals() const;

  /// The device back key on that screen's widgets.
  MenuChoice Atras(ui::UiSystem& ui);
  bool MenuTurn();
  bool ManagementTurn();
  bool MatchTurn(bool automatic);
  void HeaderTemplate(std::ostream& s) const;
  void PrintCard(const GUIGestionLogic& g, std::ostream& s) const;
  std::string MenuButtonName(MenuButton& b) const;
  std::string ManagementButtonName(ui::Button& b) const;
  /// The price shown on a market entry.
  std::string EntryPrice(const ui::Button& b) const;
  /// The first pressable button of `layer` with that function value.
  ui::Button* ButtonIn(ui::Widget* layer, int functionValue) const;

  Engine& e_;
  std::istream& in_;
  std::ostream& out_;
  bool auto_;
  // Set when a read finds the end of the input. It tells that case apart from "q", since Choose
  // returns false for both, and MatchTurn uses it to let a match play itself.
  bool inputEnd_ = false;
};

// Lets the game catch up after an action: it runs the given time first, so that a load set off by
// the press can begin, and then waits for that load to finish.
void TextCareer::Settle(float seconds) {
  e_.RunSeconds(seconds, kDt);
  Manager* m = M();
  const int before = e_.activeSceneIndex();
  // At most 1800 steps, or 30 seconds of game time, so a load that never ends still returns to the
  // caller. Without a Manager there is nothing to wait on and the loop is skipped.
  for (int f = 0; f < 60 * 30 && m; ++f) {
    // Either sign of loading keeps the wait going: the Manager's flag or its loading panel still
    // being active.
    const bool loading = m->estaCargando || (m->pnLoading && m->pnLoading->activeSelf());
    if (!loading) break;
    e_.Step(kDt);
  }
  // A new scene runs its start sequence (advice windows, the layout walk).
  if (e_.activeSceneIndex() != before) e_.RunSeconds(1.0f, kDt);
}

// Calls the handlers directly in the order of a real tap: press, release, click. No pointer event
// is sent, so neither a covering widget nor the interactable flag is checked here; choosing a
// button that may be pressed is up to the caller.
void TextCareer::PressButton(ui::Button& b) {
  if (b.onPress) b.onPress(b);
  if (b.onRelease) b.onRelease(b);
  if (b.onClick) b.onClick(b);
  Settle();
}

void TextCareer::HoldButton(ui::Button& b, const std::function<bool()>& done, float maxSecondsAllowed) {
  // Steps run while the button is held, and the screen may destroy it meanwhile, so after the loop
  // it is reached through this reference and not through b.
  ui::WidgetRef ref(&b);
  if (b.onPress) b.onPress(b);
  // Measured on the unscaled clock, so a change of the game's time scale doesn't alter how long
  // the hold can last.
  const double deadline = e_.clock().unscaledTime + maxSecondsAllowed;
  while (e_.clock().unscaledTime < deadline && !done()) e_.Step(kDt);
  // Sends the release if the button still exists. No onClick follows, which is what sets a hold
  // apart from PressButton.
  if (auto* bb = ref.as<ui::Button>(); bb && bb->onRelease) bb->onRelease(*bb);
  Settle();
}

// Prints the list once and reads lines until one is usable; a bad answer repeats the short prompt,
// not the whole list. The choices come by value, so their closures stay alive even if the action
// rebuilds the screen they came from.
bool TextCareer::Choose(const std::string& title, std::vector<MenuChoice> choices) {
  std::ostringstream p;
  p << "\n" << title;
  for (size_t i = 0; i < choices.size(); ++i) p << "  " << (i + 1) << ") " << choices[i].label << "\n";
  p << "  q) quit\n> ";
  out_ << p.str() << std::flush;
  for (;;) {
    std::string line;
    if (!std::getline(in_, line)) {
      out_ << "\n(no more input)\n";
      inputEnd_ = true;
      return false;
    }
    line = Trim(line);
    if (line == "q" || line == "Q") return false;
    size_t k = 0;
    try {
      // Reads a leading number, so "3abc" picks 3. Text without one throws and becomes 0, and "-1"
      // wraps to a huge value; the range test below refuses both, as the numbering starts at 1.
      k = static_cast<size_t>(std::stoul(line));
    } catch (...) {
      k = 0;
    }
    if (k >= 1 && k <= choices.size()) {
      out_ << "chosen: " << choices[k - 1].label << "\n";
      // The action finishes before Choose returns, so the caller's next turn looks at the state it
      // left behind.
      choices[k - 1].action();
      return true;
    }
    out_ << "(choose 1 to " << choices.size() << ", or q)\n> " << std::flush;
  }
}

void TextCareer::OptionsOf(ui::Widget& layer, std::vector<MenuChoice>& choices, std::ostream& descriptionText,
                            const std::function<std::string(ui::Button&)>& nameOf) {
  std::vector<std::string> texts;
  // Button captions are left out here, since they appear below as options or locked lines.
  CollectTexts(layer, texts, true);
  if (!texts.empty()) descriptionText << Join(texts, " | ") << "\n";
  std::vector<ui::Button*> pressable, locked;
  ButtonList(layer, pressable, &locked);
  // Locked buttons go into the description and get no number, so the numbers on offer match the
  // entries of choices.
  for (ui::Button* b : locked) {
    const std::string t = nameOf(*b);
    if (!t.empty()) descriptionText << "  - " << t << " (locked)\n";
  }
  for (ui::Button* b : pressable) {
    std::string t = nameOf(*b);
    // An empty name is the way for nameOf to hide a button; ManagementButtonName does so for
    // FillCard and for entries without a player.
    if (t.empty()) continue;
    // The closure keeps a weak reference because it runs later, after the player has answered; if
    // the button is gone by then, nothing is pressed.
    ui::WidgetRef ref(b);
    choices.push_back({std::move(t), [this, ref] {
                          if (auto* bb = ref.as<ui::Button>()) PressButton(*bb);
                        }});
  }
}

// Reads the Manager's current totals at the moment of the call and gives an empty string without a
// Manager, so callers can print it unconditionally.
std::string TextCareer::Totals() const {
  Manager* m = M();
  if (!m) return {};
  const ObjetoPlayerPref& o = m->objetoplayer();
  return "Coins " + std::to_string(o.monedas) + "  Power " + std::to_string(o.poder) + "  Blue bottles " +
         std::to_string(o.botellasazules) + "  Red bottles " + std::to_string(o.botellasrojas);
}

// Returns the first match in tree order among the pressable buttons; a locked one is treated as
// absent. The value is a plain int taken from either GF or MF, so pass the enum that the buttons
// of that layer use. A null layer gives nullptr.
ui::Button* TextCareer::ButtonIn(ui::Widget* layer, int functionValue) const {
  if (!layer) return nullptr;
  std::vector<ui::Button*> pressable;
  ButtonList(*layer, pressable, nullptr);
  for (ui::Button* b : pressable) {
    if (b->functionValue == functionValue) return b;
  }
  return nullptr;
}

bool TextCareer::Launch() {
  e_.LoadScene(Manager::SCENE_ESCENA_INICIAL);
  e_.Step(kDt);
  // Waits up to 1200 steps, 20 seconds of game time, until the main menu is active, its logic
  // exists and the Manager has stopped loading. All three are needed, as the scene index can
  // change before the rest is ready.
  for (int f = 0; f < 60 * 20; ++f) {
    if (e_.activeSceneIndex() == Manager::SCENE_MAIN_MENU && Game().FindPart<GUIMenuLogic>() && M() && !M()->estaCargando) {
      break;
    }
    e_.Step(kDt);
  }
  if (e_.activeSceneIndex() != Manager::SCENE_MAIN_MENU || !M()) return false;
  Settle(1.0f);
  // Every screen of a match reads the power table; it is loaded here once,
  // as the team screen would, so a first match straight from the menu has it.
  M()->habilidades();
  return true;
}

// The choice holds the UiSystem by reference, so it has to be used in the turn that built it. Key
// down and key up go together, or the key would stay held.
MenuChoice TextCareer::Atras(ui::UiSystem& ui) {
  return {"Back (the back key)", [this, &ui] {
            ui.KeyDown(Key::Back);
            ui.KeyUp(Key::Back);
            Settle();
          }};
}

// ------------------------------------------------------------- main menu

std::string TextCareer::MenuButtonName(MenuButton& b) const {
  // The sound button's caption is replaced by one that states the current setting, read anew each
  // time the menu is printed.
  std::string t = ButtonText(b);
  switch (b.function()) {
    case MF::TouchSound: return "Sound " + std::string(pref::SoundOn() ? "(on)" : "(off)");
    default: return t;
  }
}

// One turn of the main menu: print the top panel, take one answer, run it. When no panel is
// visible it lets the game run on and returns true, so Manual simply tries again.
bool TextCareer::MenuTurn() {
  GUIMenuLogic* g = Game().FindPart<GUIMenuLogic>();
  if (!g) {
    Settle();
    return true;
  }
  // The header's message window and the reward cards sit over the menu's panels.
  auto* h = e_.context().FindPart<GUIHeaderLogic>();
  const TextLayer layers[] = {{g->rewardPanel(), "Reward card"},
                        {h ? h->messageWindow : nullptr, "Message"},
                        {g->pnMessage, "Message"},      {g->pnWindow, "Match window"},
                        {g->pnCredits, "Credits"},     {g->pnMap, "Tournament map"},
                        {g->tournamentsPanel, "Tournaments"}, {g->pnStart, "Main menu"}};
  // Panels can be visible together, and presses bypass hit testing, so offering the topmost one
  // alone keeps the player from pressing what lies beneath it.
  const TextLayer* layer = LayerVisible(layers);
  if (!layer) {
    Settle();
    return true;
  }
  std::ostringstream d;
  d << "=== " << layer->title << " ===  " << Totals() << "\n";
  std::vector<MenuChoice> choices;
  std::ostringstream texts;
  OptionsOf(*layer->w, choices, texts, [this](ui::Button& b) {
    auto* mb = dynamic_cast<MenuButton*>(&b);
    return mb ? MenuButtonName(*mb) : ButtonText(b);
  });
  // The options gathered above still apply to this window; only its loose label texts are dropped,
  // in favour of the named figures.
  if (layer->w == g->pnWindow) {
    // The window's figures sit under pictures: say what each one is.
    const MatchWindow& v = g->matchWindow;
    d << Label(v.title) << ": " << Label(v.teamName) << "\nRewards for the win: " << Label(v.prizes.powerLabel)
      << " power, " << Label(v.prizes.coinsLabel) << " coins";
    if (Visible(v.prizes.face)) d << ", a new player";
    if (Visible(v.prizes.extra)) d << ", " << Label(v.prizes.extraLabel) << " blue bottles";
    if (Visible(v.prizes.powerTick)) d << " (already won)";
    d << "\n";
  } else {
    d << texts.str();
  }
  return Choose(d.str(), std::move(choices));
}

// ---------------------------------------------------------- team management

void TextCareer::HeaderTemplate(std::ostream& s) const {
  Manager* m = M();
  if (!m) return;
  // Points at the Manager's own players without copying them, so the list is good for this call
  // alone.
  std::vector<const Jugador*> v;
  for (const Jugador& j : m->jugadores) {
    if (j.idEquipo == ID_EQUIPO_JUGADOR) v.push_back(&j);
  }
  // Sorted by field number, which puts the starters in slots 1 to 11 ahead of the substitutes.
  std::sort(v.begin(), v.end(), [](const Jugador* a, const Jugador* b) { return a->numerocampo < b->numerocampo; });
  s << "Squad (" << v.size() << " players; slots 1-11 start):\n";
  for (const Jugador* j : v) {
    char figures[96];
    std::snprintf(figures, sizeof figures, "rating %3d  level %d/%d  energy %d/%d  ", j->valorglobal, j->valornivelactual,
                  j->valornivelmaximo, j->valorenergiaactual, j->valorenergiamaxima);
    // The extra space lines up one-digit and two-digit numbers. A name longer than 19 characters
    // isn't cut and pushes its row to the right.
    s << "  " << (j->numerocampo < 10 ? " " : "") << j->numerocampo << " " << PadToWidth(j->nombre, 19)
      << PadToWidth(j->posicion, 4) << figures << Estrellas(j->valorEstrellas) << "\n";
  }
}

void TextCareer::PrintCard(const GUIGestionLogic& g, std::ostream& s) const {
  // Prints nothing until a player has been chosen and the card's widgets are there.
  if (!g.j || !g.datos || !g.datos->LabelNombre) return;
  const DatosCarta& d = *g.datos;
  auto t = [](const ui::Label* l) { return l ? Trim(l->text()) : std::string(); };
  s << "Card: " << t(d.LabelNombre) << ", " << t(d.LabelPosicion) << ", rating " << t(d.LabelValor) << ", "
    << t(d.LabelNivel) << ", experience " << t(d.LabelExperienciaActual) << "\n      speed " << t(d.LabelVelocidad)
    << ", defence " << t(d.LabelDefensa) << ", pass " << t(d.LabelPase) << ", dribble " << t(d.LabelRegate)
    << ", shot " << t(d.LabelDisparo) << ", energy " << g.j->valorenergiaactual << "/" << g.j->valorenergiamaxima;
  // A player may have no power, one or two; a label counts when it is switched on and has text.
  for (const ui::Label* l : {g.lbHabilidad1, g.lbHabilidad2}) {
    if (l && l->activeSelf() && !l->text().empty()) s << ", power " << l->text();
  }
  s << "\n";
}

std::string TextCareer::EntryPrice(const ui::Button& b) const {
  // Gives an empty string when there is no management screen or the button is not a market entry.
  const auto* g = e_.context().FindPart<GUIGestionLogic>();
  const MarketEntry* e = g ? MarketEntryOf(*g, b) : nullptr;
  return e ? Label(e->price) : std::string();
}

// Names a management button by what pressing it does, adding prices or state that the screen shows
// with pictures. An empty result keeps the button out of the list.
std::string TextCareer::ManagementButtonName(ui::Button& b) const {
  auto* gb = dynamic_cast<GestionButton*>(&b);
  if (!gb) return ButtonText(b);
  Manager* m = M();
  switch (gb->function()) {
    // ManagementTurn finds the level-up option by comparing labels with this text, so it must stay
    // different from the other buttons' names.
    case GF::UpLevel: return "Level up the chosen player (hold: spends power)";
    case GF::UpAtributo:
      return ButtonText(b) + " " + ui::LookupText(GestionButton::AttributeName(gb->Atributo));
    case GF::ShowPlayerDetails: {
      // An id of 0 means the entry holds no player, so it gets no option.
      if (!m || gb->IdJugador == 0) return {};
      const Jugador& j = m->RecuperarJugadorPorId(gb->IdJugador);
      return j.nombre + " (" + j.posicion + ", rating " + std::to_string(j.valorglobal) + ", " +
             Estrellas(j.valorEstrellas) + ") " + EntryPrice(b) + " coins";
    }
    case GF::ComprarEquipacion: {
      std::string t = "Kit " + std::to_string(gb->numEquipacion);
      // A price of 0 counts as owned even if no purchase was stored, so a free kit is offered for
      // wearing and not for buying.
      if (pref::KitOwned(gb->numEquipacion) || gb->precioequipacion == 0) {
        t += pref::WornKit() == gb->numEquipacion ? " (worn)" : " (bought: wear it)";
      } else {
        t += " (buy for " + std::to_string(gb->precioequipacion) + " coins)";
      }
      return t;
    }
    case GF::FillCard: return {};
    case GF::BuyRedBottle: return ui::LookupText("comprar_botella_roja") + " (" + Label(gb->lbPrecioBottle) + " power)";
    case GF::FillBlueBottle: return "Blue bottle for the chosen player (" + ButtonText(b) + ")";
    case GF::positions: return "Formation: " + ButtonText(b) + " (next)";
    case GF::FiltrarStar:
      return std::string(gb->estrellaActiva ? "Show" : "Hide") + " the " + Estrellas(gb->TotalEstrellas) + " players";
    case GF::UnlockFichaje:
      return "Unlock the next tier now (" + std::to_string(gb->poderAumentado) + " power)";
    case GF::ShowBuy: return "Buy list";
    case GF::ShowSell: return "Sell list";
    default: return ButtonText(b);
  }
}

bool TextCareer::ManagementTurn() {
  auto* g = e_.context().FindPart<GUIGestionLogic>();
  auto* h = e_.context().FindPart<GUIHeaderLogic>();
  // The UiSystem is required as well, since the back choice for the player card dereferences it.
  if (!g || !g->ui()) {
    Settle();
    return true;
  }
  // The order decides what is offered: with a player card open over the market both panels can be
  // visible, and the card wins because it comes first.
  const TextLayer layers[] = {{g->rewardPanel, "Reward card"},
                        {h ? h->messageWindow : nullptr, "Message"},
                        {g->PanelSubirNivel, "New level: spend the points"},
                        {g->panelMercadoCard, "Player card"},
                        {g->PanelMercado, "Market"},
                        {g->PanelEquipaciones, "Kits"},
                        {g->panelVersus, "Next match"},
                        {g->PanelGestionEquipo, "Team management"}};
  const TextLayer* layer = LayerVisible(layers);
  if (!layer) {
    Settle();
    return true;
  }
  std::ostringstream d;
  d << "=== " << layer->title << " ===  " << Totals() << "\n";
  std::vector<MenuChoice> choices;
  if (layer->w == g->PanelGestionEquipo) {
    HeaderTemplate(d);
    PrintCard(*g, d);
    // Asks for a second line, the slot number, inside the action. Text that isn't a number becomes
    // 0 and ends in the "no player" message, as does a slot that isn't active.
    choices.push_back({"Choose a player (his card)", [this, g] {
                          out_ << "Slot (1-16)? " << std::flush;
                          std::string line;
                          if (!std::getline(in_, line)) {
                            // Choose still returns true here because an action ran; the next
                            // prompt then fails to read and ends the loop.
                            inputEnd_ = true;
                            return;
                          }
                          int n = 0;
                          try {
                            n = std::stoi(Trim(line));
                          } catch (...) {
                            n = 0;
                          }
                          for (CampoDragDropItem* s : g->slots) {
                            if (s->NumeroCampo() == n && s->activeInHierarchy()) {
                              g->PressSlot(*s);
                              Settle(0.2f);
                              return;
                            }
                          }
                          out_ << "(no player in slot " << n << ")\n";
                        }});
    // The card's own pieces belong to the card line above; the rest of the
    // screen's buttons follow.
    std::vector<MenuChoice> buttons;
    // Takes the loose texts and the locked lines and is thrown away, because HeaderTemplate and
    // PrintCard have already described this panel.
    std::ostringstream nothing;
    OptionsOf(*layer->w, buttons, nothing, [this](ui::Button& b) { return ManagementButtonName(b); });
    // The level-up button is held, not clicked.
    for (MenuChoice& o : buttons) choices.push_back(std::move(o));
    // Found only when the button is pressable; otherwise the list has no level-up option to
    // change.
    if (ui::Button* levelUp = ButtonIn(layer->w, static_cast<int>(GF::UpLevel))) {
      for (MenuChoice& o : choices) {
        if (o.label != ManagementButtonName(*levelUp)) continue;
        ui::WidgetRef ref(levelUp);
        // Replaces the ordinary press that OptionsOf attached, so choosing this entry holds the
        // button instead.
        o.action = [this, ref, g, h] {
          auto* b = ref.as<ui::Button>();
          if (!b || !g->j) {
            out_ << "(choose a player first)\n";
            return;
          }
          // Kept from before the hold to report the cost: 120 before and 90 after prints "Spent 30
          // power."
          const int power = M()->objetoplayer().poder;
          // Holds until the points panel opens or a message window appears, and for 60 seconds at
          // most.
          HoldButton(
              *b, [g, h] { return Visible(g->PanelSubirNivel) || (h && h->windowOpen()); }, 60.0f);
          out_ << "Spent " << (power - M()->objetoplayer().poder) << " power.\n";
        };
      }
    }
  } else {
    std::ostringstream texts;
    // Here the options go straight into choices. The collected texts are printed just for panels
    // without a layout of their own; the two cards below name each figure instead.
    OptionsOf(*layer->w, choices, texts, [this](ui::Button& b) { return ManagementButtonName(b); });
    if (layer->w == g->panelMercadoCard) {
      const MarketCard& c = g->market.card;
      d << Label(c.name) << ", " << Label(c.position) << ", rating " << Label(c.global) << "\n  speed "
        << Label(c.speed) << ", defence " << Label(c.defence) << ", pass " << Label(c.pass) << ", dribble "
        << Label(c.dribble) << ", shot " << Label(c.shot);
      for (const MarketCardPower& p : c.power) {
        if (p.text && p.text->activeSelf() && !p.text->text().empty()) d << ", power " << p.text->text();
      }
      d << "\n  price " << Label(c.price) << " coins\n";
      // The card closes with a tap beside it or the back key.
      choices.push_back(Atras(*g->ui()));
    } else if (layer->w == g->PanelSubirNivel) {
      const DatosCarta& c = *g->datos;
      d << Label(c.LabelNombreAtributo) << ", rating " << Label(c.LabelValorAtributo) << ", "
        << Label(g->lbLevelAtributo) << ", points to spend " << Label(g->lbPuntosNivel) << "\n  speed "
        << Label(c.LabelVelocidadAtributo) << ", defence " << Label(c.LabelDefensaAtributo) << ", pass "
        << Label(c.LabelPaseAtributo) << ", dribble " << Label(c.LabelRegateAtributo) << ", shot "
        << Label(c.LabelDisparoAtributo) << "\n";
    } else {
      d << texts.str();
    }
  }
  return Choose(d.str(), std::move(choices));
}

// ------------------------------------------------------------------- match

bool TextCareer::MatchTurn(bool automatic) {
  TextMatch match(e_, in_, out_);
  match.autoPlay = automatic || inputEnd_;
  match.dt = kDt;
  const TextMatchResult r = match.Play(Manager::SCENE_PARTIDO);
  Settle();
  return !r.quit;
}

int TextCareer::Manual() {
  out_ << "Cancha in the terminal: your career. Choices are numbered; q quits.\n";
  while (!e_.quitRequested()) {
    bool goOn = true;
    // Picks the turn from the scene active now, so a choice that changes scene needs no extra
    // signal. Other scenes are given time to move on by themselves.
    switch (e_.activeSceneIndex()) {
      case Manager::SCENE_MAIN_MENU: goOn = MenuTurn(); break;
      case Manager::SCENE_GESTION_EQUIPO: goOn = ManagementTurn(); break;
      case Manager::SCENE_PARTIDO: goOn = MatchTurn(false); break;
      default: Settle(); break;
    }
    if (!goOn) break;
  }
  out_ << "Goodbye. " << Totals() << "\n";
  return 0;
}

int TextCareer::Automatic() {
  Manager* m = M();
  // A copy, not a reference, because the Manager's object changes during the match and the credits
  // are worked out as the difference.
  const ObjetoPlayerPref before = m->objetoplayer();
  out_ << "Cancha in the terminal: playing your next career match by itself.\n" << Totals() << "\n";
  GUIMenuLogic* g = Game().FindPart<GUIMenuLogic>();
  // The main menu's Tournaments button: the first match at once on a new
  // career, else the list, the latest open tournament and its marked opponent.
  if (ui::Button* b = ButtonIn(g->pnStart, static_cast<int>(MF::ShowTorneos))) PressButton(*b);
  // The scene is tested before the menu's panels here and below, since g belongs to the menu and a
  // press may already have left it.
  if (e_.activeSceneIndex() == Manager::SCENE_MAIN_MENU && Visible(g->tournamentsPanel)) {
    std::vector<ui::Button*> tournamentButtons;
    ButtonList(*g->tournamentsPanel, tournamentButtons, nullptr);
    ui::Button* last = nullptr;
    for (ui::Button* b : tournamentButtons) {
      // Keeps the last match in tree order; closed tournaments never get this far, because
      // ButtonList was given no locked list.
      if (b->functionValue == static_cast<int>(MF::ShowMapa)) last = b;
    }
    if (last) PressButton(*last);
  }
  if (e_.activeSceneIndex() == Manager::SCENE_MAIN_MENU && Visible(g->pnMap)) {
    // The map position to play next, computed from the matches of the current tournament;
    // MapButtonOf may have no button for it, hence the test.
    const int frontier = GUIMenuLogic::ComputeFrontier(m->partidosDelActualTorneo);
    if (MenuButton* b = g->MapButtonOf(frontier)) PressButton(*b);
  }
  if (e_.activeSceneIndex() == Manager::SCENE_MAIN_MENU && Visible(g->pnWindow) && g->btPlayPanelVentana) {
    out_ << "Next opponent: " << m->equipoActual.nombre << "\n";
    PressButton(*g->btPlayPanelVentana);
  }
  // Team management: close the advice, open the preview, play.
  for (int step = 0; step < 8 && e_.activeSceneIndex() == Manager::SCENE_GESTION_EQUIPO; ++step) {
    // Looked up again in each of the at most eight steps. A step does one thing and then starts
    // over, so it always acts on the screen as it is after the last press.
    auto* gg = e_.context().FindPart<GUIGestionLogic>();
    auto* h = e_.context().FindPart<GUIHeaderLogic>();
    if (!gg) {
      Settle();
      continue;
    }
    // A message window lies over the other panels, so it is dealt with before them.
    if (h && h->windowOpen()) {
      if (auto* b = dynamic_cast<ui::Button*>(h->parts.message.btCloseMessage)) PressButton(*b);
      continue;
    }
    // Tested before the team panel, which may still be active beneath the preview; the other order
    // could press ShowVersus again instead of starting the match.
    if (ui::Button* b = ButtonIn(gg->panelVersus, static_cast<int>(GF::GoToMatch))) {
      PressButton(*b);
      continue;
    }
    if (ui::Button* b = ButtonIn(gg->PanelGestionEquipo, static_cast<int>(GF::ShowVersus))) {
      PressButton(*b);
      continue;
    }
    Settle();
  }
  if (e_.activeSceneIndex() != Manager::SCENE_PARTIDO) {
    out_ << "cancha: the next match did not start\n";
    return 1;
  }
  out_ << "Match: " << m->nombreequipo << " against " << m->equipoActual.nombre << "\n";
  TextMatch match(e_, in_, out_);
  match.autoPlay = true;
  match.dt = kDt;
  const TextMatchResult r = match.Play(Manager::SCENE_PARTIDO);
  Settle();
  const ObjetoPlayerPref& after = m->objetoplayer();
  std::vector<std::string> credits;
  // Leaves out totals that didn't change. The plus sign is added by hand, while to_string supplies
  // the minus: 340 to 390 coins gives "+50 coins", 5 to 4 bottles gives "-1 blue bottles".
  auto credit = [&](int d, const char* what) {
    if (d != 0) credits.push_back((d > 0 ? "+" : "") + std::to_string(d) + " " + what);
  };
  credit(after.monedas - before.monedas, "coins");
  credit(after.poder - before.poder, "power");
  credit(after.botellasazules - before.botellasazules, "blue bottles");
  credit(after.botellasrojas - before.botellasrojas, "red bottles");
  for (const std::string& t : r.rewardCards) {
    // Skips cards whose text begins with a digit. Text with no digit at all yields npos, which
    // also differs from 0, so it is kept.
    if (t.find_first_of("0123456789") != 0) credits.push_back(t);
  }
  out_ << "Credited: " << (credits.empty() ? std::string("nothing") : Join(credits, ", ")) << "\n" << Totals() << "\n";
  // Success needs both a finished match and the return to the main menu; either one missing gives
  // exit code 1.
  const bool ok = r.finished && e_.activeSceneIndex() == Manager::SCENE_MAIN_MENU;
  if (ok && !m->careerCompleted) out_ << "Next opponent: " << m->equipoActual.nombre << "\n";
  return ok ? 0 : 1;
}

}  // namespace

int RunTextCareer(std::istream& in, std::ostream& out, const TextCareerOptions& o) {
  // The control mode is the player's choice; an automatic run switches it
  // in the match as the window's button does, and puts it back afterwards.
  PlayerPrefs prefs;
  // Whether the key existed is stored apart from its value, because a missing key and a stored 0
  // both read as 0 and are restored differently.
  const bool hadAuto = prefs.HasKey(pref::kAutomatic);
  const int autoBefore = prefs.GetInt(pref::kAutomatic, 0);
  // Starts as failure, so a launch that fails needs no further assignment.
  int rc = 1;
  {
    // The engine lives in this inner block so that it is gone before the preference is put back,
    // and before prefs, whose address its context holds.
    Engine engine;
    StartRunContext(engine, o.seed, false);
    // Must come before Launch, so that the scenes work on this store when they start.
    engine.context().Use(&prefs);
    RegisterGameScenes(engine);
    TextCareer career(engine, in, out, o.autoPlay);
    if (!career.Launch()) {
      out << "cancha: the game did not start (see the log)\n";
    } else {
      rc = o.autoPlay ? career.Automatic() : career.Manual();
    }
  }
  // A manual run skips this and keeps whatever control mode the player set.
  if (o.autoPlay) {
    if (hadAuto) {
      prefs.SetInt(pref::kAutomatic, autoBefore);
    } else {
      prefs.DeleteKey(pref::kAutomatic);
    }
  }
  return rc;
}

}  // namespace cancha::app
