#include "online/manager_ranking.h"

#include <charconv>

#include "career/game_store.h"
#include "platform/core/game_context.h"
#include "platform/ui/theme.h"
#include "platform/core/log.h"

namespace cancha {
namespace {

constexpr Vec2 kRowSize{760, ManagerRanking::ROW_HEIGHT};
// The user's own row stands out from the others.
constexpr Color kOwnColour = Color::Rgb(40, 120, 70);

/// The opponent id a score carries: a whole positive number, else 0.
int IdOfScore(const std::string& score) {
  int id = 0;
  const char* end = score.data() + score.size();
  auto [p, ec] = std::from_chars(score.data(), end, id);
  return ec == std::errc() && p == end && id > 0 ? id : 0;
}

ui::Label* LabelOf(ui::Widget& row, std::string_view name) { return row.FindAs<ui::Label>(name); }

void SameDepth(ui::Widget& w, int depth) {
  w.depth = depth;
  for (const auto& c : w.children()) SameDepth(*c, depth);
}

}  // namespace

void ManagerRanking::BuildInto(ui::Widget& parent) {
  auto& panel = parent.Add<ui::Panel>("pnRanking");
  panel.tags.emplace_back(TAG_PANEL);
  panel.size = {820, 600};
  pnRanking = &panel;
  auto& mundo = panel.Add<ui::Widget>("World");
  auto& amigos = panel.Add<ui::Widget>("Friends");
  World = &mundo;
  Friends = &amigos;
  ui::AddLabel(mundo, "lbWorld", {0, 215}, {400, 40}, 28).SetKey("ranking_mundo");
  ui::AddLabel(amigos, "lbFriends", {0, 215}, {400, 40}, 28).SetKey("ranking_amigos");
  // One grid for both tabs: it shows whichever list was handed over last.
  auto& g = panel.Add<ui::Grid>("grid");
  g.arrangement = ui::Grid::Arrangement::Vertical;
  g.cellSize = kRowSize;
  g.sortByName = true;
  g.localPosition = {0, 170};
  grid = &g;
  ChangeToWorld();
  panel.SetActive(false);
}

ui::Widget& ManagerRanking::NewRow(const std::string& name, bool winner) {
  auto& row = grid->Add<ui::Panel>(name);
  row.size = kRowSize;
  row.localScale = {1, 1};
  row.color = winner ? ui::theme::kAction : Color::Rgb(40, 60, 90);
  ui::AddLabel(row, "pos", {-330, 0}, {80, 40}, 24);
  ui::AddSprite(row, "picture", {-250, 0}, {52, 52});
  ui::AddLabel(row, "name", {-40, 0}, {320, 40}, 24);
  ui::AddSprite(row, "escudoRival", {200, 0}, {48, 48});
  ui::AddLabel(row, "score", {300, 0}, {120, 40}, 24);
  // Drawn at the grid's depth, whatever depth the panel was given.
  SameDepth(row, grid->depth);
  return row;
}

std::string ManagerRanking::ScoreText(CargarBBDD& bbdd, const std::string& score) {
  const int id = IdOfScore(score);
  // A score that names no opponent (not a number, or an id no team has)
  // leaves the row without tournament and match rather than breaking it.
  if (id == 0) return {};
  const int tournament = bbdd.RecuperarTorneoRanking(id);
  if (tournament == 0) return {};
  return " " + std::to_string(tournament) + "-" + std::to_string(bbdd.RecuperarPartidoRanking(id, tournament));
}

void ManagerRanking::addPeople(int pos, const std::string& name, const std::string& score,
                               const std::string& texture, bool itsMe) {
  if (!grid) return;
  CargarBBDD& bbdd = Game().Part<GameStore>().store();
  num += 1;
  ui::Widget& row = NewRow("people" + std::to_string(num), pos == 1);
  if (itsMe) {
    row.tags.emplace_back("itsMe");
    if (pos != 1) row.color = kOwnColour;
  }
  if (auto* l = LabelOf(row, "name")) l->SetText(name);
  if (auto* l = LabelOf(row, "pos")) l->SetText(std::to_string(pos));
  if (auto* l = LabelOf(row, "score")) l->SetText(ScoreText(bbdd, score));
  const int id = IdOfScore(score);
  if (auto* s = row.FindAs<ui::Sprite>("escudoRival")) s->SetSprite({}, id ? bbdd.RecuperarEscudo(id) : std::string());
  if (auto* s = row.FindAs<ui::Sprite>("picture")) s->SetSprite({}, texture);
  if (pos == 1) {
    // Half a row of space under the winner.
    auto& spacer = grid->Add<ui::Widget>("people1_5");
    spacer.size = {kRowSize.x, kRowSize.y / 2};
    spacer.depth = grid->depth;
  }
  grid->Reposition();
}

void ManagerRanking::addMe(int pos, const std::string& name, const std::string& score,
                           const std::string& texture) {
  if (!grid) return;
  // A number of its own, after every ranked row (reusing the last row's
  // number would put two rows under one name).
  num += 1;
  ui::Widget& row = NewRow("people" + std::to_string(num), false);
  row.tags.emplace_back("itsMe");
  row.color = kOwnColour;
  if (auto* l = LabelOf(row, "name")) l->SetText(name);
  if (auto* l = LabelOf(row, "pos")) l->SetText(">" + std::to_string(pos));
  if (auto* l = LabelOf(row, "score")) l->SetText(score);
  if (auto* s = row.FindAs<ui::Sprite>("picture")) s->SetSprite({}, texture);
  grid->Reposition();
}

void ManagerRanking::clearPeople() {
  if (grid) {
    for (const auto& c : grid->children()) c->Destroy();
  }
  num = 0;
}

void ManagerRanking::ChangeToWorld() {
  if (World) World->SetActive(true);
  if (Friends) Friends->SetActive(false);
}

void ManagerRanking::ChangeToFriend() {
  if (World) World->SetActive(false);
  if (Friends) Friends->SetActive(true);
}

ui::Widget* ManagerRanking::BuscarPanelRanking(ui::Widget& root) {
  pnRanking = root.FindWithTag(TAG_PANEL);
  return pnRanking;
}

void ManagerRanking::ShowList(const LeaderboardList& list) {
  clearPeople();
  // The best few, then the user's own row when he is not among them.
  bool meShown = false;
  for (size_t i = 0; i < list.people.size() && i < VISIBLE_ROWS; ++i) {
    const LeaderboardEntry& e = list.people[i];
    addPeople(e.pos, e.name, e.score, {}, e.itsMe);
    meShown = meShown || e.itsMe;
  }
  if (list.me.pos > 0 && !meShown) {
    addMe(list.me.pos, list.me.name, ScoreText(Game().Part<GameStore>().store(), list.me.score), {});
  }
}

}  // namespace cancha
