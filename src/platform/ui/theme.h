#pragma once
// The look every screen draws from: colours, font sizes, the standard
// widget sizes and the spacing between them. A screen names what a thing is
// (a window, a back button, a title) and takes its look from here, so one
// change here changes every screen alike.
//
// The button colours are chosen so that white text on each of them reads (a
// contrast ratio of 3:1 or better, the check the road's contrast test makes
// on every screen).

#include "platform/core/vec2.h"
#include "platform/render/renderer.h"

namespace cancha::ui::theme {

// ------------------------------------------------------------ actions

/// The main action of a screen (play, buy, tournaments): a deep orange.
inline constexpr Color kAction = Color::Rgb(196, 110, 18);
/// A positive or secondary action (points, daily gifts).
inline constexpr Color kPositive = Color::Rgb(46, 125, 60);
/// An ordinary button.
inline constexpr Color kButton = Color::Rgb(60, 130, 200);
/// A way back or out (back, close, cancel).
inline constexpr Color kButtonBack = Color::Rgb(120, 130, 150);
/// A tab of a window.
inline constexpr Color kTab = Color::Rgb(60, 110, 230);
/// A tab that is not the open one.
inline constexpr Color kTabIdle = Color::Rgb(60, 84, 120);
/// A button on a dark panel that is neither the main action nor a way out.
inline constexpr Color kButtonQuiet = Color::Rgb(70, 80, 100);
/// A header button on a dark window that is a way back.
inline constexpr Color kHeaderBack = Color::Rgb(110, 120, 140);
/// A button that ends something for good (quit the game).
inline constexpr Color kDanger = Color::Rgb(200, 60, 60);
/// Greyed, locked things: the shape darkens, its text stays readable.
inline constexpr Color kLocked = Color::Rgb(51, 51, 51);
inline constexpr Color kLockedText = Color::Rgb(170, 170, 170);

// ------------------------------------------------------------ surfaces

/// Behind a whole screen.
inline constexpr Color kBackground = Color::Rgb(28, 52, 78);
/// A window over the screen.
inline constexpr Color kPanel = Color::Rgb(30, 50, 80);
/// A full-screen window (the match preview).
inline constexpr Color kPanelDeep = Color::Rgb(20, 36, 60);
/// A player card.
inline constexpr Color kCard = Color::Rgb(40, 70, 110);
/// A card of the second row of a zig-zag path (the tournament map).
inline constexpr Color kCardAlt = Color::Rgb(46, 70, 108);
/// The edge drawn around a card or a window.
inline constexpr Color kBorder = Color::Rgb(90, 120, 160);
/// A tile of a list or grid (a kit, a market entry).
inline constexpr Color kTile = Color::Rgb(50, 80, 120);
/// An offer inside a list (a market tier to open).
inline constexpr Color kOffer = Color::Rgb(60, 60, 90);
/// The pitch of the lineup.
inline constexpr Color kPitch = Color::Rgb(46, 120, 60);
/// The lines painted on a pitch.
inline constexpr Color kPitchLine = Color{1, 1, 1, 0.5f};
/// The loading panel over everything while a scene loads.
inline constexpr Color kLoading = Color::Rgb(20, 24, 32);
/// Behind a list of rows (the leaderboard).
inline constexpr Color kListBackground = Color::Rgb(24, 34, 52);
/// The header's bar over every menu screen.
inline constexpr Color kHeaderBar = Color::Rgb(16, 30, 48);
/// A box of the header (a total on the bar).
inline constexpr Color kHeaderBox = Color::Rgb(28, 46, 70);
/// A window of the header (the shop, the calendar, the profile).
inline constexpr Color kHeaderWindow = Color::Rgb(36, 60, 92);
/// An item inside a header window.
inline constexpr Color kHeaderItem = Color::Rgb(50, 78, 118);
/// A day of the calendar already claimed.
inline constexpr Color kDayTaken = Color::Rgb(40, 80, 60);
/// The empty part of a bar.
inline constexpr Color kBarBack = Color::Rgb(30, 30, 40);
/// A dark strip under a text on a picture.
inline constexpr Color kShade = Color{0, 0, 0, 0.6f};
/// A faint frame around a slot.
inline constexpr Color kOutline = Color{1, 1, 1, 0.35f};
/// What dims the screen under a modal window.
inline constexpr Color kDim = Color{0, 0, 0, 0.55f};

// ------------------------------------------------------------ texts and accents

inline constexpr Color kText = Color::White();
/// A text that says how things stand (a list shown from what was kept).
inline constexpr Color kTextNotice = Color{1.0f, 0.85f, 0.4f, 1.0f};
/// A level that has reached the player's maximum.
inline constexpr Color kLevelMax = Color{1.0f, 0.3f, 0.3f, 1.0f};
/// A text that says something went wrong.
inline constexpr Color kTextError = Color::Rgb(255, 140, 140);
/// Gold: stars, the position mark, experience.
inline constexpr Color kGold = Color::Rgb(250, 200, 60);
/// The mark under the open tab.
inline constexpr Color kTabMark = Color::Rgb(255, 215, 60);
/// A slot's portrait frame: its ground and edge, chosen and not; the star marks.
inline constexpr Color kSlotChosen = Color::Rgb(70, 110, 170);
inline constexpr Color kSlot = Color::Rgb(200, 205, 215);
inline constexpr Color kSlotEdge = Color::Rgb(120, 125, 135);
inline constexpr Color kStarMark = Color::Rgb(255, 205, 50);
/// A "new" badge.
inline constexpr Color kNewBadge = Color::Rgb(255, 220, 60);
/// The star filters of a list, listing their class and not.
inline constexpr Color kStarFilter = Color::Rgb(240, 190, 50);
inline constexpr Color kStarFilterOff = Color::Rgb(110, 110, 120);
/// A player's energy.
inline constexpr Color kEnergy = Color::Rgb(90, 220, 120);
/// The header's currencies: power and coins.
inline constexpr Color kPower = Color::Rgb(250, 210, 90);
inline constexpr Color kCoins = Color::Rgb(250, 240, 160);
/// The header's bottle counts.
inline constexpr Color kBlueBottleText = Color::Rgb(120, 180, 255);
inline constexpr Color kRedBottleText = Color::Rgb(255, 120, 120);
/// The two bottles: blue refills one player, red the whole squad.
inline constexpr Color kBlueBottle = Color::Rgb(60, 110, 230);
inline constexpr Color kRedBottle = Color::Rgb(200, 60, 60);
/// Buying a red bottle.
inline constexpr Color kBuyRedBottle = Color::Rgb(150, 50, 50);
/// The way into the transfer market.
inline constexpr Color kMarket = Color::Rgb(90, 150, 90);

// ------------------------------------------------------------ team colours

/// A side's colour when its kit gives none: the user's team and the rival.
inline constexpr Color kTeamFallback = Color::Rgb(60, 110, 230);
inline constexpr Color kRivalFallback = Color::Rgb(200, 60, 60);

// ------------------------------------------------------------ the match

/// The match's panels and its buttons.
inline constexpr Color kMatchPanel = Color{0.04f, 0.08f, 0.16f, 0.96f};
inline constexpr Color kMatchButton = Color{0.13f, 0.36f, 0.72f, 1.0f};
/// The drawn pitch: its two stripes of grass and its markings.
inline constexpr Color kPitchStripe = Color{0.16f, 0.52f, 0.22f, 1.0f};
inline constexpr Color kPitchStripeLight = Color{0.19f, 0.58f, 0.25f, 1.0f};
inline constexpr Color kPitchMarkings = Color{0.95f, 0.97f, 0.95f, 0.9f};
/// The pass radar's lines.
inline constexpr Color kRadarLine = Color{1, 1, 1, 0.8f};
/// The pitch's grass, and the pass radar's smaller pitch.
inline constexpr Color kGrass = Color{0.1f, 0.36f, 0.15f, 1.0f};
inline constexpr Color kRadarGrass = Color{0.13f, 0.45f, 0.2f, 1.0f};
/// The radar's markers: a team-mate, a rival, the ball, the chosen
/// receiver and the player on the ball.
inline constexpr Color kMarkerMate = Color{0.15f, 0.4f, 0.95f, 1.0f};
inline constexpr Color kMarkerRival = Color{0.9f, 0.2f, 0.2f, 1.0f};
inline constexpr Color kMarkerBall = Color::White();
inline constexpr Color kMarkerChosen = Color{0.2f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kMarkerOnBall = Color{1.0f, 0.9f, 0.1f, 1.0f};
/// The tint of a position's badge on the player card.
inline constexpr Color kPositionKeeper = Color::White();
inline constexpr Color kPositionDefender = Color{0, 1, 1, 1};
inline constexpr Color kPositionMidfielder = Color{0, 1, 0, 1};
inline constexpr Color kPositionForward = Color{1, 0, 0, 1};
/// The pause's black backdrop, and the dark under the match's reward card.
inline constexpr Color kPauseBackdrop = Color{0, 0, 0, 0.75f};
inline constexpr Color kRewardBackdrop = Color{0, 0, 0, 0.7f};
/// The match's cards and banners (the reward card, the clip titles).
inline constexpr Color kMatchCard = Color{0.1f, 0.16f, 0.3f, 1.0f};
inline constexpr Color kMatchBanner = Color{0.07f, 0.1f, 0.2f, 1.0f};
/// Their golden edge and title.
inline constexpr Color kMatchGold = Color{1.0f, 0.85f, 0.3f, 1.0f};
inline constexpr Color kMatchTitle = Color{1.0f, 0.9f, 0.4f, 1.0f};
/// The hint line over the pitch.
inline constexpr Color kHintPanel = Color{0.08f, 0.12f, 0.2f, 0.92f};
inline constexpr Color kHintText = Color{1.0f, 0.95f, 0.7f, 1.0f};
/// The key that presses an action button, written on it.
inline constexpr Color kButtonKeyText = Color{1.0f, 0.95f, 0.4f, 1.0f};
/// The line of keys under the action buttons.
inline constexpr Color kKeysText = Color{0.85f, 0.9f, 1.0f, 0.8f};
/// The automatic-play light, off and on.
inline constexpr Color kLightOff = Color{0.25f, 0.28f, 0.3f, 1.0f};
inline constexpr Color kLightOn = Color{0.3f, 1.0f, 0.4f, 1.0f};
/// A player's energy on the match card: the bar, its ground, the alert.
inline constexpr Color kMatchEnergy = Color{0.2f, 0.9f, 0.3f, 1.0f};
inline constexpr Color kMatchEnergyBack = Color{0.2f, 0.2f, 0.2f, 1.0f};
inline constexpr Color kEnergyAlert = Color{1.0f, 0.15f, 0.15f, 1.0f};
/// The picture frame of the player card.
inline constexpr Color kCardPicture = Color{0.1f, 0.2f, 0.35f, 1.0f};
/// A rival's marker when it is not a press target.
inline constexpr Color kMarkerIdle = Color{1, 1, 1, 0.5f};
/// The goal mouth, its net, and the rings round a player: the one who can
/// be pressed, the one on the ball, the chosen one, the one waiting.
inline constexpr Color kGoalMouth = Color{1, 1, 1, 0.25f};
inline constexpr Color kGoalNet = Color{1, 1, 1, 0.4f};
inline constexpr Color kRingPress = Color{1, 1, 1, 0.35f};
inline constexpr Color kRingOnBall = Color{1.0f, 0.9f, 0.1f, 0.85f};
inline constexpr Color kRingChosen = Color{0.2f, 1.0f, 1.0f, 0.85f};
inline constexpr Color kRingWaiting = Color{0.6f, 0.85f, 1.0f, 0.9f};
/// A player's shadow on the grass (its alpha is scaled by the player's).
inline constexpr Color kPlayerShadow = Color{0, 0, 0, 0.25f};
/// The edge of a rival player, and of the ball.
inline constexpr Color kRivalEdge = Color{0.05f, 0.05f, 0.05f, 1.0f};
inline constexpr Color kBallEdge = Color{0.1f, 0.1f, 0.1f, 1};
/// The arrows and shadows of the clip cards.
inline constexpr Color kArrow = Color{1, 1, 1, 0.8f};
inline constexpr Color kCardShadow = Color{0, 0, 0, 0.35f};
/// A side with no kit colour on a clip card.
inline constexpr Color kNoKit = Color{0.5f, 0.5f, 0.5f, 1};
/// The result of a duel: won and lost.
inline constexpr Color kGood = Color{0.3f, 1.0f, 0.4f, 1};
inline constexpr Color kBad = Color{1.0f, 0.35f, 0.3f, 1};

// ------------------------------------------------------------ font sizes

inline constexpr int kFontTiny = 14;
inline constexpr int kFontSmall = 16;
inline constexpr int kFontCell = 17;
inline constexpr int kFontCaption = 18;
inline constexpr int kFontLabel = 20;
inline constexpr int kFontBody = 22;
inline constexpr int kFontText = 24;
inline constexpr int kFontName = 26;
inline constexpr int kFontButton = 28;
inline constexpr int kFontTitle = 30;
inline constexpr int kFontButtonLarge = 32;
inline constexpr int kFontHeading = 34;
inline constexpr int kFontWindowTitle = 36;
inline constexpr int kFontTeamName = 38;
inline constexpr int kFontValue = 40;
inline constexpr int kFontPanelTitle = 44;
inline constexpr int kFontScore = 48;
inline constexpr int kFontHuge = 60;
inline constexpr int kFontScreenTitle = 64;

// ------------------------------------------------------------ sizes and spacing

/// The design canvas every screen is laid out on.
inline constexpr Vec2 kScreenSize{1280, 720};
/// A button of a screen's column of actions.
inline constexpr Vec2 kButtonSize{200, 56};
/// The big button of a screen's main action.
inline constexpr Vec2 kMainButtonSize{200, 64};
/// A tab, a close button on a top bar, a filter.
inline constexpr Vec2 kTabSize{160, 44};
/// The text line of a button or a row.
inline constexpr Vec2 kLineSize{260, 32};
/// Between two rows of a list of attributes.
inline constexpr float kRowSpacing = 30;
/// Between two buttons of a column.
inline constexpr float kButtonSpacing = 70;

}  // namespace cancha::ui::theme
