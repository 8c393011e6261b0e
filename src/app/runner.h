#pragma once
// Runs the game for a parsed command line; returns the process exit code.

#include "app/cli.h"

namespace cancha::app {

int Run(const Options& options);

}  // namespace cancha::app
