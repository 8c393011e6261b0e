/*
 * Builds one widget tree that shows the kit's controls side by side, then either displays it in a
 * window or renders it to a picture. BuildUiDemo fills the root it is given and wires the
 * behaviour: click handlers, an axis readout and a message window with its blocker. RunUiDemo
 * drives that tree with real input and measured time, while SaveUiDemoScreenshot uses fixed steps
 * and no window. The closures and behaviours refer to other widgets of the same tree, so its parts
 * are meant to live and go together.
 */
#include "app/ui_demo.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/ui/popup.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"

#include "platform/window/window_backend.h"

namespace cancha {
namespace {

using namespace ui;

// The box is 260 wide and 1.3 times the font size high, so size 22 gives 28.6. Callers that need
// another box, mostly left-aligned texts, overwrite size on the returned label.
Label& AddLabel(Widget& parent, const std::string& name, const std::string& text, Vec2 pos, int size = 22,
                TextAlign align = TextAlign::Center) {
  auto& l = parent.Add<Label>(name);
  l.SetText(text);
  l.localPosition = pos;
  l.fontSize = size;
  l.align = align;
  l.size = {260, static_cast<float>(size) * 1.3f};
  return l;
}

Panel& AddPanel(Widget& parent, const std::string& name, Vec2 pos, Vec2 size, Color c) {
  auto& p = parent.Add<Panel>(name);
  p.localPosition = pos;
  p.size = size;
  p.color = c;
  return p;
}

Button& AddButton(Widget& parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
                  Color c) {
  auto& b = parent.Add<Button>(name);
  b.localPosition = pos;
  b.size = size;
  b.color = c;
  auto& l = AddLabel(b, "lb", text, {0, 0}, 20);
  // Copies the button's depth once. A caller who changes the button's depth later has to change
  // the label's too, as the message window's OK button does.
  l.depth = b.depth;
  return b;
}

// A section card with a title, so the screenshot reads as a catalogue.
Panel& Section(Widget& root, const std::string& name, const std::string& title, Vec2 pos, Vec2 size) {
  auto& p = AddPanel(root, name, pos, size, Color::Rgb(46, 54, 70));
  p.outlined = true;
  p.outlineColor = Color::Rgb(90, 104, 130);
  // Sits 16 units below the upper edge, as y grows upwards from the centre: a section 250 high
  // puts it at 109.
  AddLabel(p, "title", title, {0, size.y * 0.5f - 16}, 18).color = Color::Rgb(170, 190, 220);
  return p;
}

}  // namespace

void BuildUiDemo(Widget& root) {
  const Color green = Color::Rgb(46, 160, 90), blue = Color::Rgb(50, 120, 200), red = Color::Rgb(200, 70, 60);

  // Header: the four totals, as the menus show them.
  auto& header = AddPanel(root, "header", {0, 330}, {1280, 60}, Color::Rgb(20, 24, 32));
  AddLabel(header, "lbTitulo", "Cancha - widget kit", {-470, 0}, 26, TextAlign::Left).size = {300, 34};
  const char* icons[] = {"icon_poder", "moneda", "botellaAzul", "botellaRoja"};
  const char* totals[] = {"1250", "340", "5", "2"};
  for (int i = 0; i < 4; ++i) {
    auto& ic = header.Add<Sprite>(std::string("sp") + icons[i]);
    ic.SetSprite("header", icons[i]);
    ic.size = {40, 40};
    // Icons stand 140 apart at x = 120, 260, 400 and 540, and each figure starts from a label
    // centred 55 further right. Both arrays are read with the same index, so keep them equally
    // long.
    ic.localPosition = {120.0f + i * 140, 0};
    if (i == 3) ic.color = Color::Rgb(255, 120, 120);
    AddLabel(header, std::string("lb") + icons[i], totals[i], {175.0f + i * 140, 0}, 22, TextAlign::Left).size = {
        80, 30};
  }

  // Labels, sprites and fills.
  auto& pics = Section(root, "pictures", "Sprites and fills", {-440, 160}, {380, 250});
  const char* faces[] = {"cara001_fron", "cara017_fron", "cara042"};
  for (int i = 0; i < 3; ++i) {
    auto& f = pics.Add<Sprite>(std::string("face") + std::to_string(i));
    f.SetSprite("caras", faces[i]);
    f.size = {80, 80};
    f.localPosition = {-120.0f + i * 90, 50};
  }
  auto& crest = pics.Add<Sprite>("escudo");
  crest.SetSprite("escudos", "escudo12");
  crest.size = {80, 80};
  crest.localPosition = {140, 50};
  auto& kit = pics.Add<Sprite>("kit");
  kit.SetSprite("kits", "color003");
  kit.size = {70, 70};
  kit.localPosition = {-140, -50};
  auto& body = pics.Add<Sprite>("cuerpo");
  body.SetSprite("gestion", "Gestion_Cuerpo02");
  body.size = {60, 80};
  body.localPosition = {-70, -50};
  // A dark backing 4 units larger than the bar in both directions, which leaves a rim of 2 around
  // it and shows the unfilled part.
  AddPanel(pics, "fondoEnergia", {40, -30}, {124, 26}, Color::Rgb(20, 24, 32));
  auto& bar = pics.Add<Sprite>("spEnergia");
  bar.SetSprite("gestion", "barra_energia");
  bar.fillMethod = FillMethod::Horizontal;
  // Shows 65 percent of the width, 78 of the 120 units.
  bar.fillAmount = 0.65f;
  bar.size = {120, 22};
  bar.localPosition = {40, -30};
  bar.color = green;
  auto& bottle = pics.Add<Sprite>("spBotella");
  bottle.SetSprite("header", "botellaAzul");
  bottle.fillMethod = FillMethod::Vertical;
  bottle.fillAmount = 0.4f;
  bottle.size = {40, 60};
  bottle.localPosition = {130, -60};
  auto& ring = pics.Add<Sprite>("spAnillo");
  ring.SetSprite("header", "icon_reloj");
  // Fills by angle and not by length, so 0.7 covers 252 of the 360 degrees.
  ring.fillMethod = FillMethod::Radial360;
  ring.fillAmount = 0.7f;
  ring.size = {50, 50};
  ring.localPosition = {40, -80};

  // Buttons and toggles.
  auto& buttons = Section(root, "buttons", "Buttons and toggles", {0, 160}, {420, 250});
  auto& clicks = AddLabel(buttons, "lbClicks", "clicks: 0", {0, -95}, 20);
  auto& play = AddButton(buttons, "btJugar", "Jugar", {-100, 60}, {170, 56}, green);
  play.functionValue = 1;
  // The count lives inside the closure, hence mutable; the first click shows "clicks: 1". The
  // label is held by reference and must last as long as the button, which sharing a parent section
  // provides.
  play.onClick = [&clicks, n = 0](Button&) mutable { clicks.SetText("clicks: " + std::to_string(++n)); };
  AddButton(buttons, "btOff", "No disponible", {100, 60}, {170, 56}, blue).interactable = false;
  auto& sprited = buttons.Add<Button>("btSprite");
  sprited.SetSprite("botones", "btVerde");
  sprited.size = {64, 64};
  sprited.color = Color::White();
  sprited.localPosition = {-150, -20};
  const char* opts[] = {"4-4-2", "4-3-3", "3-4-3"};
  for (int i = 0; i < 3; ++i) {
    auto& t = buttons.Add<Toggle>(std::string("tgl") + std::to_string(i));
    // The three toggles carry the same group number, and the first is switched on below.
    t.group = 7;
    t.size = {100, 44};
    t.color = Color::Rgb(70, 80, 100);
    t.localPosition = {-40.0f + i * 105, -20};
    AddLabel(t, "lb", opts[i], {12, 0}, 16).size = {70, 24};
    if (i == 0) t.SetValue(true);
  }

  // Grid with one hidden child, table, scroll view.
  auto& lists = Section(root, "lists", "Grid, table, scroll view", {440, 160}, {380, 250});
  auto& grid = lists.Add<Grid>("grid");
  grid.cellSize = {44, 44};
  grid.maxPerLine = 3;
  grid.localPosition = {-150, 60};
  for (int i = 0; i < 7; ++i) {
    auto& cell = AddPanel(grid, "c" + std::to_string(i), {}, {38, 38}, i % 2 ? blue : red);
    if (i == 2) cell.SetActive(false);  // the grid closes the gap it leaves
  }
  // Called after the cells are added and one is hidden: six of the seven remain, filling two lines
  // of three.
  grid.Reposition();
  auto& table = lists.Add<Table>("table");
  table.columns = 2;
  table.padding = {3, 3};
  table.localPosition = {-170, -50};
  // In two columns these form the rows 60x24 with 40x24 and 30x40 with 70x20, so the table has to
  // cope with cells of unequal width and height.
  const Vec2 tsizes[] = {{60, 24}, {40, 24}, {30, 40}, {70, 20}};
  for (int i = 0; i < 4; ++i) AddPanel(table, "t" + std::to_string(i), {}, tsizes[i], Color::Rgb(140, 110, 200));
  table.Reposition();
  auto& sv = lists.Add<ScrollView>("ranking");
  sv.size = {170, 170};
  sv.localPosition = {90, -10};
  auto& rows = sv.Add<Grid>("rows");
  rows.arrangement = Grid::Arrangement::Vertical;
  rows.cellSize = {170, 34};
  rows.localPosition = {0, 68};
  // Ten rows of 34 make 340 units, twice the height of the view, so half of the list needs
  // scrolling.
  rows.size = {170, 34 * 10};
  // Puts the pivot at the centre of the first row: 0.05 of 340 is 17, half a row. With y = 68 that
  // row's upper edge lies at 85, exactly the top of the 170-high view. Changing the number of rows
  // means changing this, the size and the loop together.
  rows.pivot = {0.5f, 1.0f - 0.5f / 10};
  for (int i = 1; i <= 10; ++i) {
    auto& row = AddPanel(rows, "people" + std::to_string(i), {}, {166, 30},
                         i % 2 ? Color::Rgb(60, 70, 90) : Color::Rgb(70, 82, 104));
    AddLabel(row, "name", std::to_string(i) + ".  Jugador " + std::to_string(i), {0, 0}, 16, TextAlign::Left)
        .size = {150, 22};
  }
  rows.Reposition();

  // Drag-and-drop slots.
  auto& dnd = Section(root, "dragdrop", "Drag and drop", {-440, -130}, {380, 300});
  for (int i = 0; i < 3; ++i) {
    auto& slot = AddPanel(dnd, "slot" + std::to_string(i + 1), {-120.0f + i * 120, 40}, {100, 100},
                          Color::Rgb(30, 110, 60));
    // Both flags are set on the slot itself, since it has to receive input as well as accept a
    // dropped item.
    slot.inputEnabled = true;
    slot.dropTarget = true;
    // The third slot stays empty, so there is a free place to drop on from the start.
    if (i < 2) {
      auto& item = slot.Add<DragDropItem>(std::to_string(i + 1));
      item.size = {84, 84};
      // The face is a child of the item, so it travels along while the item is dragged.
      auto& face = item.Add<Sprite>("cara");
      face.SetSprite("caras", i == 0 ? "cara005_fron" : "cara031_fron");
      face.size = {84, 84};
    }
  }
  AddLabel(dnd, "hint", "drag a face onto a green slot;", {0, -60}, 16);
  AddLabel(dnd, "hint2", "elsewhere it flies home", {0, -82}, 16);

  // Joystick and name entry.
  auto& controls = Section(root, "controls", "Joystick and name entry", {0, -130}, {420, 300});
  auto& joy = controls.Add<Joystick>("joystick");
  joy.localPosition = {-110, 10};
  joy.size = {160, 160};
  joy.radius = 60;
  auto& axes = AddLabel(controls, "lbEjes", "H 0.00  V 0.00", {-110, -110}, 16);
  // Polls the axes on each update and rewrites the label. The label is a plain pointer, which
  // holds because it is a child of the widget this behaviour is attached to.
  struct AxesReadout : Behaviour {
    Label* label;
    explicit AxesReadout(Label* l) : label(l) {}
    void Update(float, float) override {
      // A widget may not belong to a system, and then there are no axes to read.
      UiSystem* s = widget().system();
      if (!s) return;
      char buf[64];
      std::snprintf(buf, sizeof buf, "H %.2f  V %.2f", s->GetAxis("Horizontal"), s->GetAxis("Vertical"));
      label->SetText(buf);
    }
  };
  controls.AddBehaviour<AxesReadout>(&axes);
  auto& name = controls.Add<TextInput>("inputNombre");
  name.size = {170, 44};
  name.maxLength = 12;
  name.fontSize = 20;
  name.localPosition = {95, 40};
  name.SetText("Los Leones");
  auto& pulse = AddButton(controls, "btPulso", "Pulse", {95, -40}, {120, 44}, Color::Rgb(220, 150, 40));
  pulse.Pulse({1.08f, 1.08f}, 1.2f);

  // Popups: a message window with a blocker behind it.
  auto& pops = Section(root, "popups", "Popup and message window", {440, -130}, {380, 300});
  // Added to the root and not to the section, like the window itself, so that it isn't tied to the
  // section's area.
  auto& blocker = root.Add<ModalBlocker>("blocker");
  blocker.SetActive(false);
  auto& win = AddPanel(root, "ventanaMensaje", {0, 0}, {460, 220}, Color::Rgb(240, 236, 225));
  win.depth = 1001;
  win.inputEnabled = true;
  win.outlined = true;
  win.outlineColor = Color::Rgb(120, 90, 40);
  win.SetActive(false);
  auto& msg = AddLabel(win, "lbMensaje", "Compra realizada", {0, 40}, 28);
  msg.color = Color::Rgb(40, 40, 40);
  msg.depth = 1001;
  auto& ok = AddButton(win, "btOk", "OK", {0, -50}, {140, 50}, green);
  ok.depth = 1002;
  // AddButton copied the depth before it was raised to 1002, so the caption has to be lifted by
  // hand or it would stay behind its button.
  ok.Child(0)->depth = 1002;
  win.AddBehaviour<Popup>();
  win.AddBehaviour<NotificationWindow>();
  // Ties the blocker to the window in both directions: shown when the window is enabled, hidden
  // when it is disabled. The weak reference covers the case where the blocker is destroyed first.
  struct HideBlocker : Behaviour {
    WidgetRef blocker;
    explicit HideBlocker(Widget* b) : blocker(b) {}
    void OnEnable() override { if (auto* b = blocker.get()) b->SetActive(true); }
    void OnDisable() override { if (auto* b = blocker.get()) b->SetActive(false); }
  };
  win.AddBehaviour<HideBlocker>(&blocker);
  // Closes through the Popup behaviour instead of switching the window off directly; the blocker
  // follows once the window is disabled.
  ok.onClick = [&win](Button&) {
    if (auto* p = win.GetBehaviour<Popup>()) p->Close();
  };
  auto& open = AddButton(pops, "btMensaje", "Show message", {0, 40}, {220, 56}, blue);
  open.onClick = [&win](Button&) { win.SetActive(true); };
  AddLabel(pops, "hint", "tap outside the window to close it", {0, -40}, 16);
  auto& spinner = pops.Add<Sprite>("spBalon");
  spinner.SetSprite("iconos", "icon_balon");
  spinner.size = {50, 50};
  spinner.localPosition = {0, -100};
  TweenOptions spin;
  spin.loop = LoopMode::Restart;
  spin.unscaledTime = true;
  // One full turn in 2 seconds. Start and end angle look the same, so the restarting loop shows no
  // jump.
  spinner.TweenRotate(-360, 2.0f, spin);
}

ui::ScreenshotResult SaveUiDemoScreenshot(const std::filesystem::path& file, int width, int height) {
  UiSystem ui;
  BuildUiDemo(ui.root());
  // Show the message window too, so the picture has every kind on it, and
  // let its scale-in finish first.
  if (Widget* win = ui.root().Find("ventanaMensaje")) {
    // Moves the window off the centre and over the popup section. At 0.7 scale its 460x220 become
    // 322x154, which fits the section's 380x300 and leaves the other sections visible.
    win->localPosition = {440, -150};
    win->localScale = {0.7f, 0.7f};
    win->SetActive(true);
  }
  // Set after the window is activated, which also brings up the blocker, and kept faint so that
  // the widgets behind it stay readable.
  if (Widget* blocker = ui.root().Find("blocker")) blocker->alpha = 0.35f;
  // Thirty steps of 1/60 make half a second. The fixed step keeps the picture independent of the
  // machine's speed.
  for (int i = 0; i < 30; ++i) ui.Update(1.0f / 60, 1.0f / 60);
  return RenderToPng(ui, width, height, file);
}

// Runs until the player quits, or for maxFrames frames when that is above zero; zero and negative
// values mean no limit. Returns 1 if no window can be opened.
int RunUiDemo(int maxFrames) {
  std::string error;
  const std::unique_ptr<GameWindow> opened = OpenWindow("Cancha - widget demo", 1280, 720, &error);
  if (!opened) {
    std::fprintf(stderr, "cancha: cannot open a window: %s\n", error.c_str());
    return 1;
  }
  GameWindow& window = *opened;
  UiSystem ui;
  BuildUiDemo(ui.root());
  bool quit = false;
  // The back key ends the loop at its next test, after the current frame has been drawn; returning
  // true reports the key as handled.
  ui.AddBackListener([&] {
    quit = true;
    return true;
  });
  auto last = std::chrono::steady_clock::now();
  for (int frame = 0; !quit && (maxFrames <= 0 || frame < maxFrames); ++frame) {
    // The window is told on each poll whether a text field wants typing, since the focus can
    // change from frame to frame.
    for (const InputEvent& e : window.PollEvents(ui.wantsTextInput())) {
      if (e.type == InputEvent::Type::Quit) quit = true;
      ui.Handle(e);
    }
    const auto now = std::chrono::steady_clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    // Updated from the real time and not from the clamped step, so a stall is dropped instead of
    // being caught up later: 2 seconds of standstill advance the tweens by 0.1.
    last = now;
    if (dt > 0.1f) dt = 0.1f;  // a stall (dragging the window) must not jump tweens
    ui.Update(dt, dt);
    Renderer& r = window.renderer();
    r.BeginFrame(Color::Rgb(12, 14, 18));
    // Paints the design area lighter than the cleared background, so whatever the window shows
    // beyond it appears as a darker border. It must come before Draw or it would cover the
    // widgets.
    r.FillRect({0, 0, static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)}, Color::Rgb(34, 40, 52));
    ui.Draw(r);
    r.EndFrame();
  }
  return 0;
}

}  // namespace cancha
