// The reward queue of a menu screen and what its card shows, and the
// music player.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "career/audio_manager.h"
#include "career/pref_keys.h"
#include "career/reward_queue.h"
#include "career/team_art.h"
#include "career/worn_kit.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/game_context.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/widgets.h"

namespace cancha::test {
namespace {

// Keeps each call from the queue as one string, in order, so a test can compare the whole
// sequence. Title and extra title are joined with no space, while the quantity follows a space
// that is written even when the label is empty.
struct FakeCard : RewardCardView {
  std::vector<std::string> log;
  void ShowCard(const RewardCardContent& t) override {
    log.push_back("show " + t.titleLocKey + t.extraTitle + " " + t.quantityLabel);
  }
  void HideCard() override { log.push_back("hide"); }
  void ShowCardPanel(bool visible) override { log.push_back(visible ? "panel on" : "panel off"); }
};

// The photo is fixed at "cara012", which the player card test expects to come back as face 12.
// Fields not set here keep the defaults of Jugador.
Jugador Player(int stars, std::string piel, std::string pos) {
  Jugador j;
  j.idjugador = 77;
  j.nombre = "Tito Volea";
  j.valorEstrellas = stars;
  j.valorPiel = std::move(piel);
  j.posicion = std::move(pos);
  j.valorfoto = "cara012";
  return j;
}

// Hiding the canvas is also the step that moves on: with entries left it shows the next one, and
// after the last it closes the panel. The test therefore calls show once and hide four times.
TEST(RewardQueue, ThreeEntriesAreShownOneAfterAnother) {
  RewardQueue q;
  FakeCard card;
  q.view = &card;
  q.rewardsToCanvas = {RewardToCanvas(50, RewardType::moneda),
                       RewardToCanvas(250, RewardType::poder),
                       RewardToCanvas(2, RewardType::botellaazul)};
  q.ShowRewardCanvas();
  EXPECT_EQ(q.currentCard()->titleLocKey, "reward_moneda");
  q.HideRewardCanvas();
  EXPECT_EQ(q.currentCard()->titleLocKey, "reward_poder");
  // An entry added while the card is open joins the same run.
  q.rewardsToCanvas.push_back(RewardToCanvas(1, RewardType::equipacion, std::nullopt, 3));
  // The late entry went to the back of the list, so this hide still brings up the bottles that
  // were already waiting and the kit comes after them.
  q.HideRewardCanvas();
  EXPECT_EQ(q.currentCard()->titleLocKey, "reward_bottle");
  q.HideRewardCanvas();
  EXPECT_EQ(q.currentCard()->titleLocKey, "equipaciones");
  EXPECT_TRUE(q.panelVisible());
  // Nothing is left behind the kit, so this hide ends the run: the list is emptied, the count
  // returns to 0 and the panel closes.
  q.HideRewardCanvas();
  EXPECT_TRUE(q.rewardsToCanvas.empty());
  EXPECT_EQ(q.rewardsGiven, 0);
  EXPECT_FALSE(q.panelVisible());
  EXPECT_FALSE(q.cardVisible());
  // The exact log fixes the order inside a step: the card is filled before the panel is switched
  // on, and hidden before the next is shown. "panel off" comes once, at the very end. The kit has
  // no quantity label, hence the trailing space in "show equipaciones ".
  EXPECT_EQ(card.log, (std::vector<std::string>{
                          "show reward_moneda x50", "panel on", "hide", "show reward_poder x250",
                          "panel on", "hide", "show reward_bottle x2", "panel on", "hide",
                          "show equipaciones ", "panel on", "hide", "panel off"}));
}

TEST(RewardQueue, ShowingAnEmptyQueueDoesNothing) {
  RewardQueue q;
  q.ShowRewardCanvas();
  EXPECT_FALSE(q.cardVisible());
  EXPECT_EQ(q.rewardsGiven, 0);
}

// One card to build and what it must show. The name becomes part of the gtest case name, so it has
// to be unique and made of letters and digits. A row with quantityShown false expects an empty
// quantityText.
struct CardRow {
  const char* name;
  int quantity;
  RewardType type;
  int equipment;
  const char* title;
  bool quantityShown;
  const char* quantityText;
  RewardCardContent::ImageKind image;
  const char* sprite;
};

class CardContent : public ::testing::TestWithParam<CardRow> {};

TEST_P(CardContent, TitleQuantityAndPicture) {
  const CardRow& r = GetParam();
  // No row is a player prize, so the player pointer can be null; that kind of card has its own
  // test below.
  const RewardCardContent t = CardContentFor(r.quantity, r.type, nullptr, r.equipment);
  EXPECT_EQ(t.titleLocKey, r.title);
  EXPECT_EQ(t.showQuantity, r.quantityShown);
  EXPECT_EQ(t.quantityLabel, r.quantityText);
  EXPECT_EQ(t.image, r.image);
  EXPECT_EQ(t.sprite, r.sprite);
}

using Img = RewardCardContent::ImageKind;
// The kit rows pin the step from a kit number counted from 1 to a picture counted from 0 with
// three digits: 1 gives 000, 10 gives 009 and 11 gives 010. Kit1 asks for 5 and still shows no
// quantity, whereas a coin prize loses its label because the amount is 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, CardContent,
    ::testing::Values(
        CardRow{"OneCoinHasNoQuantity", 1, RewardType::moneda, 0, "reward_moneda", false, "",
                Img::rewardImage, "reward_coins"},
        CardRow{"Power250", 250, RewardType::poder, 0, "reward_poder", true, "x250",
                Img::rewardImage, "reward_energy"},
        CardRow{"RedBottles", 3, RewardType::botellaroja, 0, "reward_bottle", true, "x3",
                Img::rewardCard, "reward_bottle_red"},
        CardRow{"Kit1", 5, RewardType::equipacion, 1, "equipaciones", false, "", Img::rewardCard,
                "gui_profile_equipment_market_000"},
        CardRow{"Kit10", 1, RewardType::equipacion, 10, "equipaciones", false, "",
                Img::rewardCard, "gui_profile_equipment_market_009"},
        CardRow{"Kit11", 1, RewardType::equipacion, 11, "equipaciones", false, "",
                Img::rewardCard, "gui_profile_equipment_market_010"}),
    [](const auto& p) { return std::string(p.param.name); });

// The quantity passed in is 9, yet the card must report 1, because a player prize ignores the
// amount. The name arrives as an extra title with its own leading space, ready to be appended to
// the translated title.
TEST(CardContent, PlayerCardShowsOneAndTheName) {
  const Jugador j = Player(3, "BF6E49", "FWD");
  const RewardCardContent t = CardContentFor(9, RewardType::jugador, &j, 0);
  EXPECT_EQ(t.shownQuantity, 1);
  EXPECT_FALSE(t.showQuantity);
  EXPECT_EQ(t.titleLocKey, "reward_player");
  EXPECT_EQ(t.extraTitle, " Tito Volea");
  EXPECT_EQ(t.image, Img::rewardPlayer);
  EXPECT_EQ(t.star, "reward_star3");
  EXPECT_EQ(t.position, "FWD");
  // The prize player's head and body are one look, his own, in the worn kit.
  const auto body = ParseFootballerSprite(t.body);
  const auto head = ParseFootballerSprite(t.face);
  // Both results are dereferenced below, so a sprite name that does not parse has to end the test
  // here; the message prints the two names.
  ASSERT_TRUE(body && head) << t.body << " " << t.face;
  EXPECT_EQ(body->second, FootballerPart::Body);
  EXPECT_EQ(head->second, FootballerPart::Head);
  EXPECT_EQ(body->first, head->first);
  EXPECT_EQ(body->first, OurLookOf(j));
  EXPECT_EQ(body->first.kit, pref::WornKit());
  EXPECT_EQ(body->first.face, 12);
  EXPECT_FALSE(body->first.keeper);

  // The same look with position "GK" must set the keeper flag, the opposite of the forward above.
  const Jugador keeper = Player(4, "BF6E49", "GK");
  const auto keeperBody = ParseFootballerSprite(CardContentFor(1, RewardType::jugador, &keeper, 0).body);
  ASSERT_TRUE(keeperBody);
  EXPECT_TRUE(keeperBody->first.keeper);
}

// The preferences object is handed to every call, so the test reads its own kit and not the one
// that calls without that argument use. Before a kit is stored, the default one answers.
TEST(WornKit, OutfieldBodiesWearTheKitOfThePreference) {
  PlayerPrefs p{std::filesystem::path()};
  EXPECT_EQ(WornKitColours(p), KitColoursOf(pref::kDefaultWornKit)) << "nothing worn yet: the first kit";
  pref::SetWornKit(6, p);
  EXPECT_EQ(WornKitColours(p), KitColoursOf(6));
  // The goalkeeper is in the list on purpose: his look carries kit number 6 as well, and being a
  // keeper is told by a separate flag.
  for (const char* pos : {"GK", "DEF", "MF", "FWD"}) {
    EXPECT_EQ(OurLookOf(Player(1, "BF6E49", pos), p).kit, 6) << pos;
  }
}

}  // namespace
}  // namespace cancha::test

// ------------------------------------------------------------ music player

namespace cancha::test {
namespace {

// Covers the path from the AudioManager and the reward queue to the sound service, and the rule
// that a second AudioManager gives way to the first.
TEST(AudioManagerTest, ChannelsGoToTheSoundServiceAndOnlyTheFirstPlayerLives) {
  auto backend = std::make_unique<SilentAudio>();
  // The service takes ownership of the backend on the next line, so this plain pointer is kept to
  // read what was played. It stays valid as long as the service lives.
  SilentAudio* silent = backend.get();
  AudioService service(std::move(backend));
  {
    // The engine's context is given the address of the service, so the engine lives in an inner
    // block and is gone before the service is.
    Engine engine;
    engine.context().Use(&service);
    auto& audio = engine.CreateObject("AudioManager").AddComponent<AudioManager>();
    auto& second = engine.CreateObject("AudioManager").AddComponent<AudioManager>();
    EXPECT_EQ(Game().FindPart<AudioManager>(), &audio);
    EXPECT_TRUE(second.gameObject().isDestroyed());

    audio.PlayMusic(AudioManager::AUDIO_MAIN_MENU);
    audio.PlayMusic(AudioManager::AUDIO_ESTADIO);
    RewardQueue q;
    q.rewardsToCanvas = {RewardToCanvas(5, RewardType::moneda)};
    // The queue is handed no player or service, yet its sound must reach the Effects channel
    // exactly once and leave the music at "Estadio".
    q.ShowRewardCanvas();
    EXPECT_EQ(service.currentMusic(), "Estadio");
    EXPECT_EQ(silent->Played(AudioChannel::Music),
              (std::vector<std::string>{"Main Menu", "Estadio"}));
    EXPECT_EQ(silent->Played(AudioChannel::Effects), std::vector<std::string>{"snd_reward_anim"});
    EXPECT_TRUE(audio.audioMusic.loop);
  }
}

}  // namespace
}  // namespace cancha::test
