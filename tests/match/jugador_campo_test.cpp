// The on-field player: speed and the movement step, the nearby list, tackle
// detection from trigger overlaps, freezing, energy and the keeper's spot.

#include "match/jugador_campo.h"

#include <gtest/gtest.h>

#include "match_fixture.h"

namespace cancha::test {
namespace {

using JugadorCampoTest = MatchBase;

TEST_F(JugadorCampoTest, SpeedAndTheDoubledStep) {
  struct Row {
    int speed;
    float maxStep;  // what one step may cover: twice the speed
  };
  for (const Row& f : {Row{0, 0.018f}, Row{999, 0.036f}, Row{499, 0.009f * 2.0f * (1.0f + 499.0f / 999.0f)}}) {
    JugadorCampo& jc = Place(Starter(1, 7, f.speed), {0.0f, 0.0f});
    EXPECT_NEAR(jc.Speed() * 2.0f, f.maxStep, 1e-6f) << f.speed;
    // Far target: exactly one full step.
    jc.MoverHacia({5.0f, 0.0f});
    EXPECT_NEAR(jc.posicion().x, f.maxStep, 1e-6f) << f.speed;
    // A target nearer than the speed is overshot by the same distance.
    jc.gameObject().SetPosition({0.0f, 0.0f});
    jc.MoverHacia({0.005f, 0.0f});
    EXPECT_NEAR(jc.posicion().x, 0.010f, 1e-6f) << f.speed;
    engine->Destroy(jc.gameObject());
  }
}

TEST_F(JugadorCampoTest, InRegionMeansCloserThanThreeHundredthsToItsCentre) {
  JugadorCampo& jc = Place(Starter(1, 3), {0.0f, 0.0f});
  jc.regionDefensa = PitchRect{-1.0f, -1.0f, 2.0f, 2.0f};  // nobody carries: defence region
  EXPECT_TRUE(jc.EstaEnRegion());
  jc.gameObject().SetPosition({0.0299f, 0.0f});
  EXPECT_TRUE(jc.EstaEnRegion());
  jc.gameObject().SetPosition({0.0301f, 0.0f});
  EXPECT_FALSE(jc.EstaEnRegion());
}

TEST_F(JugadorCampoTest, WanderingWithAStillDirectionDriftsAwayFromTheOrigin) {
  JugadorCampo& jc = Place(Starter(1, 6, 0), {1.0f, 0.0f});
  jc.regionDefensa = PitchRect{0.5f, -0.5f, 1.0f, 1.0f};  // centre (1, 0)
  jc.desplazamiento = {0.0f, 0.0f};
  // 0.018 per step along +x from (1, 0) until the 0.35 square (half side
  // 0.175) stops him: 9 moves, then a call that stays and draws anew.
  for (int i = 1; i <= 9; ++i) {
    jc.MoverseEnRegion();
    EXPECT_NEAR(jc.posicion().x, 1.0f + static_cast<float>(i) * 0.018f, 1e-4f) << i;
    EXPECT_EQ(jc.desplazamiento, Vec2(0.0f, 0.0f));
  }
  const Vec2 before = jc.posicion();
  jc.MoverseEnRegion();
  EXPECT_EQ(jc.posicion(), before);
  EXPECT_NEAR(jc.posicion().y, 0.0f, 1e-6f);
  EXPECT_NEAR(jc.regionAux.width, 0.35f, 1e-6f);
  EXPECT_NEAR(jc.regionAux.center().x, 1.0f, 1e-6f);
}

TEST_F(JugadorCampoTest, GastaEnergia) {
  struct Row {
    int energy, cost, powerCost;
    bool withPower;
    int expected;
  };
  for (const Row& f : {Row{3, 5, 0, false, 0}, Row{0, -5, 0, false, 0}, Row{50, 5, 10, true, 35},
                       Row{10, 10, 0, false, 0}, Row{100, 1, 0, false, 99}, Row{7, 0, 3, true, 4}}) {
    JugadorCampo& jc = Place(Starter(1, 7, 400, f.energy), {0.0f, 0.0f});
    std::optional<Habilidad> h;
    if (f.withPower) h = Habilidad(1, "x", 10, "pase", f.powerCost, "pase_fuego");
    jc.GastaEnergia(f.cost, h);
    EXPECT_EQ(jc.datos->valorenergiaactual, f.expected) << f.energy << " - " << f.cost;
  }
}

// ---- ListaJugadoresCercanos

class NearestListTest : public MatchBase {
 protected:
  void SetUp() override {
    MatchBase::SetUp();
    owner = &Place(Starter(1, 7), {0.0f, 0.0f});
    for (int i = 0; i < 5; ++i) a[i] = &Place(Starter(2, 2 + i), {0.1f * static_cast<float>(i + 1), 0.0f});
    list = ListaJugadoresCercanos(owner);
  }
  JugadorCampo* owner = nullptr;
  JugadorCampo* a[5] = {};  // a[i] at distance 0.1 * (i + 1)
  ListaJugadoresCercanos list;
};

TEST_F(NearestListTest, OrdersNearestFirstAndKeepsThree) {
  list.Add(a[2]);
  list.Add(a[0]);
  list.Add(a[1]);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list[0], a[0]);
  EXPECT_EQ(list[1], a[1]);
  EXPECT_EQ(list[2], a[2]);
  // Full: a farther one changes nothing.
  list.Add(a[4]);
  EXPECT_EQ(list.items(), (std::vector<JugadorCampo*>{a[0], a[1], a[2]}));
  // A nearer one pushes the farthest out.
  a[3]->gameObject().SetPosition({0.15f, 0.0f});
  list.Add(a[3]);
  EXPECT_EQ(list.items(), (std::vector<JugadorCampo*>{a[0], a[3], a[1]}));
}

TEST_F(NearestListTest, TiesGoAfterOwnerIgnoredDuplicatesAllowed) {
  a[1]->gameObject().SetPosition({0.0f, 0.1f});  // same distance as a[0]
  list.Add(a[0]);
  list.Add(a[1]);
  EXPECT_EQ(list.items(), (std::vector<JugadorCampo*>{a[0], a[1]}));
  list.Add(owner);
  EXPECT_EQ(list.Count(), 2);
  list.Add(a[0]);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.IndexOf(a[0]), 0);
  EXPECT_TRUE(list.Remove(a[0]));
  EXPECT_TRUE(list.Contains(a[0]));  // the duplicate is still there
  list.RemoveAt(7);                   // out of range: ignored
  EXPECT_EQ(list.Count(), 2);
  list.Clear();
  EXPECT_TRUE(list.empty());
}

// ---- tackle detection through the trigger world

class TackleTest : public MatchBase {
 protected:
  void SetUp() override {
    MatchBase::SetUp();
    carrier = &Place(Starter(1, 7), {0.0f, 0.0f});
    rival1 = &Place(Starter(2, 4), {2.0f, 0.0f});
    rival2 = &Place(Starter(2, 5), {-2.0f, 0.0f});
    teammate = &Place(Starter(1, 8), {0.0f, 2.0f});
    Step();
    logic->SetJugadorPosesion(carrier);
    logic->SetCorriendoFrente(true);
    Step();
  }
  JugadorCampo* carrier = nullptr;
  JugadorCampo* rival1 = nullptr;
  JugadorCampo* rival2 = nullptr;
  JugadorCampo* teammate = nullptr;
};

TEST_F(TackleTest, OverlapStartStayAndEnd) {
  // The carrier's sphere is 0.36 at scale 1, a rival's 0.3 at 0.65: they
  // overlap below 0.555. At 0.4 the rival is listed but too far to tackle.
  rival1->gameObject().SetPosition({0.4f, 0.0f});
  teammate->gameObject().SetPosition({0.0f, 0.3f});
  Step();
  EXPECT_TRUE(carrier->listaJugadoresCercanos.Contains(rival1));
  EXPECT_FALSE(carrier->listaJugadoresCercanos.Contains(teammate));
  Step(3);
  EXPECT_FALSE(logic->isEntrada);
  // Closer than 0.17 while overlapping: the pending check raises the tackle.
  rival1->gameObject().SetPosition({0.16f, 0.0f});
  Step(2);
  EXPECT_TRUE(logic->isEntrada);
  EXPECT_EQ(logic->oponenteActual, rival1);
  EXPECT_EQ(carrier->listaJugadoresQueEntran.items(), std::vector<JugadorCampo*>{rival1});
  // Leaving the overlap removes a listed rival and cancels the check.
  logic->isEntrada = false;
  rival1->gameObject().SetPosition({0.4f, 0.0f});
  Step(2);
  ASSERT_TRUE(carrier->listaJugadoresCercanos.Contains(rival1));
  rival1->gameObject().SetPosition({3.0f, 0.0f});
  Step();
  EXPECT_TRUE(carrier->listaJugadoresCercanos.empty());
  EXPECT_FALSE(carrier->IsInvoking(JugadorCampo::TACKLE_CHECK_CALL));
}

TEST_F(TackleTest, TwoRivalsWithinReachTheLaterInListOrderIsTheTackler) {
  rival1->gameObject().SetPosition({0.10f, 0.0f});
  rival2->gameObject().SetPosition({-0.15f, 0.0f});
  Step(3);
  EXPECT_TRUE(logic->isEntrada);
  EXPECT_EQ(logic->oponenteActual, rival2);  // the farther of the two
  EXPECT_EQ(carrier->listaJugadoresQueEntran.Count(), 2);
}

TEST_F(TackleTest, NothingHappensWhileOpenPlayIsNotRunningOrForNonCarriers) {
  logic->SetCorriendoFrente(false);
  rival1->gameObject().SetPosition({0.1f, 0.0f});
  Step(3);
  EXPECT_FALSE(logic->isEntrada);
  // A non-carrier never collects anyone.
  logic->SetCorriendoFrente(true);
  rival2->gameObject().SetPosition({0.0f, 1.9f});
  Step(3);
  EXPECT_TRUE(teammate->listaJugadoresCercanos.empty());
}

// The carrier's contacts count only in open play, and his circle reports
// them only then: whichever of a new carrier and open play comes first, the
// tackle must still be seen.
TEST_F(TackleTest, ATackleIsSeenWhicheverOfNewCarrierAndOpenPlayComesFirst) {
  for (const bool openPlayFirst : {false, true}) {
    SCOPED_TRACE(openPlayFirst ? "open play first" : "new carrier first");
    logic->SetCorriendoFrente(false);
    logic->SetJugadorPosesion(carrier);
    rival1->gameObject().SetPosition({2.0f, 0.0f});
    Step(2);
    logic->isEntrada = false;
    if (openPlayFirst) logic->SetCorriendoFrente(true);
    logic->SetJugadorPosesion(rival1);
    if (!openPlayFirst) logic->SetCorriendoFrente(true);
    carrier->gameObject().SetPosition({1.9f, 0.0f});
    Step(3);
    EXPECT_TRUE(logic->isEntrada);
    EXPECT_EQ(logic->oponenteActual, carrier);
    // The former carrier, now a rival, hears nothing of his own contacts.
    EXPECT_TRUE(carrier->listaJugadoresCercanos.empty());
  }
}

TEST_F(TackleTest, ChangeOfCarrierLooksAndClearsLists) {
  EXPECT_EQ(carrier->sprite, "ball");
  EXPECT_EQ(carrier->gameObject().localScale().x, 1.0f);
  EXPECT_NEAR(carrier->sphere()->radius(), 0.36f, 1e-6f);
  carrier->listaJugadoresCercanos.Add(rival1);
  logic->SetJugadorPosesion(rival1);
  EXPECT_EQ(carrier->sprite, "jugadorPlayer");
  EXPECT_EQ(carrier->gameObject().localScale().x, 0.65f);
  EXPECT_TRUE(carrier->listaJugadoresCercanos.empty());
  EXPECT_NEAR(carrier->sphere()->radius(), 0.36f, 1e-6f);  // stays
  EXPECT_EQ(rival1->sprite, "ball");
  EXPECT_EQ(logic->idEquipoPosesion(), 2);
}

// ---- freeze

TEST_F(JugadorCampoTest, FreezeSwitchesTheSphereAndFadesOnlyOncePlayRuns) {
  JugadorCampo& jc = Place(Starter(2, 6), {0.0f, 0.0f});
  Step();
  logic->SetCorriendoFrente(false);
  jc.tiempoCongelacionRegate = 2.0f;
  jc.CongelarsePorRegate();
  EXPECT_TRUE(jc.esperandoIndividualmente);
  EXPECT_EQ(jc.tiempoCongelacionRegate, 0.0f);
  EXPECT_FALSE(jc.sphere()->colliderEnabled());
  Step(5);
  EXPECT_EQ(jc.spriteTint.a, 1.0f);
  logic->SetCorriendoFrente(true);
  Step(2);
  EXPECT_EQ(jc.spriteTint.a, 0.5f);
  jc.DescongelarsePorRegate();
  EXPECT_FALSE(jc.esperandoIndividualmente);
  EXPECT_TRUE(jc.sphere()->colliderEnabled());
  EXPECT_EQ(jc.spriteTint, PlayerTint{});
}

TEST_F(JugadorCampoTest, UnfreezingBeforePlayRunsCancelsThePendingFade) {
  JugadorCampo& jc = Place(Starter(2, 6), {0.0f, 0.0f});
  Step();
  jc.CongelarsePorRegate();
  jc.DescongelarsePorRegate();
  logic->SetCorriendoFrente(true);
  Step(3);
  EXPECT_EQ(jc.spriteTint.a, 1.0f);
}

// ---- defending

TEST_F(JugadorCampoTest, KeeperCarrierSendsDefendersBackToWandering) {
  PorteroCampo& keeper = static_cast<PorteroCampo&>(Place(Starter(1, 1), {-3.0f, 0.0f}));
  JugadorCampo& defender = Place(Starter(2, 9), {-2.5f, 0.0f});
  defender.regionDefensa = PitchRect{-3.0f, -0.5f, 1.0f, 1.0f};
  defender.estaPersiguiendo = true;
  logic->SetJugadorPosesion(&keeper);
  EXPECT_TRUE(defender.CortarAtacante(&keeper));
  EXPECT_FALSE(defender.estaPersiguiendo);
}

TEST_F(JugadorCampoTest, OnlyTheNearestChasesACarrierOutsideHisRegion) {
  JugadorCampo& carrier = Place(Starter(1, 9), {0.0f, 0.0f});
  JugadorCampo& near = Place(Starter(2, 3), {1.0f, 0.0f});
  JugadorCampo& far = Place(Starter(2, 4), {2.0f, 0.0f});
  for (JugadorCampo* d : {&near, &far}) d->regionDefensa = PitchRect{0.5f, -1.0f, 2.0f, 2.0f};
  logic->SetJugadorPosesion(&carrier);
  near.CortarAtacante(&carrier);
  far.CortarAtacante(&carrier);
  EXPECT_TRUE(near.estaPersiguiendo);
  EXPECT_FALSE(far.estaPersiguiendo);
  EXPECT_LT(near.posicion().x, 1.0f);  // moved towards the carrier's line
}

TEST_F(JugadorCampoTest, KeeperStandsJustOutOfHisGoalTowardsTheBall) {
  PorteroCampo& keeper = static_cast<PorteroCampo&>(Place(Starter(2, 1), {0.0f, 0.0f}));
  keeper.lado = LadoCampo::Derecho;
  JugadorCampo& carrier = Place(Starter(1, 9), {3.2f, 1.0f});
  logic->SetJugadorPosesion(&carrier);
  keeper.DefenderPorteria();
  EXPECT_NEAR(keeper.posicion().x, 3.2f, 1e-6f);
  EXPECT_NEAR(keeper.posicion().y, 0.04f, 1e-6f);
  // On the goal point itself: no direction, so on the goal point.
  carrier.gameObject().SetPosition({3.2f, 0.0f});
  keeper.DefenderPorteria();
  EXPECT_EQ(keeper.posicion(), Vec2(3.2f, 0.0f));
}

TEST_F(JugadorCampoTest, ManualCarrierFollowsTheJoystickWithinTheLimits) {
  struct Joystick final : MatchUi {
    Vec2 axes;
    float GetAxis(std::string_view axis) const override { return axis == "Horizontal" ? axes.x : axes.y; }
  } joy;
  logic->SetMatchUi(&joy);
  logic->controlManual = true;
  JugadorCampo& jc = Place(Starter(1, 9, 999), {3.19f, 1.99f});
  jc.corriendo = false;
  logic->joystickUsed = false;
  logic->SetJugadorPosesion(&jc);
  joy.axes = {1.0f, 1.0f};
  jc.IrAPorteria();
  EXPECT_TRUE(jc.corriendo);
  EXPECT_TRUE(logic->joystickUsed);
  EXPECT_NEAR(jc.posicion().x, 3.2f, 1e-6f);  // held on the goal line
  EXPECT_NEAR(jc.posicion().y, 2.0f, 1e-6f);  // and on the top limit
  joy.axes = {0.0f, 0.0f};
  jc.IrAPorteria();
  EXPECT_FALSE(jc.corriendo);
  logic->SetMatchUi(nullptr);
}

}  // namespace
}  // namespace cancha::test
