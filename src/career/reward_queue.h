#pragma once
// The reward queue of a menu screen and what its card shows.
//
// Each menu screen (main menu, team management) owns one RewardQueue:
// producers append RewardToCanvas entries and call ShowRewardCanvas(); the
// card's close button calls HideRewardCanvas(), which shows the next entry or
// closes the queue. Entries added while the card is open join the same run.
//
// The card itself is drawn by the widget kit later: here CardContentFor()
// works out what it shows, and a RewardCardView (when set) receives that.
// In the match scene the same content is handed to the match-end screen
// through a MatchRewardSink instead.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "platform/render/renderer.h"

namespace cancha {

/// Picture names of the card: scene data, the art names the renderer looks up.
struct RewardCardSprites {
  std::string rewardSpriteCoins = "reward_coins";
  std::string rewardSpriteEnergy = "reward_energy";
  std::string rewardSpriteBottlesBlue = "reward_bottle_blue";
  std::string rewardSpriteBottlesRed = "reward_bottle_red";
  std::string star1 = "reward_star1", star2 = "reward_star2", star3 = "reward_star3",
              star4 = "reward_star4";
  /// Resource folder of the face pictures (`carasPath`).
  std::string carasPath = "caras/";
};

/// What one card shows.
struct RewardCardContent {
  enum class ImageKind { rewardImage, rewardCard, rewardPlayer };

  RewardType tipo = RewardType::moneda;
  /// 1 for players and kits, else the quantity.
  int shownQuantity = 0;
  /// Localisation key of the title, and the text shown after it (" " + the
  /// player's name for a player reward, else empty).
  std::string titleLocKey;
  std::string extraTitle;
  /// The quantity label: hidden below 2, else "x" + quantity.
  bool showQuantity = false;
  std::string quantityLabel;
  /// Which picture group is shown (the other two are hidden) and its picture.
  ImageKind image = ImageKind::rewardImage;
  std::string sprite;
  /// Player card parts (player rewards only): children 0..3 of `rewardPlayer`;
  /// the body and the head are footballer sprites (atlas kFootballerAtlas).
  std::string body, face, star, position;
};

/// SetRewardValues: the card content for one reward.
RewardCardContent CardContentFor(int quantity, RewardType type, const Jugador* j, int equipment,
                                   const RewardCardSprites& sprites = {});
/// Kit picture: "gui_profile_equipment_market_00" + (n - 1) up to kit 10,
/// "gui_profile_equipment_market_0" + (n - 1) beyond.
std::string KitSprite(int equipment);

/// Draws the card (the widget kit's CanvasReward).
class RewardCardView {
 public:
  virtual ~RewardCardView() = default;
  virtual void ShowCard(const RewardCardContent& t) = 0;
  virtual void HideCard() = 0;
  /// The dark panel behind the card.
  virtual void ShowCardPanel(bool visible) = 0;
};

/// The match-end screen's reward row (SetRewardsMatchPanel, match scene only).
class MatchRewardSink {
 public:
  virtual ~MatchRewardSink() = default;
  /// `sprites` holds body, face and star for a player reward, else it is empty
  /// and `j` is nullopt.
  virtual void SetRewardsMatchPanel(int quantity, RewardType type,
                                    const std::vector<std::string>& sprites,
                                    const std::optional<Jugador>& j) = 0;
};

class RewardQueue {
 public:
  std::vector<RewardToCanvas> rewardsToCanvas;
  /// Entries already shown.
  int rewardsGiven = 0;

  RewardCardView* view = nullptr;
  MatchRewardSink* match = nullptr;
  RewardCardSprites sprites;

  /// Shows the next queued entry (nothing when every entry has been shown).
  void ShowRewardCanvas();
  /// Closes the card: next entry, or the end of the run (queue emptied,
  /// dark panel hidden).
  void HideRewardCanvas();

  bool cardVisible() const { return cardVisible_; }
  bool panelVisible() const { return panelVisible_; }
  /// The card on screen (or shown last).
  const std::optional<RewardCardContent>& currentCard() const { return currentValue_; }

 private:
  bool cardVisible_ = false;
  bool panelVisible_ = false;
  std::optional<RewardCardContent> currentValue_;
};

}  // namespace cancha
