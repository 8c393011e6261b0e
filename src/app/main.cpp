// cancha: the game's entry point. Parses the command line and hands over
// to the runner that fits it (window, headless, text, tools).
#include <iostream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/runner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const cancha::app::ParseResult parsed = cancha::app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::cerr << "cancha: " << parsed.error << "\n";
    return 2;
  }
  if (parsed.options.help) {
    std::cout << cancha::app::HelpText();
    return 0;
  }
  return cancha::app::Run(parsed.options);
}
