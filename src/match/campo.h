#pragma once
// Campo: the pitch of the match scene.
//
// It measures the pitch, splits it into a grid of 9 columns by 4 rows and
// keeps, for each team, the region every player keeps to while his team
// attacks, the one he keeps to while it defends, and where he stands at every
// kick-off, keyed by his pitch number (1..11, 1 the goalkeeper). Tables are
// written for a team playing from the left goal to the right one; a team on
// the right reads them turned through 180 degrees about the pitch centre.
//
// What it is for: answering "where does number N of the team on side S
// belong" in world coordinates. What it is not for: moving anyone (that is
// JugadorCampo) or deciding sides (GameLogic puts the user on the left in the
// first half and on the right afterwards).

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/posiciones.h"
#include "platform/core/game_context.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/vec2.h"

namespace cancha {

class Engine;

/// The side of the pitch a team defends.
enum class LadoCampo : int { Izquierdo = 0, Derecho = 1 };

/// An axis-aligned rectangle (x min, y min, width, height), world or pitch units.
/// Not `Rect`: that name is the renderer's screen rectangle (platform/render).
struct PitchRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  static PitchRect MinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Edges included (a zero-height region still contains its own line).
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
  bool operator==(const PitchRect&) const = default;
};

// ---------------------------------------------------------------------------
// The pitch as scene data, chosen once. A grid row is then 1.0 and a column
// 0.711; the contest distances (0.869 for a full-strength shot, 0.17 and
// 0.238 for tackles, trigger radius 0.3 at player scale 0.65) read as a
// player expects. The pitch is centred on the world origin so the pitch
// picture and the camera need no offset.
// ---------------------------------------------------------------------------
namespace pitch_scene {
inline constexpr float DRAWN_LENGTH = 6.4f;  ///< drawn length of the pitch picture at scale 1
inline constexpr float DRAWN_WIDTH = 4.0f;   ///< drawn width of the pitch picture at scale 1
inline constexpr float SCALE = 1.0f;        ///< the pitch object's scale
/// World position of `pivote`, the pitch-local origin (bottom of the left goal line).
inline constexpr Vec2 PIVOT_POSITION{-3.2f, -2.0f};
/// Object names under the pitch object.
inline constexpr std::string_view PITCH_NAME = "Campo";
inline constexpr std::string_view PIVOT_NAME = "pivote";
inline constexpr std::string_view LEFT_GOAL_NAME = "porteriaIzq";
inline constexpr std::string_view RIGHT_GOAL_NAME = "porteriaDcha";
inline constexpr std::string_view TOP_LIMIT_NAME = "limiteArriba";
inline constexpr std::string_view BOTTOM_LIMIT_NAME = "limiteDebajo";
}  // namespace pitch_scene

/// The three tables of one team, pitch-local.
struct TeamTables {
  std::map<int, PitchRect> attack;
  std::map<int, PitchRect> defence;
  std::map<int, Vec2> start;
};

class Campo : public Component {
 public:
  static constexpr float NUMERO_DIVISIONES_ANCHO = 9.0f;  ///< grid columns along the pitch
  static constexpr float NUMERO_DIVISIONES_ALTO = 4.0f;   ///< grid rows across it

  float ANCHO_CAMPO = 0.0f;          ///< left goal line to right goal line, world units
  float ALTO_CAMPO = 0.0f;           ///< bottom touchline to top touchline, world units
  float ANCHO_REGION_MINIMA = 0.0f;  ///< one grid column
  float ALTO_REGION_MINIMA = 0.0f;   ///< one grid row
  float factorEscalado = 1.0f;       ///< the pitch object's horizontal scale; 1 until measured

  /// Drawn size of the pitch picture at scale 1 (scene data).
  Vec2 drawnSize{pitch_scene::DRAWN_LENGTH, pitch_scene::DRAWN_WIDTH};

  // The user's team.
  std::map<int, PitchRect> mapPosicionesAtaque, mapPosicionesDefensa;
  std::map<int, Vec2> mapPosicionesIniciales;
  // The CPU team.
  std::map<int, PitchRect> mapPosicionesAtaque2, mapPosicionesDefensa2;
  std::map<int, Vec2> mapPosicionesIniciales2;

  Posiciones posiciones = Posiciones::_442;   ///< the user's formation, set when built
  Posiciones posiciones2 = Posiciones::_442;  ///< the CPU formation last drawn
  /// Formations the CPU draws from, in this order.
  std::vector<int> formacionContr{433, 343, 334, 424, 442};
  bool initialized = false;   ///< the user's tables are built
  bool initialized2 = false;  ///< the CPU tables are built

  GameObject* pivote = nullptr;        ///< pitch-local origin
  GameObject* porteriaIzq = nullptr;   ///< centre of the left goal
  GameObject* porteriaDcha = nullptr;  ///< centre of the right goal
  GameObject* limiteArriba = nullptr;  ///< its y bounds the steered carrier from above
  GameObject* limiteDebajo = nullptr;  ///< and this one from below

  /// Reads the preference "idPos" (the user's saved formation). Unset: the
  /// match controller's preferences, or empty when there is none.
  std::function<std::string()> readSavedFormation;
  /// The match half (GameLogic::numeroParte). Unset: the controller's, or 1.
  std::function<int()> readHalf;
  /// Source of the CPU formation draws. Unset: Game().random().
  RandomSource* random = nullptr;

  /// Builds the user's tables, once.
  void Initialize();
  /// Builds the CPU tables, once.
  void InitializeDos();

  /// Initial position of number `id` of the team on side `lado`, world.
  Vec2 GetPosicionInicial(int id, LadoCampo lado);
  /// Attack region, world.
  PitchRect GetRegionAtaque(int id, LadoCampo lado);
  /// Defence region, world.
  PitchRect GetRegionDefensa(int id, LadoCampo lado);

  /// Turned through 180 degrees about the pitch centre (pitch-local).
  PitchRect RectContrario(PitchRect r) const;
  Vec2 Vector2Contrario(Vec2 p) const;
  /// Pitch-local to world (a pure shift by the pivote's world position).
  PitchRect GetRectReposicionado(PitchRect r) const;
  Vec2 GetVect2Reposicionado(Vec2 p) const;

  /// World points of the goals and of the vertical limits (the pitch's own
  /// scene data when the objects are missing).
  Vec2 LeftGoalPosition() const;
  Vec2 RightGoalPosition() const;
  float TopLimitY() const;
  float BottomLimitY() const;
  /// The whole pitch in world coordinates (after measuring).
  PitchRect WorldRect() const;

  /// The three tables of `formacion` in pitch-local units for the current
  /// measure; `cpu` applies the CPU's three `_433` attack differences. A
  /// value outside the five formations gives empty tables.
  TeamTables BuildTables(Posiciones formacion, bool cpu) const;

  /// Builds the pitch object ("Campo", scale 1) with its pivote, goals and
  /// limits as children, the Campo component on it.
  static Campo& CreatePitch(Engine& engine, GameObject* parent = nullptr);

  void Awake() override;

 private:
  void Measure();
  void FindSceneRefs();
  Posiciones UserFormation();
  Posiciones DrawCpuFormation();
  int CurrentHalf() const;
  bool UsesUserTables(LadoCampo side) const;

  ContextMember<Campo> member_{this};
};

}  // namespace cancha
