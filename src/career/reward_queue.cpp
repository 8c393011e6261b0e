/*
 * Turns queued rewards into card content and walks the queue one card at a time. Showing builds
 * the content for the entry at `rewardsGiven`, passes it to whichever of the match screen and the
 * view applies, then advances that index. Hiding either shows the entry the index now points at or
 * resets the queue for the next run.
 */
#include "career/reward_queue.h"

#include "career/audio_manager.h"
#include "career/manager.h"
#include "career/team_art.h"
#include "platform/core/engine.h"
#include "platform/core/game_context.h"

namespace cancha {

std::string KitSprite(int equipment) {
  // The number is padded to three digits: kit 10 gives "009" and kit 11 gives "010".
  const std::string base = equipment <= 10 ? "gui_profile_equipment_market_00"
                                           : "gui_profile_equipment_market_0";
  return base + std::to_string(equipment - 1);
}

RewardCardContent CardContentFor(int quantity, RewardType type, const Jugador* j, int equipment,
                                   const RewardCardSprites& sprites) {
  RewardCardContent t;
  t.tipo = type;
  t.shownQuantity =
      (type == RewardType::jugador || type == RewardType::equipacion) ? 1 : quantity;
  switch (type) {
    case RewardType::moneda:
      t.titleLocKey = "reward_moneda";
      t.image = RewardCardContent::ImageKind::rewardImage;
      t.sprite = sprites.rewardSpriteCoins;
      break;
    case RewardType::poder:
      t.titleLocKey = "reward_poder";
      t.image = RewardCardContent::ImageKind::rewardImage;
      t.sprite = sprites.rewardSpriteEnergy;
      break;
    case RewardType::botellaazul:
      t.titleLocKey = "reward_bottle";
      t.image = RewardCardContent::ImageKind::rewardCard;
      t.sprite = sprites.rewardSpriteBottlesBlue;
      break;
    case RewardType::botellaroja:
      t.titleLocKey = "reward_bottle";
      t.image = RewardCardContent::ImageKind::rewardCard;
      t.sprite = sprites.rewardSpriteBottlesRed;
      break;
    case RewardType::jugador: {
      t.titleLocKey = "reward_player";
      t.image = RewardCardContent::ImageKind::rewardPlayer;
      // Without player data the card keeps its title and picture group, but name, star, position,
      // body and face stay empty.
      if (j) {
        t.extraTitle = " " + j->nombre;
        const std::string* stars[] = {&sprites.star1, &sprites.star2, &sprites.star3,
                                          &sprites.star4};
        // The check keeps the array index within 0..3; any other rating leaves the star empty.
        if (j->valorEstrellas >= 1 && j->valorEstrellas <= 4) {
          t.star = *stars[j->valorEstrellas - 1];
        }
        t.position = j->posicion;
        // He joins us: dressed in the kit we wear, head and body of one look.
        const FootballerLook look = OurLookOf(*j);
        t.body = FootballerOf(look, FootballerPart::Body);
        t.face = FootballerOf(look, FootballerPart::Head);
      }
      break;
    }
    case RewardType::equipacion:
      t.titleLocKey = "equipaciones";
      t.image = RewardCardContent::ImageKind::rewardCard;
      t.sprite = KitSprite(equipment);
      break;
  }
  // Tests the shown quantity, so kits and players never get a label; 3 bottles give "x3", 1 gives
  // none.
  t.showQuantity = t.shownQuantity >= 2;
  if (t.showQuantity) t.quantityLabel = "x" + std::to_string(t.shownQuantity);
  return t;
}

void RewardQueue::ShowRewardCanvas() {
  // After the last card is shown the index equals the size, so another call does nothing until
  // hiding resets it or an entry is added.
  if (rewardsGiven < 0 || rewardsGiven >= static_cast<int>(rewardsToCanvas.size())) return;
  const RewardToCanvas& r = rewardsToCanvas[static_cast<size_t>(rewardsGiven)];
  currentValue_ = CardContentFor(r.rewardQuantity, r.type, r.j ? &*r.j : nullptr, r.equipment,
                             sprites);
  if (AudioManager* audio = Game().FindPart<AudioManager>()) {
    audio->PlaySound(AudioManager::CLIP_REWARD, false);
  }
  Engine* engine = Engine::CurrentOrNull();
  if (match && engine && engine->activeSceneIndex() == Manager::SCENE_PARTIDO) {
    std::vector<std::string> partes;
    std::optional<Jugador> player;
    if (r.type == RewardType::jugador) {
      partes = {currentValue_->body, currentValue_->face, currentValue_->star};
      player = r.j;
    }
    // The sink gets the queued quantity, not the card's shown one, which is 1 for players and
    // kits.
    match->SetRewardsMatchPanel(r.rewardQuantity, r.type, partes, player);
  }
  if (view) view->ShowCard(*currentValue_);
  cardVisible_ = true;
  rewardsGiven += 1;
  if (view) view->ShowCardPanel(true);
  panelVisible_ = true;
}

void RewardQueue::HideRewardCanvas() {
  if (view) view->HideCard();
  cardVisible_ = false;
  if (rewardsGiven < static_cast<int>(rewardsToCanvas.size())) {
    // The dark panel is not hidden between cards, only at the end of the run.
    ShowRewardCanvas();
    return;
  }
  // Index and list are reset together; a leftover index would skip the first entries of the next
  // run.
  rewardsGiven = 0;
  rewardsToCanvas.clear();
  if (view) view->ShowCardPanel(false);
  panelVisible_ = false;
}

}  // namespace cancha
