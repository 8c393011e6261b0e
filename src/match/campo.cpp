/*
 * Places the players of both teams on the pitch: grid tables for five formations become start
 * points, attack regions and defence regions in pitch units. Awake finds the scene markers and
 * measures the pitch; the tables are built later, on the first query, and kept behind the
 * initialized flags. A query picks the user's or the CPU's map by half and side, mirrors the entry
 * for the right-hand side and only then adds the pivot position. Sizes must therefore be measured
 * before tables are built, and tables hold pivot-relative values for a team attacking to the
 * right.
 */
#include "match/campo.h"

#include <cassert>
#include <string>

#include "match/game_logic.h"
#include "platform/core/engine.h"
#include "platform/core/game_context.h"

namespace cancha {

namespace {

// One row of a formation table in grid units: attack x and y ranges, defence
// x and y ranges, initial point. Columns run 0..9 along the pitch, rows 0..4
// across it.
struct TableRow {
  // Attack region as column range then row range. In kTable442 the tenth row starts 6, 9, 0, 3, so
  // that player attacks in columns 6 to 9, rows 0 to 3.
  float ax0, ax1, ay0, ay1;
  // Defence region in the same order; the same tenth row continues 3, 7, 0, 2: columns 3 to 7,
  // rows 0 to 2.
  float dx0, dx1, dy0, dy1;
  // Start point, which may fall on half cells: 3, 1.5 is column 3, midway between rows 1 and 2.
  float ix, iy;
};

using Table = std::array<TableRow, 11>;

// Row order is the player id: the first row is id 1, so rows must not be reordered. Here ids 2 to
// 5 start in column 1, 6 to 9 in column 2, 10 and 11 in column 3. Regions of different players may
// overlap.
constexpr Table kTable442{{
    {0, 1, 1, 3, 0, 1, 1, 3, 0.5f, 2},
    {2, 6, 0, 1, 0, 3, 0, 2, 1, 0.5f},
    {2, 6, 1, 2, 0, 3, 1, 3, 1, 1.5f},
    {2, 6, 2, 3, 0, 3, 1, 3, 1, 2.5f},
    {2, 6, 3, 4, 0, 3, 2, 4, 1, 3.5f},
    {4, 9, 0, 1, 1, 5, 0, 2, 2, 0.5f},
    {4, 8, 0, 2, 1, 5, 1, 3, 2, 1.5f},
    {4, 8, 2, 4, 1, 5, 1, 3, 2, 2.5f},
    {4, 9, 3, 4, 1, 5, 2, 4, 2, 3.5f},
    {6, 9, 0, 3, 3, 7, 0, 2, 3, 1.5f},
    {6, 9, 1, 4, 3, 7, 2, 4, 3, 2.5f},
}};

// Ids 2 to 5 start in column 1, 6 to 8 in column 2, 9 to 11 in column 3. For the CPU, BuildTables
// replaces the attack regions of ids 6, 7 and 8.
constexpr Table kTable433{{
    {0, 1, 1, 3, 0, 1, 1, 3, 0.5f, 2},
    {2, 6, 0, 1, 0, 3, 0, 2, 1, 0.5f},
    {2, 6, 1, 2, 0, 3, 1, 3, 1, 1.5f},
    {2, 6, 2, 3, 0, 3, 1, 3, 1, 2.5f},
    {2, 6, 3, 4, 0, 3, 2, 4, 1, 3.5f},
    {4, 6, 1, 1, 1, 5, 0, 2, 2, 1},
    {4, 8, 1, 2, 1, 5, 1, 3, 2, 2},
    {4, 8, 3, 4, 1, 5, 2, 4, 2, 3},
    {5, 9, 3, 4, 3, 7, 2, 4, 3, 3},
    {6, 9, 0, 3, 3, 7, 0, 3, 3, 1},
    {6, 9, 1, 4, 3, 7, 1, 3, 3, 2},
}};

// Ids 2 to 4 start in column 1, 5 to 8 in column 2, 9 to 11 in column 3.
constexpr Table kTable343{{
    {0, 1, 1, 3, 0, 1, 1, 3, 0.5f, 2},
    {2, 6, 0, 1, 0, 3, 0, 2, 1, 1},
    {2, 6, 1, 3, 0, 3, 1, 3, 1, 2},
    {2, 6, 2.5f, 4, 0, 3, 2, 4, 1, 3},
    {4, 9, 0, 1, 1, 5, 0, 2, 2, 0.5f},
    {4, 8, 0, 2, 1, 5, 1, 3, 2, 1.5f},
    {4, 8, 2, 4, 1, 5, 1, 3, 2, 2.5f},
    {4, 9, 3, 4, 1, 5, 2, 4, 2, 3.5f},
    {5, 9, 3, 4, 3, 7, 2, 4, 3, 3},
    {6, 9, 0, 3, 3, 7, 0, 3, 3, 1},
    {6, 9, 1, 4, 3, 7, 1, 3, 3, 2},
}};

// Ids 8 to 11 start in column 3 and their defence regions reach back to column 2, one further than
// the front players of 442, 433 and 343.
constexpr Table kTable334{{
    {0, 1, 1, 3, 0, 1, 1, 3, 0.5f, 2},
    {2, 6, 0, 1, 0, 3, 0, 2, 1, 1},
    {2, 6, 1, 3, 0, 3, 1, 3, 1, 2},
    {2, 6, 2.5f, 4, 0, 3, 2, 4, 1, 3},
    {4, 8, 0, 1.5f, 1, 5, 0, 2, 2, 1},
    {4, 8, 1, 3, 1, 5, 1, 3, 2, 2},
    {4, 8, 2.5f, 4, 1, 5, 2, 4, 2, 3},
    {5, 9, 0, 1, 2, 7, 0, 1, 3, 0.5f},
    {5, 9, 3, 4, 2, 7, 3, 4, 3, 3.5f},
    {6, 9, 0, 3, 2, 7, 1, 2, 3, 1.5f},
    {6, 9, 1, 4, 2, 7, 2, 3, 3, 2.5f},
}};

// Ids 6 and 7 hold the middle alone, and their attack regions end at column 6, where the middle
// players of 334 reach column 8.
constexpr Table kTable424{{
    {0, 1, 1, 3, 0, 1, 1, 3, 0.5f, 2},
    {2, 6, 0, 1, 0, 3, 0, 2, 1, 0.5f},
    {2, 6, 1, 2, 0, 3, 1, 3, 1, 1.5f},
    {2, 6, 2, 3, 0, 3, 1, 3, 1, 2.5f},
    {2, 6, 3, 4, 0, 3, 2, 4, 1, 3.5f},
    {4, 6, 1, 2, 1, 5, 0, 2, 2, 1.5f},
    {4, 6, 2, 3, 1, 5, 2, 4, 2, 2.5f},
    {5, 9, 0, 1, 2, 7, 0, 1, 3, 0.5f},
    {5, 9, 3, 4, 2, 7, 3, 4, 3, 3.5f},
    {6, 9, 0, 3, 2, 7, 1, 2, 3, 1.5f},
    {6, 9, 1, 4, 2, 7, 2, 3, 3, 2.5f},
}};

const Table* TableOf(Posiciones p) {
  switch (p) {
    case Posiciones::_442: return &kTable442;
    case Posiciones::_433: return &kTable433;
    case Posiciones::_343: return &kTable343;
    case Posiciones::_334: return &kTable334;
    case Posiciones::_424: return &kTable424;
  }
  // Reached only by a value outside the five cases; BuildTables then returns empty tables and the
  // queries use their fallbacks.
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------

void Campo::Awake() {
  FindSceneRefs();
  Measure();
}

void Campo::FindSceneRefs() {
  GameObject& go = gameObject();
  // Looks up a child only while the reference is null, so one set beforehand is kept.
  auto findChild = [&](GameObject*& ref, std::string_view name) {
    if (!ref) ref = go.FindChild(name);
  };
  findChild(pivote, pitch_scene::PIVOT_NAME);
  findChild(porteriaIzq, pitch_scene::LEFT_GOAL_NAME);
  findChild(porteriaDcha, pitch_scene::RIGHT_GOAL_NAME);
  findChild(limiteArriba, pitch_scene::TOP_LIMIT_NAME);
  findChild(limiteDebajo, pitch_scene::BOTTOM_LIMIT_NAME);
}

void Campo::Measure() {
  // The horizontal factor scales both sides, as the pitch picture is only
  // ever scaled uniformly.
  factorEscalado = gameObject().lossyScale().x;
  ANCHO_CAMPO = drawnSize.x * factorEscalado;
  ALTO_CAMPO = drawnSize.y * factorEscalado;
  ANCHO_REGION_MINIMA = ANCHO_CAMPO / NUMERO_DIVISIONES_ANCHO;
  // A quarter of the height per row, matching rows 0 to 4 in the tables; a different row count
  // needs this factor changed too.
  ALTO_REGION_MINIMA = ALTO_CAMPO * 0.25f;
}

// Converts one formation from grid cells to pitch lengths, for all three maps at once. The results
// are finished lengths measured from the pivot, so a later change of scale does not resize them.
TeamTables Campo::BuildTables(Posiciones formacion, bool cpu) const {
  TeamTables t;
  const Table* table = TableOf(formacion);
  if (!table) return t;
  // A bound of 9 columns or 4 rows is the pitch edge itself, so rounding in
  // the grid size never leaves a sliver outside the last region.
  auto X = [&](float cols) { return cols >= NUMERO_DIVISIONES_ANCHO ? ANCHO_CAMPO : cols * ANCHO_REGION_MINIMA; };
  auto Y = [&](float rows) { return rows >= NUMERO_DIVISIONES_ALTO ? ALTO_CAMPO : rows * ALTO_REGION_MINIMA; };
  for (int k = 0; k < 11; ++k) {
    const TableRow& f = (*table)[static_cast<size_t>(k)];
    // Map keys are player ids 1 to 11, while table rows count from 0.
    const int id = k + 1;
    PitchRect attack = PitchRect::MinMax({X(f.ax0), Y(f.ay0)}, {X(f.ax1), Y(f.ay1)});
    if (cpu && formacion == Posiciones::_433) {
      // The CPU's 4-3-3 spreads its midfield differently; number 7 starts
      // from an absolute 1.5 pitch units, not 1.5 rows.
      if (id == 6) attack = PitchRect::MinMax({X(4), Y(0)}, {X(6), Y(1)});
      if (id == 7) attack = PitchRect::MinMax({X(4), 1.5f}, {X(8), Y(2)});
      if (id == 8) attack = PitchRect::MinMax({X(4), Y(2.5f)}, {X(8), Y(4)});
    }
    t.attack[id] = attack;
    t.defence[id] = PitchRect::MinMax({X(f.dx0), Y(f.dy0)}, {X(f.dx1), Y(f.dy1)});
    t.start[id] = Vec2{X(f.ix), Y(f.iy)};
  }
  return t;
}

Posiciones Campo::UserFormation() {
  std::string idPos;
  if (readSavedFormation) {
    // The hook, when set, takes precedence over the preference kept by GameLogic.
    idPos = readSavedFormation();
  } else if (GameLogic* gl = engine().context().FindPart<GameLogic>()) {
    idPos = gl->GetPref("idPos");
  }
  posiciones = FormationFromName(idPos);
  return posiciones;
}

// Each call makes a fresh draw and overwrites posiciones2, so calling it just to read the current
// formation would change it. An empty list gives 442 without using a random number.
Posiciones Campo::DrawCpuFormation() {
  RandomSource& rng = random ? *random : Game().random();
  if (formacionContr.empty()) {
    posiciones2 = Posiciones::_442;
    return posiciones2;
  }
  // Every listed formation must be reachable: the draw's upper bound is the
  // list size, so the last entry (442) is drawn as often as the others.
  const int i = rng.Range(0, static_cast<int>(formacionContr.size()));
  // The list holds plain numbers, and the underscore turns one into a formation name: 433 becomes
  // "_433".
  const std::string name = "_" + std::to_string(formacionContr[static_cast<size_t>(i)]);
  posiciones2 = FormationFromName(name);
  return posiciones2;
}

void Campo::Initialize() {
  // Tables are built once; while the flag stays set, a newly saved formation does not alter them.
  if (initialized) return;
  // Measures again because the scale may have changed since Awake, and BuildTables multiplies by
  // these sizes.
  Measure();
  mapPosicionesAtaque = BuildTables(UserFormation(), false).attack;
  mapPosicionesDefensa = BuildTables(UserFormation(), false).defence;
  mapPosicionesIniciales = BuildTables(UserFormation(), false).start;
  initialized = true;
}

void Campo::InitializeDos() {
  if (initialized2) return;
  Measure();
  // Each table draws its own formation, so the CPU's attack, defence and
  // kick-off shapes may differ within one match.
  mapPosicionesAtaque2 = BuildTables(DrawCpuFormation(), true).attack;
  mapPosicionesDefensa2 = BuildTables(DrawCpuFormation(), true).defence;
  mapPosicionesIniciales2 = BuildTables(DrawCpuFormation(), true).start;
  initialized2 = true;
}

int Campo::CurrentHalf() const {
  if (readHalf) return readHalf();
  if (GameLogic* gl = engine().context().FindPart<GameLogic>()) return gl->numeroParte;
  // With neither a hook nor a GameLogic, the first half is assumed.
  return 1;
}

// The teams swap sides after the first half: the user's tables serve the left in half 1 and the
// right in any other half.
bool Campo::UsesUserTables(LadoCampo side) const {
  const bool firstHalf = CurrentHalf() == 1;
  return firstHalf ? side == LadoCampo::Izquierdo : side == LadoCampo::Derecho;
}

Vec2 Campo::GetPosicionInicial(int id, LadoCampo lado) {
  Initialize();
  if (CurrentHalf() == 1) InitializeDos();
  const auto& regions = UsesUserTables(lado) ? mapPosicionesIniciales : mapPosicionesIniciales2;
  auto it = regions.find(id);
  // Only 1..11 exist; anything else stands on the pitch centre rather than
  // at a made-up corner.
  Vec2 p = it != regions.end() ? it->second : Vec2{ANCHO_CAMPO * 0.5f, ALTO_CAMPO * 0.5f};
  // Mirroring has to come before the pivot is added, as it reflects within 0 to ANCHO_CAMPO and 0
  // to ALTO_CAMPO. The centre fallback is unchanged by it.
  if (lado == LadoCampo::Derecho) p = Vector2Contrario(p);
  return GetVect2Reposicionado(p);
}

PitchRect Campo::GetRegionAtaque(int id, LadoCampo lado) {
  Initialize();
  if (CurrentHalf() == 1) InitializeDos();
  const auto& regions = UsesUserTables(lado) ? mapPosicionesAtaque : mapPosicionesAtaque2;
  auto it = regions.find(id);
  // An unknown id gets the whole pitch, which mirrors onto itself.
  PitchRect r = it != regions.end() ? it->second : PitchRect{0, 0, ANCHO_CAMPO, ALTO_CAMPO};
  if (lado == LadoCampo::Derecho) r = RectContrario(r);
  return GetRectReposicionado(r);
}

PitchRect Campo::GetRegionDefensa(int id, LadoCampo lado) {
  Initialize();
  if (CurrentHalf() == 1) InitializeDos();
  const auto& regions = UsesUserTables(lado) ? mapPosicionesDefensa : mapPosicionesDefensa2;
  auto it = regions.find(id);
  PitchRect r = it != regions.end() ? it->second : PitchRect{0, 0, ANCHO_CAMPO, ALTO_CAMPO};
  if (lado == LadoCampo::Derecho) r = RectContrario(r);
  return GetRectReposicionado(r);
}

// Half-turn about the pitch centre. The far corner becomes the new origin, hence the width and
// height in the subtraction: columns 6 to 9, rows 0 to 3 become columns 0 to 3, rows 1 to 4.
PitchRect Campo::RectContrario(PitchRect r) const {
  return {ANCHO_CAMPO - (r.x + r.width), ALTO_CAMPO - (r.y + r.height), r.width, r.height};
}

Vec2 Campo::Vector2Contrario(Vec2 p) const { return {ANCHO_CAMPO - p.x, ALTO_CAMPO - p.y}; }

PitchRect Campo::GetRectReposicionado(PitchRect r) const {
  // The pivot is read on every call, so moving it shifts all results without rebuilding the
  // tables.
  const Vec2 o = pivote ? pivote->position() : pitch_scene::PIVOT_POSITION;
  return PitchRect::MinMax(r.min() + o, r.max() + o);
}

Vec2 Campo::GetVect2Reposicionado(Vec2 p) const {
  const Vec2 o = pivote ? pivote->position() : pitch_scene::PIVOT_POSITION;
  return p + o;
}

Vec2 Campo::LeftGoalPosition() const {
  if (porteriaIzq) return porteriaIzq->position();
  // Without a marker, the goal is the middle of the left edge, the same spot relative to the pivot
  // that CreatePitch uses.
  return GetVect2Reposicionado({0.0f, ALTO_CAMPO * 0.5f});
}

Vec2 Campo::RightGoalPosition() const {
  if (porteriaDcha) return porteriaDcha->position();
  return GetVect2Reposicionado({ANCHO_CAMPO, ALTO_CAMPO * 0.5f});
}

float Campo::TopLimitY() const {
  if (limiteArriba) return limiteArriba->position().y;
  // Y grows upwards, so the top limit lies a full pitch height above the pivot.
  return GetVect2Reposicionado({0.0f, ALTO_CAMPO}).y;
}

float Campo::BottomLimitY() const {
  if (limiteDebajo) return limiteDebajo->position().y;
  return GetVect2Reposicionado({0.0f, 0.0f}).y;
}

PitchRect Campo::WorldRect() const { return GetRectReposicionado({0.0f, 0.0f, ANCHO_CAMPO, ALTO_CAMPO}); }

Campo& Campo::CreatePitch(Engine& engine, GameObject* parent) {
  GameObject& go = engine.CreateObject(std::string(pitch_scene::PITCH_NAME), parent);
  go.SetLocalScale({pitch_scene::SCALE, pitch_scene::SCALE});
  // Children are placed in pitch-local units through the pivote, so the
  // points stay right whatever the pitch object's own position.
  GameObject& pivot = engine.CreateObject(std::string(pitch_scene::PIVOT_NAME), &go);
  pivot.SetPosition(go.position() + pitch_scene::PIVOT_POSITION);
  // The scale is multiplied in here because the offsets are added directly to the pivot's
  // position.
  const float drawnWidth = pitch_scene::DRAWN_LENGTH * pitch_scene::SCALE;
  const float drawnHeight = pitch_scene::DRAWN_WIDTH * pitch_scene::SCALE;
  auto child = [&](std::string_view name, Vec2 local) {
    GameObject& h = engine.CreateObject(std::string(name), &go);
    h.SetPosition(pivot.position() + local);
  };
  child(pitch_scene::LEFT_GOAL_NAME, {0.0f, drawnHeight * 0.5f});
  child(pitch_scene::RIGHT_GOAL_NAME, {drawnWidth, drawnHeight * 0.5f});
  child(pitch_scene::TOP_LIMIT_NAME, {0.0f, drawnHeight});
  child(pitch_scene::BOTTOM_LIMIT_NAME, {0.0f, 0.0f});
  // Added last, so that the pivot, goals and limits already exist when Awake looks for them by
  // name.
  return go.AddComponent<Campo>();
}

}  // namespace cancha
