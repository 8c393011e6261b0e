/*
 * Builds the team-management screen as one tree of widgets and leaves raw pointers to its parts in
 * GUIGestionLogic, DatosCarta, the slots and the market records, so that the logic can fill and
 * show widgets it did not create. The Add helpers make one part each, the Build functions put
 * these together into a card or a window, and BuildTeamManagementScreen calls them in turn. Order
 * matters: the player card must exist before the level-up panel, which fills more fields of the
 * same DatosCarta. The logic's own BuildInto and the animation's Setup come last, when the
 * pointers they may need are in place.
 */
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
#include "management/shape_sprite.h"
#include "career/canvas_reward.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/widgets.h"

namespace cancha {
namespace {

// The star filters' labels: one star glyph per star.
std::string StarGlyphs(int n) {
  // With UTF-8 text each glyph takes three bytes, so the length of the result is not the star
  // count: n = 3 gives three glyphs in nine bytes. Zero or a negative n gives an empty string.
  std::string s;
  for (int i = 0; i < n; ++i) s += "\u2605";
  return s;
}

using F = GestionButton::MenuButtonFunction;
namespace theme = ui::theme;

/// Keeps the reward card's view alive on the logic's object.
class RewardCardComponent : public Component {
 public:
  // Held by value, so its address stays the same for as long as the component lives; the logic's
  // reward queue is given that address.
  CanvasReward view;
};

// The portrait, the marker frame and the shade strip take their width from this, and the energy
// bar is 8 narrower. The face picture and the label offsets in AddSlot are plain numbers and have
// to be adjusted by hand if this changes.
constexpr float kSlotSide = 84.0f;  // a slot's side

// The label comes back without text: the caller gives it a translated text with SetKey or a
// literal one with SetText. Note that the font size comes before the box size, so a caller that
// wants its own box must also name the font.
ui::Label& AddText(ui::Widget& parent, std::string name, Vec2 pos, int fontSize = theme::kFontBody,
                 Vec2 size = theme::kLineSize) {
  return ui::AddLabel(parent, std::move(name), pos, size, fontSize);
}

// Callers that leave the sprite name out keep the returned picture in a pointer, through which the
// image can be chosen once a player or kit is known.
ui::Sprite& AddPicture(ui::Widget& parent, std::string name, Vec2 pos, Vec2 size, std::string sprite = {}) {
  return ui::AddSprite(parent, std::move(name), pos, size, "Gestion", std::move(sprite));
}

// Sets place and size by hand because the shape is added straight to the parent, not through
// ui::AddSprite. The result is typed as a plain sprite, so callers can store it in the same kind
// of field as a picture.
ui::Sprite& AddShape(ui::Widget& parent, std::string name, Vec2 pos, Vec2 size, ShapeSprite::Shape shapeKind,
                  std::string sprite = {}) {
  auto& s = parent.Add<ShapeSprite>(std::move(name), shapeKind);
  s.localPosition = pos;
  s.size = size;
  s.SetSprite("Gestion", std::move(sprite));
  return s;
}

// A bar is two siblings of equal place and size, a back panel and the coloured fill. Only the fill
// is returned, so moving or hiding it through that reference leaves the back where it is.
ui::Sprite& AddBar(ui::Widget& parent, std::string name, Vec2 pos, Vec2 size, Color c) {
  // Reads the name before it is moved into the fill below; swapping the two would build this name
  // from a moved-from string. "spEnergia" gives a back called "spEnergiaFondo".
  auto& back = parent.Add<ui::Panel>(name + "Fondo");
  back.localPosition = pos;
  back.size = size;
  back.color = theme::kBarBack;
  auto& s = parent.Add<ShapeSprite>(std::move(name), ShapeSprite::Shape::Bar);
  s.localPosition = pos;
  s.size = size;
  s.color = c;
  // Only the direction is chosen here. How full the bar is stays at the sprite's default until it
  // is set through the returned reference.
  s.fillMethod = FillMethod::Horizontal;
  return s;
}

// The label is the first child added here, and callers reach it with Child(0) and cast it to
// ui::Label. Anything added to the button before the label would break those casts, so extra parts
// such as a price or a badge are added after this returns.
GestionButton& AddButton(ui::Widget& parent, GUIGestionLogic& logic, std::string name, F f, Vec2 pos,
                     std::string key, Vec2 size = theme::kButtonSize, Color c = theme::kButton) {
  auto& b = parent.Add<GestionButton>(std::move(name), f, &logic);
  b.localPosition = pos;
  b.size = size;
  b.color = c;
  auto& l = AddText(b, "lb", {0, 0}, theme::kFontBody, size);
  // With no key the label is left blank for the caller, as the star filters, the "+" buttons and
  // the bottle counter need.
  if (!key.empty()) l.SetKey(std::move(key));
  return b;
}

/// A window: what blocks the screen under it and the box its parts go in.
struct Window {
  // The members are references to widgets in the tree, so the struct can be returned by value and
  // dropped after building. The logic keeps the address of root, since showing or hiding that one
  // widget acts on the blocker and the box together.
  ui::Widget& root;
  ui::ModalBlocker& blocker;
  ui::Panel& box;
};

/// A full-screen panel that blocks what is under it, hidden at first.
Window AddWindow(ui::Widget& root, std::string name, Vec2 size, Color c = theme::kPanel) {
  // The blocker goes in before the box, so the box and its buttons come later in the tree than the
  // thing that stops presses.
  auto& v = root.Add<ui::Widget>(std::move(name));
  auto& blocker = v.Add<ui::ModalBlocker>("bloqueo");
  blocker.depth = 0;  // among the screen's panels by tree order, below the header's window
  auto& box = v.Add<ui::Panel>("caja");
  // The size is the box's alone. The box starts at the window's origin, and a caller that wants it
  // elsewhere moves it afterwards.
  box.size = size;
  box.color = c;
  // Switching off the root covers parts added to the box later too, so the Build functions need
  // not hide their contents one by one.
  v.SetActive(false);
  return {v, blocker, box};
}

// Makes one slot for squad number fieldNumber. Both possible homes, the bench grid and the pitch,
// are handed over whichever of them is the parent, because a slot can be dragged from one to the
// other.
CampoDragDropItem& AddSlot(ui::Widget& parent, GUIGestionLogic& logic, int fieldNumber, ui::Grid& benchRow,
                         ui::Widget& pitch) {
  auto& s = parent.Add<CampoDragDropItem>(fieldNumber, &logic);
  s.size = {kSlotSide, kSlotSide};
  s.gridJugadores = &benchRow;
  s.campoTransform = &pitch;
  auto& portraitGroup = s.Add<ui::Widget>("grupo");  // child 0: the portrait group
  // The portrait parts go in the group and not straight on the slot, so they can be hidden
  // together while the outline stays visible.
  s.spPortrait = &AddShape(portraitGroup, "spPortrait", {0, 0}, {kSlotSide, kSlotSide}, ShapeSprite::Shape::Frame,
                        "gui_manage_mini_portrait_base");
  s.FotoCara = &AddPicture(portraitGroup, "FotoCara", {0, 8}, {60, 60});
  s.spNegro = &AddShape(portraitGroup, "spNegro", {0, -30}, {kSlotSide, 22}, ShapeSprite::Shape::Strip,
                     "gui_manage_mini_portrait_black");
  s.spNegro->color = theme::kShade;
  s.lbGlobal = &AddText(portraitGroup, "lbGlobal", {-22, -30}, theme::kFontCaption, {40, 20});
  s.lbEnergy = &AddText(portraitGroup, "lbEnergy", {22, -30}, theme::kFontTiny, {40, 20});
  s.lbEnergy->SetKey("energia_corta");
  // With a side of 84 the bar is 76 wide and sits at y -42, half the side, so it lies across the
  // slot's lower edge.
  s.spEnergia = &AddBar(portraitGroup, "spEnergia", {0, -42}, {kSlotSide - 8, 6}, theme::kEnergy);
  // The tag goes on the fill and not on its back panel, so a search by tag finds the sprite whose
  // fill changes.
  s.spEnergia->tags.emplace_back(CampoDragDropItem::ENERGY_BAR_TAG);
  // An outline without filling lets the portrait show through. It hangs from the slot, outside the
  // group.
  auto& frameWidget = s.Add<ui::Panel>("marco");
  frameWidget.size = {kSlotSide, kSlotSide};
  frameWidget.filled = false;
  frameWidget.outlined = true;
  frameWidget.outlineColor = theme::kOutline;
  // The name is taken from the slot class's own constant, so a lookup made with that constant
  // keeps matching if the name changes.
  auto& newBadge = AddText(s, std::string(CampoDragDropItem::kNewLabel), {26, 34}, theme::kFontSmall, {50, 20});
  newBadge.SetKey("nuevo");
  newBadge.color = theme::kNewBadge;
  newBadge.SetActive(false);
  s.lbNew = &newBadge;
  // This button has no area and takes no presses; it carries the FillCard function and the
  // pointers to the slot's bar, value and portrait. It is filled after those parts exist, because
  // it copies their pointers, and the slot reaches it through its button field.
  auto& b = s.Add<GestionButton>("boton", F::FillCard, &logic);
  b.size = {0, 0};
  b.inputEnabled = false;  // the slot itself takes the press (and the drag)
  b.filledEnergy = s.spEnergia;
  b.lbValorGlobal = s.lbGlobal;
  b.SpriteSeleccion = s.spPortrait;
  s.button = &b;
  // Slots are appended in the order of the calls. The scene calls with 1, 2, 3 and so on, so in a
  // list that starts empty number n lands at index n - 1.
  logic.slots.push_back(&s);
  return s;
}

// Builds the card of the selected player and the DatosCarta that points to its labels. The parts
// are children of the card panel, while DatosCarta sits on a small widget of its own that shows
// nothing.
void BuildCard(ui::Widget& parent, GUIGestionLogic& logic) {
  auto& card = parent.Add<ui::Panel>("spCardGestion");
  card.localPosition = {240, -20};
  card.size = {330, 520};
  card.color = theme::kCard;
  logic.spCardGestion = &card;
  auto& holder = card.Add<ui::Widget>(std::string(DatosCarta::NOMBRE));
  DatosCarta& d = holder.AddBehaviour<DatosCarta>();
  d.spCuerpo = &AddPicture(card, "spCuerpo", {-60, 120}, {140, 180});
  d.spFoto = &AddPicture(card, "spFoto", {-60, 175}, {90, 90});
  d.LabelNombre = &AddText(card, "LabelNombre", {0, 235}, theme::kFontName, {320, 34});
  d.LabelValor = &AddText(card, "LabelValor", {95, 180}, theme::kFontValue, {100, 50});
  d.LabelPosicion = &AddText(card, "LabelPosicion", {95, 135}, theme::kFontBody, {100, 30});
  d.spIconoPos = &AddShape(card, "spIconoPos", {95, 100}, {40, 6}, ShapeSprite::Shape::Strip);
  d.spIconoPos->color = theme::kGold;
  d.spEstrellas = &AddShape(card, "spEstrellas", {95, 60}, {110, 30}, ShapeSprite::Shape::Stars);
  d.LabelNivel = &AddText(card, "LabelNivel", {0, 20}, theme::kFontBody, {300, 30});
  // Both names point to the same label, so a text written through one replaces what the other
  // wrote. The two bars and the experience counter below are shared in the same way.
  logic.lbNivelActual = d.LabelNivel;
  d.FilledExperiencia = &AddBar(card, "FilledExperiencia", {0, -8}, {280, 12}, theme::kGold);
  d.LabelExperienciaActual = &AddText(card, "LabelExperienciaActual", {0, -28}, theme::kFontCaption, {280, 24});
  d.FilledEnergia = &AddBar(card, "FilledEnergia", {0, -50}, {280, 12}, theme::kEnergy);
  logic.flExperiencia = d.FilledExperiencia;
  logic.flEnergia = d.FilledEnergia;
  logic.lbCounterExperiencia = d.LabelExperienciaActual;

  // Attributes and powers use the same lower part of the card, each under a widget of its own, so
  // one can take the other's place by switching two widgets.
  auto& attributes = card.Add<ui::Widget>("cnAtributos");
  logic.cnAtributos = &attributes;
  // target is the address of a DatosCarta field. The loop stores the new label there, so adding an
  // attribute takes one more row in the table and no new code.
  struct Row {
    const char* key;
    const char* name;
    ui::Label** target;
  };
  const Row rows[] = {{"velocidad", "LabelVelocidad", &d.LabelVelocidad},
                        {"defensa", "LabelDefensa", &d.LabelDefensa},
                        {"pase", "LabelPase", &d.LabelPase},
                        {"regate", "LabelRegate", &d.LabelRegate},
                        {"disparo", "LabelDisparo", &d.LabelDisparo}};
  // Rows run downwards in table order, the first at -78 and each next one kRowSpacing lower.
  float y = -78;
  for (const Row& f : rows) {
    // The caption gets the prefix "cap_" so that the value label can keep the plain name, as with
    // "cap_LabelPase" and "LabelPase".
    AddText(attributes, std::string("cap_") + f.name, {-60, y}, theme::kFontLabel, {160, 28}).SetKey(f.key);
    *f.target = &AddText(attributes, f.name, {90, y}, theme::kFontBody, {80, 28});
    y -= theme::kRowSpacing;
  }
  auto& powers = card.Add<ui::Widget>("infoHabilidades");
  logic.infoHabilidades = &powers;
  for (int k = 1; k <= 2; ++k) {
    // k = 1 gives -100 and k = 2 gives -180.
    const float py = -100.0f - 80.0f * static_cast<float>(k - 1);
    auto& frameHeight = AddShape(powers, "marcoHabilidad" + std::to_string(k), {-100, py}, {64, 64},
                         ShapeSprite::Shape::Frame, "gui_manage_power_frame");
    // The icon is a child of its frame, so {0, 0} centres it there and it moves with the frame.
    // The text is a sibling of the frame and has to repeat py.
    auto& icon = AddPicture(frameHeight, "spHabilidad" + std::to_string(k), {0, 0}, {56, 56});
    auto& text = AddText(powers, "lbHabilidad" + std::to_string(k), {40, py}, theme::kFontBody, {200, 30});
    // The logic has a separate pair of fields for each power and not an array, hence the branch.
    if (k == 1) {
      logic.spHabilidad1 = &icon;
      logic.lbHabilidad1 = &text;
    } else {
      logic.spHabilidad2 = &icon;
      logic.lbHabilidad2 = &text;
    }
  }
  // The card opens on its attributes; the powers wait for the flip button.
  powers.SetActive(false);
  logic.btReverse = &AddButton(card, logic, "btReverse", F::VoltearCartaJugador, {120, -250}, "voltear", {80, 40});
  AddButton(card, logic, "btShowSubirNivel", F::ShowPanelSubirNivel, {-90, -250}, "puntos_nivel", {140, 40},
        ui::theme::kPositive);
  // BuildLevelUp reads this pointer, so it must be set before that function runs.
  logic.datos = &d;
}

// Fills the second set of DatosCarta fields, those ending in Atributo, with labels that repeat the
// selected player beside the upgrade buttons. Needs logic.datos from BuildCard and does not check
// it for null.
void BuildLevelUp(ui::Widget& root, GUIGestionLogic& logic) {
  Window v = AddWindow(root, "PanelSubirNivel", {420, 560});
  logic.PanelSubirNivel = &v.root;
  auto& box = v.box;
  // Only the box moves to the right; the blocker keeps its own place in the window.
  box.localPosition = {380, -20};
  DatosCarta& d = *logic.datos;
  d.spCuerpoAtributo = &AddPicture(box, "spCuerpoAtributo", {-120, 170}, {90, 120});
  d.spFotoAtributo = &AddPicture(box, "spFotoAtributo", {-120, 205}, {60, 60});
  d.LabelNombreAtributo = &AddText(box, "LabelNombreAtributo", {40, 240}, theme::kFontText, {300, 30});
  d.LabelValorAtributo = &AddText(box, "LabelValorAtributo", {40, 200}, theme::kFontHeading, {120, 40});
  d.LabelPosicionAtributo = &AddText(box, "LabelPosicionAtributo", {120, 200}, theme::kFontLabel, {80, 30});
  d.spPosicionAtributo = &AddShape(box, "spPosicionAtributo", {120, 180}, {40, 5}, ShapeSprite::Shape::Strip);
  d.spPosicionAtributo->color = theme::kGold;
  d.spEstrellasAtributo = &AddShape(box, "spEstrellasAtributo", {40, 160}, {110, 30}, ShapeSprite::Shape::Stars);
  d.LabelNivelAtributo = &AddText(box, "LabelNivelAtributo", {40, 125}, theme::kFontLabel, {300, 28});
  // The copy keeps the card's level, but the panel shows one level only:
  // lbLevelAtributo's, which counts a level bought and not yet saved.
  d.LabelNivelAtributo->SetActive(false);
  // This label belongs to the logic and not to DatosCarta, so copying the player's data into the
  // panel does not touch it.
  logic.lbLevelAtributo = &AddText(box, "lbLevelAtributo", {0, 92}, theme::kFontBody, {380, 28});
  AddText(box, "cap_puntos", {-60, 58}, theme::kFontLabel, {200, 28}).SetKey("puntos_nivel");
  logic.lbPuntosNivel = &AddText(box, "lbPuntosNivel", {90, 58}, theme::kFontName, {80, 30});
  // Compared with the card's table, each row also carries the attribute that its button raises.
  struct Row {
    GestionButton::TipoAtributo a;
    const char* key;
    ui::Label** target;
    const char* name;
  };
  const Row rows[] = {
      {GestionButton::TipoAtributo::velocidad, "velocidad", &d.LabelVelocidadAtributo, "LabelVelocidadAtributo"},
      {GestionButton::TipoAtributo::defensa, "defensa", &d.LabelDefensaAtributo, "LabelDefensaAtributo"},
      {GestionButton::TipoAtributo::pase, "pase", &d.LabelPaseAtributo, "LabelPaseAtributo"},
      {GestionButton::TipoAtributo::regate, "regate", &d.LabelRegateAtributo, "LabelRegateAtributo"},
      {GestionButton::TipoAtributo::disparo, "disparo", &d.LabelDisparoAtributo, "LabelDisparoAtributo"}};
  // With steps of 48 the five rows stand at 10, -38, -86, -134 and -182, which leaves room for the
  // close button at -245. A sixth row would land at -230 and run into it.
  float y = 10;
  for (const Row& f : rows) {
    AddText(box, std::string("cap_") + f.name, {-110, y}, theme::kFontLabel, {150, 30}).SetKey(f.key);
    *f.target = &AddText(box, f.name, {10, y}, theme::kFontBody, {80, 30});
    // Built without a key because the text is a number and not a translated word. The name comes
    // from the key, as in "btUp_pase".
    auto& b = AddButton(box, logic, std::string("btUp_") + f.key, F::UpAtributo, {130, y}, {}, {70, 40},
                    ui::theme::kPositive);
    // Taken from the logic's constant, so the number on the button follows it. The cast relies on
    // AddButton having made the label the first child.
    dynamic_cast<ui::Label*>(b.Child(0))->SetText("+" + std::to_string(GUIGestionLogic::CANTIDAD_AUMENTO_ATRIBUTO));
    // The five buttons share F::UpAtributo, and this field is what tells them apart.
    b.Atributo = f.a;
    y -= 48;
  }
  AddButton(box, logic, "btCerrarSubirNivel", F::HidePanelSubirNivel, {0, -245}, "cerrar");
}

// The user's side stands at x -300 and the rival's at 300. Names and crests are created blank and
// kept in the logic, which has to fill them before it shows the panel.
void BuildVersus(ui::Widget& root, GUIGestionLogic& logic) {
  Window v = AddWindow(root, "panelVersus", theme::kScreenSize, theme::kPanelDeep);
  logic.panelVersus = &v.root;
  auto& box = v.box;
  logic.namePlayerVS = &AddText(box, "namePlayerVS", {-300, 120}, theme::kFontHeading, {400, 44});
  logic.versusCrest = &AddPicture(box, "escudoPlayerVS", {-300, 0}, {160, 160});
  AddText(box, "lbVS", {0, 40}, theme::kFontHuge, {200, 80}).SetText("VS");
  logic.nameRivalVS = &AddText(box, "nameRivalVS", {300, 120}, theme::kFontHeading, {400, 44});
  logic.escudoRivalVS = &AddPicture(box, "escudoRivalVS", {300, 0}, {160, 160});
  AddButton(box, logic, "btGoToMatch", F::GoToMatch, {120, -220}, "jugar", {220, 64}, theme::kAction);
  AddButton(box, logic, "btHideVersus", F::HideVersus, {-120, -220}, "volver", {220, 64}, theme::kButtonBack);
}

// Each tile records its widgets in a KitTile, so the logic can switch a kit between its price and
// its owned label without searching the tree.
void BuildKits(ui::Widget& root, GUIGestionLogic& logic) {
  Window v = AddWindow(root, "PanelEquipaciones", {900, 520});
  logic.PanelEquipaciones = &v.root;
  auto& box = v.box;
  AddText(box, "lbTituloEquipaciones", {0, 225}, theme::kFontTitle, {600, 40}).SetKey("equipaciones_titulo");
  auto& grid = box.Add<ui::Grid>("gridEquipaciones");
  grid.localPosition = {-360, 140};
  grid.cellSize = {120, 150};
  // Seven cells of 120 starting at -360 put the last column at 360, so the grid is centred in the
  // box. The thirteen kits make rows of seven and six.
  grid.maxPerLine = 7;
  // Kit numbers start at 1 both in the widget name and in numEquipacion, while logic.kits counts
  // from 0: kit 5 is entry 4 of a list that started empty.
  for (int n = 1; n <= KIT_TILE_COUNT; ++n) {
    auto& b = grid.Add<GestionButton>("equipacion" + std::to_string(n), F::ComprarEquipacion, &logic);
    b.size = {110, 140};
    b.color = theme::kTile;
    b.tags.emplace_back("equipacion");
    b.numEquipacion = n;
    // Kit 1 is the one the user already has, so its price is 0; the others share one price.
    b.precioequipacion = n == 1 ? 0 : kKitPrice;
    AddPicture(b, "spKit", {0, 25}, {80, 80}, ShirtName(n));
    KitTile kit;
    kit.button = &b;
    // The owned label overlaps the price and the coin, all at y -40, so a tile reads properly with
    // one or the other hidden. That choice is left to the logic, as nothing is hidden here.
    kit.owned = &AddText(b, "lbComprado", {0, -40}, theme::kFontSmall, {110, 22});
    kit.owned->SetKey("Comprado");
    kit.price = &AddText(b, "lbprecio", {10, -40}, theme::kFontCaption, {80, 22});
    kit.price->SetText(std::to_string(b.precioequipacion));
    kit.coin = &AddPicture(b, "spmoneda", {-35, -40}, {20, 20}, "moneda");
    kit.state = &AddText(b, "localizacion", {0, -58}, theme::kFontTiny, {110, 20});
    logic.kits.push_back(kit);
  }
  // The tiles were added without places of their own; the grid lays them out once, when the last
  // one is in.
  grid.Reposition();
  AddButton(box, logic, "btCerrarEquipaciones", F::HidePanelEquipaciones, {0, -225}, "cerrar");
}

// Makes one player tile, used alike for buying and for selling. It adds its GestionButton directly
// and not through AddButton, so it has no text label as first child; Child(0) here is the price
// group.
MarketEntry AddEntry(ui::Widget& parent, GUIGestionLogic& logic, int k) {
  MarketEntry m;
  auto& e = parent.Add<GestionButton>("entrada" + std::to_string(k), F::ShowPlayerDetails, &logic);
  e.size = {112, 150};
  e.color = theme::kTile;
  m.button = &e;
  // Price and coin hang from one widget, so both can be hidden with a single switch.
  auto& price = e.Add<ui::Widget>("precio");
  price.localPosition = {0, -62};
  m.price = &AddText(price, "lbPrecio", {10, 0}, theme::kFontCaption, {80, 22});
  m.coin = &AddPicture(price, "spMoneda", {-38, 0}, {18, 18});
  m.stars = &AddShape(e, "spEstrellasEntrada", {0, 62}, {90, 14}, ShapeSprite::Shape::Stars);
  m.position = &AddText(e, "lbPosicionEntrada", {36, 40}, theme::kFontSmall, {40, 20});
  m.body = &AddPicture(e, "spCuerpoEntrada", {0, 6}, {64, 82});
  m.face = &AddPicture(e, "spCaraEntrada", {0, 34}, {44, 44});
  m.name = &AddText(e, "lbNombreEntrada", {0, -42}, theme::kFontTiny, {110, 18});
  // Tiles are made in a fixed number up front and start hidden, to be shown when a player is put
  // in them.
  e.SetActive(false);
  return m;
}

// firstIndex keeps the tile names apart between lists: tier 2 starts at "entrada20" and the sale
// list at "entrada100". The names stay unique while a tier has at most ten entries and the tiers
// together stay below 100.
MarketList AddList(ui::Widget& parent, GUIGestionLogic& logic, int entryCount, int firstIndex) {
  MarketList list;
  auto& grid = parent.Add<ui::Grid>("Jugadores");
  grid.cellSize = {122, 160};
  list.grid = &grid;
  for (int e = 0; e < entryCount; ++e) list.entries.push_back(AddEntry(grid, logic, firstIndex + e));
  return list;
}

// A thin strip just below a tab button, whose centre is at y 265. The caller passes the same x as
// for the tab, so moving a tab means changing both numbers.
ui::Panel& AddTabMark(ui::Widget& box, std::string name, float x) {
  auto& mark = box.Add<ui::Panel>(std::move(name));
  mark.localPosition = {x, 238};
  mark.size = {160, 5};
  mark.color = theme::kTabMark;
  return mark;
}

// The card is a window of its own under the root, not a part of the market window, so it has its
// own blocker. Its widgets are recorded in logic.market.card.
void BuildMarketCard(ui::Widget& root, GUIGestionLogic& logic) {
  // The detail card: a tap beside it closes it, as the back key does.
  Window v = AddWindow(root, "panelMercadoCard", {360, 520}, theme::kCard);
  logic.panelMercadoCard = &v.root;
  // The handler holds the logic by reference, so the logic has to outlive this blocker.
  v.blocker.onTap = [&logic] { logic.HidePlayerDetails(); };
  MarketCard& c = logic.market.card;
  auto& sp = v.box;
  // AddWindow calls each box "caja"; this one gets a name of its own so that it can be told apart.
  sp.name = "spMercadoCard";
  c.card = &sp;
  c.name = &AddText(sp, "valorNombre", {0, 230}, theme::kFontName, {340, 34});
  c.body = &AddPicture(sp, "valorCuerpo", {-70, 110}, {130, 170});
  c.face = &AddPicture(sp, "valorFoto", {-70, 160}, {80, 80});
  c.global = &AddText(sp, "valorGlobal", {90, 170}, theme::kFontValue, {100, 50});
  c.position = &AddText(sp, "valorPosicion", {90, 125}, theme::kFontBody, {100, 30});
  c.positionIcon = &AddShape(sp, "iconoPos", {90, 100}, {40, 6}, ShapeSprite::Shape::Strip);
  c.positionIcon->color = theme::kGold;
  c.stars = &AddShape(sp, "valorEstrellas", {90, 70}, {110, 30}, ShapeSprite::Shape::Stars);
  auto& attributes = sp.Add<ui::Widget>("cnAtributosFichaje");
  c.attributes = &attributes;
  struct Row {
    const char* key;
    const char* name;
    ui::Label** target;
  };
  // The same five attributes as on the player card, but the labels go into the fields of
  // MarketCard.
  const Row rows[] = {{"velocidad", "valorVelocidad", &c.speed},
                        {"defensa", "valorDefensa", &c.defence},
                        {"pase", "valorPase", &c.pass},
                        {"regate", "valorRegate", &c.dribble},
                        {"disparo", "valorDisparo", &c.shot}};
  float y = 10;
  for (const Row& f : rows) {
    AddText(attributes, std::string("cap_") + f.name, {-60, y}, theme::kFontLabel, {160, 28}).SetKey(f.key);
    *f.target = &AddText(attributes, f.name, {90, y}, theme::kFontBody, {80, 28});
    y -= theme::kRowSpacing;
  }
  auto& powers = sp.Add<ui::Widget>("infoHabilidadesFichaje");
  c.powers = &powers;
  for (int k = 1; k <= 2; ++k) {
    const float py = -10.0f - 70.0f * static_cast<float>(k - 1);
    // k counts from 1 for the widget names and the array from 0, so "marcoHabilidad1Fichaje"
    // belongs to power[0]. The rows fall at y -10 and -80.
    MarketCardPower& p = c.power[static_cast<size_t>(k - 1)];
    p.frame = &AddShape(powers, "marcoHabilidad" + std::to_string(k) + "Fichaje", {-110, py}, {56, 56},
                     ShapeSprite::Shape::Frame, "gui_manage_power_frame");
    p.icon = &AddPicture(*p.frame, "spHabilidad" + std::to_string(k) + "Fichaje", {0, 0}, {48, 48});
    p.text = &AddText(powers, "lbHabilidad" + std::to_string(k) + "Fichaje", {30, py}, theme::kFontLabel, {200, 28});
  }
  powers.SetActive(false);
  c.coin = &AddPicture(sp, "moneyIcon", {-40, -175}, {24, 24});
  c.price = &AddText(sp, "valorPrecioPoder", {20, -175}, theme::kFontName, {120, 32});
  // Set up for buying. The button and its label are both kept in the card, so the function and the
  // text can be changed when the card shows one of the user's own players.
  c.buySell = &AddButton(sp, logic, "spBuySell", F::BuyPlayer, {-60, -230}, "Buy", {170, 48}, theme::kAction);
  c.buySell->tags.emplace_back("botonFichaje");
  c.buySellLabel = dynamic_cast<ui::Label*>(c.buySell->Child(0));
  c.buySellLabel->tags.emplace_back("lbBuy");
  logic.market.buyLabels.push_back(c.buySellLabel);
  c.flip = &AddButton(sp, logic, "btReverseFichaje", F::VoltearCartaFichaje, {110, -230}, "voltear", {100, 48});
  c.flip->tags.emplace_back("botonFichaje");
}

// Buying and selling share one scroll area: two contents lie at the same place and one of them is
// shown at a time. The window opens on buying, so the sale mark and the sale list start hidden.
void BuildMarket(ui::Widget& root, GUIGestionLogic& logic) {
  Window v = AddWindow(root, "PanelMercado", {1120, 600});
  logic.PanelMercado = &v.root;
  auto& box = v.box;
  box.localPosition = {0, -20};
  AddButton(box, logic, "btTabCompra", F::ShowBuy, {-420, 265}, "Buy", theme::kTabSize);
  AddButton(box, logic, "btTabVenta", F::ShowSell, {-250, 265}, "Sell", theme::kTabSize);
  logic.spCompra = &AddTabMark(box, "spCompra", -420);
  logic.spVenta = &AddTabMark(box, "spVenta", -250);
  logic.spVenta->SetActive(false);
  AddButton(box, logic, "btCerrarMercado", F::HideInitPanel, {450, 265}, "cerrar", theme::kTabSize);
  // The filters stand at x 70, 160 and 250 for one, two and three stars.
  for (int e = 1; e <= 3; ++e) {
    auto& filterName = AddButton(box, logic, "btEstrellas" + std::to_string(e), F::FiltrarStar,
                         {-20.0f + 90.0f * static_cast<float>(e), 265}, {}, {80, 44}, theme::kStarFilter);
    dynamic_cast<ui::Label*>(filterName.Child(0))->SetText(StarGlyphs(e));
    // All three filters call F::FiltrarStar; this count says which one was pressed.
    filterName.TotalEstrellas = e;
    filterName.tags.emplace_back("estrellas");
    logic.market.starFilters.push_back(&filterName);
  }

  auto& scroll = box.Add<ui::ScrollView>("ScrollCompra");
  scroll.localPosition = {0, -30};
  scroll.size = {1080, 500};
  logic.ScrollCompra = &scroll;
  auto& buyGrid = scroll.Add<ui::Grid>("GridFichajesCompra");
  buyGrid.localPosition = {-480, 150};
  buyGrid.arrangement = ui::Grid::Arrangement::Vertical;
  // A vertical grid needs only the row step: tiers are 200 apart, which leaves a gap of 50 between
  // tiles 150 high.
  buyGrid.cellSize = {0, 200};
  logic.GridFichajesCompra = &buyGrid;
  for (int k = 0; k < GUIGestionLogic::TIER_COUNT; ++k) {
    MarketTier t;
    auto& tier = buyGrid.Add<ui::Widget>("tier" + std::to_string(k));
    t.root = &tier;
    // The step of ten in the first index gives each tier its own range of tile names.
    t.players = AddList(tier, logic, GUIGestionLogic::ENTRIES_PER_TIER, k * 10);
    // The offer lies across the tier's players, from x -30 to 870, and stands in for them while
    // the tier is locked. It starts hidden.
    auto& offer = tier.Add<ui::Panel>("UnlockNow");
    offer.localPosition = {420, 0};
    offer.size = {900, 150};
    offer.color = theme::kOffer;
    t.offer = &offer;
    auto& price = offer.Add<ui::Widget>("precioOferta");
    t.offerPrice = &AddText(price, "lbPriceCoins", {300, 20}, theme::kFontName, {140, 34});
    t.offerText = &AddText(offer, "lbPowerTorneo", {-60, 20}, theme::kFontLabel, {620, 30});
    t.offerTournament = &AddPicture(offer, "spTorneo", {-380, 0}, {110, 110});
    t.unlock = &AddButton(offer, logic, "btUnlock", F::UnlockFichaje, {300, -35}, "desbloquear", {220, 48},
                      theme::kAction);
    offer.SetActive(false);
    // The record holds pointers to widgets in the tree and none into itself, so moving it into the
    // list leaves them valid.
    logic.market.tiers.push_back(std::move(t));
  }
  // A plain widget, not a grid: the layout is done by the grid that AddList creates inside it. It
  // shares its place with the buying grid.
  auto& sellGrid = scroll.Add<ui::Widget>("GridFichajesVenta");
  sellGrid.localPosition = {-480, 150};
  logic.GridFichajesVenta = &sellGrid;
  logic.market.sell = AddList(sellGrid, logic, GUIGestionLogic::SALE_ENTRIES, 100);
  // Eight cells of 122 take 976, which fits the scroll's width of 1080.
  logic.market.sell.grid->maxPerLine = 8;
  sellGrid.SetActive(false);

  // Built after the market window so that it comes later under the root and opens in front of the
  // list.
  BuildMarketCard(root, logic);
}

}  // namespace

// The logic is created before any widget because the buttons take its address as they are built,
// though its own pointers are filled bit by bit further down. The returned reference is good for
// as long as the engine keeps that object.
GUIGestionLogic& BuildTeamManagementScreen(Engine& engine) {
  auto& canvas = engine.CreateObject("UI Root").AddComponent<ui::UiCanvas>();
  auto& header = engine.CreateObject("GUIHeaderLogic").AddComponent<GUIHeaderLogic>();
  auto& logic = engine.CreateObject("GUIGestionLogic").AddComponent<GUIGestionLogic>();
  auto& anim = engine.CreateObject(std::string(AnimarJugadoresInicial::kObjectName)).AddComponent<AnimarJugadoresInicial>();
  ui::Widget& root = canvas.root();

  auto& screen = root.Add<ui::Panel>("PanelGestionEquipo");
  screen.size = theme::kScreenSize;
  screen.color = theme::kBackground;
  logic.PanelGestionEquipo = &screen;

  auto& pitch = screen.Add<ui::Panel>("Campo");
  pitch.localPosition = {-340, -20};
  pitch.size = {460, 560};
  pitch.color = theme::kPitch;
  auto& halfwayLine = pitch.Add<ui::Panel>("lineaMedia");
  halfwayLine.size = {460, 3};
  halfwayLine.localPosition = {0, 60};
  halfwayLine.color = theme::kPitchLine;

  auto& benchRow = screen.Add<ui::Grid>("gridJugadores");
  benchRow.localPosition = {-50, 200};
  benchRow.arrangement = ui::Grid::Arrangement::Vertical;
  benchRow.cellSize = {96, 96};
  // The bench order follows the widgets' names and not the order in which they were added, so a
  // slot that comes back from the pitch returns to its usual place at the next layout.
  benchRow.sortByName = true;
  logic.gridJugadores = &benchRow;
  AddText(screen, "lbBanquillo", {-50, 262}, theme::kFontLabel, {140, 28}).SetKey("banquillo");

  // The starters stand on the places of the saved formation from the first
  // frame, so the screen takes presses at once; the layout walk then only
  // moves them when the formation changes.
  const auto formationIndex = static_cast<size_t>(FormationFromName(pref::Formation()));
  // An index past the table falls back to the last formation: with four formations, 6 becomes 3.
  // The table must not be empty, because size() - 1 would then wrap round to a huge number.
  const AnimarJugadoresInicial::Positions& startSpots = anim.positions[std::min(formationIndex, anim.positions.size() - 1)];
  // Numbers 1 to 11 start on the pitch and the rest on the bench. A slot is made for each place
  // the squad can have, whether or not a player fills it.
  for (int n = 1; n <= Manager::MAX_SQUAD_PLAYERS; ++n) {
    CampoDragDropItem& s = n <= 11 ? AddSlot(pitch, logic, n, benchRow, pitch) : AddSlot(benchRow, logic, n, benchRow, pitch);
    if (n <= 11) {
      const auto k = static_cast<size_t>(n - 1);
      // Starter n is entry n - 1 here and in the formation's x and y tables, so the three must
      // keep the same order.
      anim.JugadoresIniciales[k] = &s;
      s.localPosition = {startSpots.x[k], startSpots.y[k]};
    }
  }
  benchRow.Reposition();

  BuildCard(screen, logic);

  // The x shared by the column of buttons on the right.
  const float x = 540;
  auto& formationButton = AddButton(screen, logic, "btFormacion", F::positions, {x, 230}, {});
  auto* formationLabel = dynamic_cast<ui::Label*>(formationButton.Child(0));
  // Renamed from the common "lb", so a search by name finds this label and not that of another
  // button.
  formationLabel->name = "lbFormacion";
  formationLabel->SetText("4-4-2");
  logic.formationButton = &formationButton;
  AddButton(screen, logic, "btSubirNivel", F::UpLevel, {x, 160}, "subir_nivel", theme::kButtonSize, theme::kAction);
  auto& blueButton = AddButton(screen, logic, "btBotellaAzul", F::FillBlueBottle, {x, 90}, {}, theme::kButtonSize,
                     theme::kBlueBottle);
  // The button has no fixed text: its label is the blue-bottle counter. The header is given the
  // same label further down, so both can keep it up to date.
  logic.lbBotellasAzules = dynamic_cast<ui::Label*>(blueButton.Child(0));
  logic.lbBotellasAzules->name = "lbBotellasAzulesBoton";
  AddButton(screen, logic, "btBotellaRoja", F::FillRedBottle, {x, 20}, "botella_roja", theme::kButtonSize,
        theme::kRedBottle);
  auto& buyButton = AddButton(screen, logic, "btComprarBotellaRoja", F::BuyRedBottle, {x, -50}, {}, theme::kButtonSize,
                        theme::kBuyRedBottle);
  dynamic_cast<ui::Label*>(buyButton.Child(0))->SetKey("comprar_botella_roja");
  // The text moves 20 to the left to make room for the price on the right of the same button.
  buyButton.Child(0)->localPosition = {-20, 0};
  auto& price = AddText(buyButton, "lbPrecioBottle", {75, 0}, theme::kFontBody, {50, 30});
  price.SetText(std::to_string(RED_BOTTLE_PRICE));
  // The price label is stored on the button itself and not in the logic, so the pressed button
  // leads to it.
  buyButton.lbPrecioBottle = &price;
  AddText(screen, "cap_cuenta", {x, -100}, theme::kFontCaption, {240, 24}).SetKey("recarga_energia");
  logic.lbCuentaAtrasEnergia = &AddText(screen, "lbCuentaAtrasEnergia", {x, -128}, theme::kFontName, {200, 30});
  AddButton(screen, logic, "btEquipaciones", F::ShowPanelEquipaciones, {x, -180}, "equipaciones_titulo");
  logic.btPlay = &AddButton(screen, logic, "btPlay", F::ShowVersus, {x, -250}, "jugar", theme::kMainButtonSize,
                        theme::kAction);
  AddButton(screen, logic, "btMenu", F::GoToMenu, {-560, 285}, "volver", {140, 44}, theme::kButtonBack);
  auto& marketButton = AddButton(screen, logic, "btMercado", F::ShowMarket, {-400, 285}, "mercado", theme::kTabSize,
                        theme::kMarket);
  // Added after the label, so Child(0) of the market button is still its text.
  auto& badge = AddText(marketButton, "objNewMarket", {70, 18}, theme::kFontTiny, {50, 18});
  badge.SetKey("nuevo");
  badge.color = theme::kNewBadge;
  badge.SetActive(false);
  logic.objNewMarket = &badge;

  // The windows follow the screen under the root so that they open in front of it. This call also
  // depends on BuildCard having set logic.datos.
  BuildLevelUp(root, logic);
  BuildVersus(root, logic);
  BuildKits(root, logic);
  // This window and the next two hold just a close button, so they are put together here without a
  // Build function.
  Window bottleWindow = AddWindow(root, "PanelBottle", {500, 300});
  AddButton(bottleWindow.box, logic, "btCerrarBottle", F::HidePanelBottle, {0, -100}, "cerrar");
  logic.PanelBottle = &bottleWindow.root;
  Window messageWindow = AddWindow(root, "PanelMessageWindow", {500, 300});
  AddButton(messageWindow.box, logic, "btCerrarMessage", F::HideMessageWindowPanel, {0, -100}, "cerrar");
  logic.PanelMessageWindow = &messageWindow.root;
  Window video = AddWindow(root, "PanelVideoReward", {500, 300});
  AddButton(video.box, logic, "btCerrarVideo", F::HideVideoReward, {0, -100}, "cerrar");
  logic.PanelVideoReward = &video.root;
  BuildMarket(root, logic);

  // The reward card lives as long as the scene's logic that feeds it.
  auto& rewardCard = logic.gameObject().AddComponent<RewardCardComponent>();
  // The screen's own names for the card's parts, as its tests and the
  // terminal read them.
  CanvasReward::Names names;
  names.panel = "CanvasReward";
  names.card = "rewardCard";
  names.title = "lbTituloReward";
  names.quantity = "lbCantidadReward";
  names.close = "btCerrarReward";
  // The close handler copies this pointer, so it does not depend on this function's locals; it
  // needs only the logic to be alive.
  GUIGestionLogic* l = &logic;
  // Closing goes to the reward queue and not to the view, so the queue can decide whether to hide
  // the card or show the next reward.
  rewardCard.view.BuildInto(root, [l] { l->rewardsToCanvas.HideRewardCanvas(); }, 0, names);
  // Completes the link in the other direction: the queue shows its rewards on this view.
  logic.rewardsToCanvas.view = &rewardCard.view;
  logic.rewardPanel = rewardCard.view.panel();
  // Comes after the windows and the reward card, so the header's own parts lie later under the
  // root.
  header.BuildInto(root, canvas.ui());
  // The header and the screen share one reward queue, so rewards given from either side wait in
  // the same line.
  header.rewards = &logic.rewardsToCanvas;
  header.lbBottlesButton = logic.lbBotellasAzules;
  logic.loadingCollider = &root.Add<ui::ModalBlocker>("loadingCollider");  // shown until the screen has started

  // Runs once the widgets exist, since from here on the logic works with the pointers gathered
  // above. The animation's Setup follows because it is handed the finished logic.
  logic.BuildInto(canvas, &header, &anim);
  anim.Setup(logic);
  return logic;
}

// The app's registered builder has no use for the logic, so the reference is dropped.
void BuildTeamManagementScene(Engine& engine) { BuildTeamManagementScreen(engine); }

}  // namespace cancha
