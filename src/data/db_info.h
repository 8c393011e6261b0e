#pragma once
// `cancha --db-info`: opens the player's working database the way the game
// does (copying the shipped file on first start, upgrading an older file)
// and prints its path, version and the row count of every table.

#include <ostream>

namespace cancha {

/// Prints the report to `out`; returns the process exit code (0 when the
/// database could be opened, 1 otherwise, with the reason printed).
int PrintDbInfo(std::ostream& out);

}  // namespace cancha
