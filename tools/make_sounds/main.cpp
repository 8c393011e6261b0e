// make_sounds: writes the game's sound effects and music as WAV files.
//
// Every sound comes from the small synthesiser in this folder: effects from
// tones, sweeps and filtered noise, music from note patterns played by a
// sequencer. The output is the same on every run.
//
// Usage: make_sounds OUTPUT_DIR

#include <cstdio>
#include <filesystem>
#include <string>

#include "effects.h"
#include "music.h"
#include "sequencer.h"
#include "wav.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);

  int failures = 0;
  auto write = [&](const std::string& name, sounds::Samples (*make)()) {
    const std::filesystem::path file = dir / (name + ".wav");
    try {
      if (sounds::WriteWav(file, make())) return;
      std::fprintf(stderr, "make_sounds: cannot write %s\n", file.c_str());
    } catch (const sounds::SongError& e) {
      std::fprintf(stderr, "make_sounds: %s: %s\n", name.c_str(), e.what());
    }
    ++failures;
  };
  for (const auto& e : sounds::Effects()) write(e.name, e.make);
  for (const auto& m : sounds::MusicTracks()) write(m.name, m.make);
  return failures == 0 ? 0 : 1;
}
