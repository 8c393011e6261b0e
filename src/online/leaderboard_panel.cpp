/*
 * Runs the main menu's leaderboard window as a chain of asynchronous steps: sign in, submit the
 * score, fetch a list, show it. Update polls the client, and the answers arrive as callbacks
 * inside that poll. They share the counter requested_: a step remembers its number, and an answer
 * whose number is no longer current is dropped. BuildInto must come before Start, which creates
 * the client and registers the back listener.
 */
#include "online/leaderboard_panel.h"

#include <algorithm>

#include "career/game_store.h"
#include "career/manager.h"
#include "career/pref_keys.h"
#include "career/screen_hooks.h"
#include "online/remote_service.h"
#include "platform/core/game_context.h"
#include "platform/ui/theme.h"
#include "platform/ui/ui_canvas.h"

namespace cancha::online {
namespace {

namespace theme = ui::theme;

// Compared letter for letter with an opponent's `premio`; LastRivalBeaten() rests on this match.
constexpr std::string_view kPrizeSpent = "nulo";

ui::Button& MakeButton(ui::Widget& parent, std::string name, Vec2 pos, Vec2 size, Color color, std::string key) {
  auto& b = parent.Add<ui::Button>(std::move(name));
  b.localPosition = pos;
  b.size = size;
  b.color = color;
  ui::AddLabel(b, b.name + "_lb", {0, 0}, size, theme::kFontName).SetKey(std::move(key));
  return b;
}

// Reaches only the widgets present at the time of the call, so it has to follow the building of
// the tree.
void SetTreeDepth(ui::Widget& w, int depth) {
  w.depth = depth;
  for (const auto& c : w.children()) SetTreeDepth(*c, depth);
}

}  // namespace

// Takes the highest id, not the last one read, so the order of the rows does not matter: spent
// prizes on ids 3, 12 and 7 give 12.
int LeaderboardPanel::LastRivalBeaten() {
  // A beaten opponent's prize is spent: the furthest one along the chain is
  // where the career stands.
  int last = 0;
  CargarBBDD& db = Game().Part<GameStore>().store();
  for (const Torneo& t : db.RecuperarTorneos()) {
    for (const Equipo& e : db.RecuperarPartidosParaElTorneo(t.idTorneo)) {
      if (e.premio == kPrizeSpent) last = std::max(last, e.idEquipo);
    }
  }
  return last;
}

void LeaderboardPanel::BuildInto(ui::UiCanvas& canvas, ui::Widget& startPanel, HeaderWindows* header) {
  ui_ = &canvas.ui();
  header_ = header;
  ui::Widget& root = canvas.root();
  btRanking = &MakeButton(startPanel, "btClasificacion", {0, -290}, {300, 58}, theme::kButtonBack, "menu_ranking");
  btRanking->onClick = [this](ui::Button&) { OpenPanel(); };
  auto& panel = root.Add<ui::Widget>("pnClasificacion");
  panel_ = &panel;
  auto& blocker = panel.Add<ui::ModalBlocker>("bloqueoClasificacion");
  blocker.size = theme::kScreenSize;
  blocker.color = theme::kShade;
  ranking.BuildInto(panel);
  // ManagerRanking::BuildInto() leaves its panel hidden. It is switched on once here, and from
  // then on the outer panel_ alone decides what is seen.
  ranking.pnRanking->SetActive(true);
  ranking.pnRanking->color = theme::kListBackground;
  lbStatus = &ui::AddLabel(*ranking.pnRanking, "lbEstadoRanking", {0, -265}, {760, 36}, theme::kFontBody);
  lbStatus->color = theme::kTextNotice;
  MakeButton(*ranking.pnRanking, "btMundo", {-300, 260}, {180, 48}, theme::kTab, "ranking_mundo").onClick =
      [this](ui::Button&) { ShowWorld(); };
  MakeButton(*ranking.pnRanking, "btAmigos", {-100, 260}, {180, 48}, theme::kTab, "ranking_amigos").onClick =
      [this](ui::Button&) { ShowFriends(); };
  MakeButton(*ranking.pnRanking, "btCerrarRanking", {320, 260}, {140, 48}, theme::kButtonBack, "cerrar").onClick =
      [this](ui::Button&) { Close(); };
  // The grid gets its depth here too, and rows added later copy it from the grid.
  SetTreeDepth(panel, DEPTH);
  panel.SetActive(false);
}

void LeaderboardPanel::Start() {
  RemoteService* s = engine().context().FindPart<RemoteService>();
  // No service registered means an empty address, which the client treats as offline. Until this
  // line has run, OpenPanel() returns at once.
  client_ = std::make_unique<LeaderboardClient>(s ? s->url : std::string());
  if (ui_) {
    backListener_ = ui_->AddBackListener([this] {
      if (!IsOpen()) return false;
      Close();
      return true;
    });
  }
}

void LeaderboardPanel::Update() {
  if (client_) client_->Poll();
}

void LeaderboardPanel::OnDestroy() {
  if (ui_ && backListener_) ui_->RemoveBackListener(backListener_);
  backListener_ = 0;
}

// Closes first, which also drops pending answers, then shows the message if there is a header to
// show it.
void LeaderboardPanel::NoService() {
  Close();
  if (HeaderWindows* h = header_) h->MostrarVentanaMensaje("check_internet");
}

void LeaderboardPanel::OpenPanel() {
  if (!panel_ || !client_) return;
  panel_->SetActive(true);
  friends_ = false;
  ranking.ChangeToWorld();
  lbStatus->SetKey("conectar_ranking");
  if (client_->signedIn()) {
    RequestRanking(false);
    return;
  }
  Manager* m = Game().FindPart<Manager>();
  // The career's team name comes first; the stored preference serves when there is no manager or
  // its name is empty.
  const std::string name = m && !m->nombreequipo.empty() ? m->nombreequipo : pref::TeamName();
  // Sign-in and submission share this number; RequestRanking() then takes a new one.
  const int request = ++requested_;
  client_->SignIn(name, [this, request](bool ok) {
    if (request != requested_) return;
    if (!ok) {
      // Not reachable: the lists kept from last time, if any.
      RequestRanking(false);
      return;
    }
    const int score = LastRivalBeaten();
    // 0 means that no opponent has been beaten, so there is no score to send and the list is
    // fetched directly.
    if (score > 0) {
      // The list is asked for after the submission has been answered, and whether or not it
      // succeeded.
      client_->Submit(score, [this, request](bool) {
        if (request == requested_) RequestRanking(false);
      });
    } else {
      RequestRanking(false);
    }
  });
}

// Example: World takes number 5, then Friends takes 6 before the answer is in. The answer to 5
// finds 6 in requested_ and is dropped, so a slow list cannot overwrite the newer tab.
void LeaderboardPanel::RequestRanking(bool friends) {
  const int request = ++requested_;
  client_->Fetch(friends, [this, request, friends](const LeaderboardList& list, bool fresh) {
    if (request != requested_ || !IsOpen()) return;
    // An empty list counts as failure only when it is not fresh; an empty answer from the service
    // is shown as an empty list.
    if (!fresh && list.people.empty()) {
      NoService();
      return;
    }
    friends ? ranking.ChangeToFriend() : ranking.ChangeToWorld();
    ranking.ShowList(list);
    if (fresh) {
      lbStatus->SetText("");
    } else {
      lbStatus->SetKey("ranking_sin_conexion");
    }
  });
}

// The tab's title changes at once, while the old rows stay until the answer replaces them.
void LeaderboardPanel::ShowWorld() {
  if (!IsOpen()) return;
  friends_ = false;
  ranking.ChangeToWorld();
  RequestRanking(false);
}

void LeaderboardPanel::ShowFriends() {
  if (!IsOpen()) return;
  friends_ = true;
  ranking.ChangeToFriend();
  RequestRanking(true);
}

void LeaderboardPanel::Close() {
  ++requested_;  // answers still on their way find nothing to fill
  if (panel_) panel_->SetActive(false);
}

// `header` may be null; a failure then closes the panel without a message.
void AddLeaderboardPanel(Engine& engine, ui::UiCanvas& canvas, ui::Widget& startPanel, HeaderWindows* header) {
  auto& p = engine.CreateObject(std::string(LeaderboardPanel::OBJECT_NAME)).AddComponent<LeaderboardPanel>();
  p.BuildInto(canvas, startPanel, header);
}

}  // namespace cancha::online
