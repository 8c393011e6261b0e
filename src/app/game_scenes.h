#pragma once
// The game's four scenes, registered with the engine by build index, and
// the services every run installs (preferences, localisation, sound).

#include <memory>
#include <optional>
#include <string>

#include "platform/core/engine.h"

namespace cancha::app {

/// Registers scene 0 (initial), 1 (main menu), 2 (team management) and 3 (match).
void RegisterGameScenes(Engine& engine);

/// Starts the context of a run's engine: its randomness from `seed` and, with
/// `withSound`, the sound device (the window); otherwise it stays silent.
/// Preferences and texts are the game's own, made on first use.
void StartRunContext(Engine& engine, uint64_t seed, bool withSound);

/// Points the game manager at the CPU team named `team` (its name or id)
/// and loads the match scene. False, with `error` filled, when no such team.
bool StartMatchAgainst(const std::string& team, std::string& error);

/// On the main menu, opens `panel` ("event", "event-map", "event-window",
/// "online") as a player would, running frames until the network answers
/// (at most about ten seconds). False when it did not open.
bool OpenMenuPanel(Engine& engine, const std::string& panel);

/// Opens a panel of the main menu's header: "shop", "daily", "profile" or
/// "kits". Nothing when the menu has no header.
void OpenHeaderPanel(Engine& engine, const std::string& panel);

}  // namespace cancha::app
