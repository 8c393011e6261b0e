// make_sounds: writes the game's sound effects and music as WAV files.
//
// Every sound is made from a few plain ingredients (tones with envelopes,
// pitch sweeps, filtered noise, arpeggios), so the game sounds like itself
// without any recorded file. The output is the same on every run.
//
// Usage: make_sounds OUTPUT_DIR

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

// A tiny deterministic noise source (no std:: distributions: same bytes everywhere).
struct Noise {
  uint32_t s = 0x1234567u;
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>((s >> 8) & 0xFFFF) / 32768.0f - 1.0f;
  }
};

Samples Silence(double seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.0f); }

// Adds `src` into `dst` starting at `at` seconds.
void Mix(Samples& dst, const Samples& src, double at, float gain = 1.0f) {
  const size_t off = static_cast<size_t>(at * kRate);
  if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[off + i] += src[i] * gain;
}

// A tone whose frequency goes from f0 to f1, with attack and exponential decay.
Samples Tone(double seconds, double f0, double f1, double decay, double attack = 0.005, int shape = 0) {
  Samples out(static_cast<size_t>(seconds * kRate));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = f0 + (f1 - f0) * (t / seconds);
    phase += 2 * kPi * f / kRate;
    double v = 0;
    switch (shape) {
      case 0: v = std::sin(phase); break;                                        // sine
      case 1: v = 2.0 / kPi * std::asin(std::sin(phase)); break;                 // triangle
      case 2: v = std::sin(phase) > 0 ? 0.6 : -0.6; break;                       // soft square
    }
    const double env = std::min(1.0, t / attack) * std::exp(-t * decay);
    out[i] = static_cast<float>(v * env);
  }
  return out;
}

// Noise through a one-pole low-pass whose cut-off sweeps, with an envelope.
Samples Whoosh(double seconds, double cut0, double cut1, double decay, double attack, uint32_t seed) {
  Noise n;
  n.s = seed;
  Samples out(static_cast<size_t>(seconds * kRate));
  double y = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double cut = cut0 + (cut1 - cut0) * (t / seconds);
    const double a = 1.0 - std::exp(-2 * kPi * cut / kRate);
    y += a * (n.Next() - y);
    const double env = std::min(1.0, t / attack) * std::exp(-t * decay);
    out[i] = static_cast<float>(y * env * 1.8);
  }
  return out;
}

// A referee's whistle: a high tone with a fast trill.
Samples Whistle(double seconds) {
  Samples out(static_cast<size_t>(seconds * kRate));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = 2900 + 120 * std::sin(2 * kPi * 28 * t);
    phase += 2 * kPi * f / kRate;
    const double env = std::min(1.0, t / 0.02) * std::min(1.0, (seconds - t) / 0.05);
    out[i] = static_cast<float>(0.45 * std::sin(phase) * env);
  }
  return out;
}

double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

Samples Arpeggio(const std::vector<int>& notes, double step, double length, int shape) {
  Samples out;
  for (size_t i = 0; i < notes.size(); ++i) {
    Mix(out, Tone(length, Note(notes[i]), Note(notes[i]), 5.0, 0.005, shape), step * static_cast<double>(i), 0.5f);
  }
  return out;
}

// A kick of the ball: a short low thump with a click of noise.
Samples Kick(double pitch, double sweepTo) {
  Samples out = Tone(0.25, pitch, sweepTo, 18.0, 0.002);
  Mix(out, Whoosh(0.05, 3000, 1500, 60.0, 0.001, 77), 0, 0.5f);
  return out;
}

// The power flavours on top of a plain action.
Samples Flavoured(Samples base, const std::string& flavour, uint32_t seed) {
  if (flavour == "fuego") Mix(base, Whoosh(0.9, 600, 4000, 3.0, 0.05, seed), 0.02, 0.6f);
  if (flavour == "trueno") {
    Mix(base, Whoosh(0.8, 5000, 300, 4.0, 0.002, seed), 0.0, 0.8f);
    Mix(base, Tone(0.6, 55, 40, 4.0, 0.01), 0.05, 0.8f);
  }
  if (flavour == "especial") Mix(base, Arpeggio({3, 7, 10, 15}, 0.06, 0.3, 1), 0.0, 0.6f);
  if (flavour == "hielo") Mix(base, Arpeggio({15, 22, 27, 34}, 0.05, 0.4, 0), 0.0, 0.5f);
  if (flavour == "animal") Mix(base, Tone(0.5, 180, 90, 5.0, 0.03, 2), 0.0, 0.5f);
  if (flavour == "dragon") {
    Mix(base, Tone(1.0, 90, 45, 2.5, 0.05, 2), 0.0, 0.6f);
    Mix(base, Whoosh(1.0, 800, 5000, 2.5, 0.1, seed), 0.1, 0.5f);
  }
  return base;
}

// A looping music track: a melody over a bass line, `bars` bars of four beats.
Samples Track(const std::vector<int>& melody, const std::vector<int>& bass, double bpm, int shape, float gain) {
  const double beat = 60.0 / bpm;
  Samples out = Silence(beat * static_cast<double>(melody.size()) / 2.0);
  for (size_t i = 0; i < melody.size(); ++i) {
    if (melody[i] == 99) continue;  // rest
    Mix(out, Tone(beat * 0.5, Note(melody[i]), Note(melody[i]), 4.0, 0.01, shape), beat * 0.5 * static_cast<double>(i),
        0.28f * gain);
  }
  for (size_t i = 0; i < bass.size(); ++i) {
    Mix(out, Tone(beat * 2.0, Note(bass[i] - 24), Note(bass[i] - 24), 1.5, 0.02, 1), beat * 2.0 * static_cast<double>(i),
        0.35f * gain);
  }
  // Light percussion on every beat keeps the loop moving.
  const int beats = static_cast<int>(melody.size() / 2);
  for (int b = 0; b < beats; ++b) Mix(out, Whoosh(0.06, 6000, 4000, 50.0, 0.001, 900u + static_cast<uint32_t>(b)), beat * b, 0.12f * gain);
  const size_t loopLen = static_cast<size_t>(beat * beats * kRate);
  if (out.size() > loopLen) {
    // Fold the tail over the start so the loop has no seam.
    for (size_t i = loopLen; i < out.size(); ++i) out[i - loopLen] += out[i];
    out.resize(loopLen);
  }
  return out;
}

// The crowd: slow waves of filtered noise.
Samples Crowd(double seconds, float gain, uint32_t seed) {
  Samples out = Whoosh(seconds, 700, 700, 0.0, 0.5, seed);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    out[i] *= static_cast<float>(gain * (0.6 + 0.4 * std::sin(2 * kPi * 0.23 * t) * std::sin(2 * kPi * 0.07 * t + 1)));
  }
  return out;
}

bool WriteWav(const std::filesystem::path& file, const Samples& s) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return false;
  auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
  const uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(bytes);
  // Loud mixes are scaled down to a common peak instead of clipping.
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  const float gain = peak > 0.9f ? 0.9f / peak : 1.0f;
  for (float v : s) {
    const float c = std::max(-1.0f, std::min(1.0f, v * gain));
    const int16_t x = static_cast<int16_t>(std::lround(c * 32767.0f));
    std::fwrite(&x, 2, 1, f);
  }
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);

  std::vector<std::pair<std::string, std::function<Samples()>>> sounds = {
      // Interface.
      {"043 Clic", [] { return Tone(0.05, 1800, 1200, 60.0, 0.001); }},
      {"052 Cancelar", [] { Samples s = Tone(0.12, Note(3), Note(3), 10, 0.003, 1); Mix(s, Tone(0.2, Note(-2), Note(-2), 10, 0.003, 1), 0.1); return s; }},
      {"063 Evento", [] { return Arpeggio({0, 4, 7, 12}, 0.07, 0.35, 1); }},
      {"058 Carta (Aparecer)", [] { return Whoosh(0.45, 300, 5000, 4.0, 0.15, 11); }},
      {"Sacar jugadores", [] { return Whoosh(0.35, 2000, 500, 6.0, 0.05, 12); }},
      {"057 Botella", [] { Samples s; for (int i = 0; i < 6; ++i) Mix(s, Tone(0.08, 500 + 120 * i, 900 + 120 * i, 20, 0.003), 0.07 * i, 0.6f); return s; }},
      {"snd_reward_anim", [] { return Arpeggio({0, 4, 7, 12, 16, 19, 24}, 0.06, 0.5, 0); }},
      {"Leveling up", [] { return Arpeggio({-5, 0, 4, 7, 12, 16}, 0.08, 0.45, 2); }},
      // Referee and ball.
      {"037 Pitido", [] { return Whistle(0.55); }},
      {"041 Pitido_GOL", [] { Samples s = Whistle(0.35); Mix(s, Whistle(0.35), 0.45); Mix(s, Whistle(0.9), 0.9); return s; }},
      {"Recorrido Balon Normal", [] { return Whoosh(0.5, 800, 2500, 3.0, 0.1, 13); }},
      {"Balon Red", [] { Samples s = Kick(120, 60); Mix(s, Whoosh(0.6, 4000, 1500, 5.0, 0.01, 14), 0.03, 0.8f); return s; }},
      {"Balon Rompe Red", [] { Samples s = Kick(90, 40); Mix(s, Whoosh(1.2, 6000, 300, 2.5, 0.002, 15), 0.0, 1.0f); return s; }},
      {"Portero Poste", [] { Samples s = Tone(0.9, 1250, 1240, 4.0, 0.001); Mix(s, Tone(0.9, 2710, 2700, 5.0, 0.001), 0, 0.5f); return s; }},
      {"Portero Despeja", [] { return Kick(160, 70); }},
      {"Parada Normal", [] { Samples s = Tone(0.2, 110, 70, 20, 0.002); Mix(s, Whoosh(0.15, 1500, 800, 25.0, 0.002, 16), 0, 0.7f); return s; }},
      {"Pie Chutando Normal", [] { return Kick(140, 60); }},
      // Passes, shots, tackles and dribbles with their powers.
      {"Pase Normal", [] { return Kick(200, 120); }},
      {"Pase Especial", [] { return Flavoured(Kick(200, 120), "especial", 21); }},
      {"Pase Fuego", [] { return Flavoured(Kick(200, 120), "fuego", 22); }},
      {"Pase Trueno", [] { return Flavoured(Kick(200, 120), "trueno", 23); }},
      {"Chut Normal", [] { return Kick(130, 50); }},
      {"Chut Fuego", [] { return Flavoured(Kick(130, 50), "fuego", 24); }},
      {"Chut Trueno", [] { return Flavoured(Kick(130, 50), "trueno", 25); }},
      {"Chut Lobo", [] { return Flavoured(Kick(130, 50), "animal", 26); }},
      {"Chut Pantera", [] { return Flavoured(Kick(130, 50), "animal", 27); }},
      {"Chut Fenix Hielo", [] { return Flavoured(Kick(130, 50), "hielo", 28); }},
      {"Chut Fenix Fuego", [] { return Flavoured(Flavoured(Kick(130, 50), "fuego", 29), "especial", 30); }},
      {"Chut Dragon", [] { return Flavoured(Kick(130, 50), "dragon", 31); }},
      {"Chut Dragon Trueno", [] { return Flavoured(Flavoured(Kick(130, 50), "dragon", 32), "trueno", 33); }},
      {"Entrada Normal", [] { return Whoosh(0.35, 1200, 400, 8.0, 0.01, 34); }},
      {"Entrada Especial", [] { return Flavoured(Whoosh(0.35, 1200, 400, 8.0, 0.01, 35), "especial", 36); }},
      {"Entrada Trueno", [] { return Flavoured(Whoosh(0.35, 1200, 400, 8.0, 0.01, 37), "trueno", 38); }},
      {"Entrada Fuego", [] { return Flavoured(Whoosh(0.35, 1200, 400, 8.0, 0.01, 39), "fuego", 40); }},
      {"Entrada Oso", [] { return Flavoured(Whoosh(0.35, 900, 300, 8.0, 0.01, 41), "animal", 42); }},
      {"Entrada Pantera", [] { return Flavoured(Whoosh(0.35, 1400, 500, 8.0, 0.01, 43), "animal", 44); }},
      {"Entrada Lobo", [] { return Flavoured(Whoosh(0.35, 1100, 400, 8.0, 0.01, 45), "animal", 46); }},
      {"Driblar Normal", [] { Samples s = Tone(0.08, 300, 500, 20, 0.002); Mix(s, Tone(0.08, 500, 300, 20, 0.002), 0.1); return s; }},
      {"Driblar Especial", [] { return Flavoured(Tone(0.15, 300, 700, 12, 0.002), "especial", 47); }},
      {"Driblar Trueno", [] { return Flavoured(Tone(0.15, 300, 700, 12, 0.002), "trueno", 48); }},
      {"Driblar Fuego", [] { return Flavoured(Tone(0.15, 300, 700, 12, 0.002), "fuego", 49); }},
      // Music: loops on the music channel.
      {"Main Menu", [] { return Track({0, 4, 7, 4, 9, 7, 4, 2, 0, 4, 7, 12, 11, 7, 4, 99}, {0, 5, 0, 7}, 112, 1, 1.0f); }},
      {"Trainer", [] { return Track({7, 9, 7, 4, 2, 4, 7, 99, 5, 7, 5, 2, 0, 2, 4, 99}, {0, -3, 5, 7}, 100, 1, 0.9f); }},
      {"Attack!", [] { return Track({12, 12, 14, 12, 16, 14, 12, 11, 9, 11, 12, 14, 16, 19, 16, 14}, {0, 5, 7, 5}, 138, 2, 0.8f); }},
      {"C'mon Guys!", [] { return Track({7, 9, 11, 12, 11, 9, 7, 4, 5, 7, 9, 7, 5, 4, 2, 99}, {0, 7, 5, 7}, 128, 2, 0.8f); }},
      {"Rookie Star", [] { return Track({0, 3, 7, 10, 12, 10, 7, 3, 5, 8, 12, 15, 12, 8, 5, 99}, {0, 8, 5, 7}, 132, 2, 0.8f); }},
      {"Defense", [] { return Track({4, 99, 2, 0, -1, 0, 2, 99, 4, 5, 4, 2, 0, 99, -3, 99}, {-3, 2, -5, 0}, 104, 1, 0.9f); }},
      {"Troubles", [] { return Track({3, 2, 0, -2, 0, 99, 3, 5, 7, 5, 3, 2, 0, 99, -4, 99}, {-4, -2, 0, -5}, 108, 1, 0.9f); }},
      {"Eternal Rivals", [] { return Track({-2, 1, 5, 1, 8, 5, 1, -2, -4, 0, 3, 0, 7, 3, 0, 99}, {-2, -4, 1, 0}, 116, 2, 0.8f); }},
      {"Estadio", [] { return Crowd(12.0, 0.55f, 50); }},
      {"Goal!! (Con Fondo)", [] { Samples s = Crowd(6.0, 0.9f, 51); Mix(s, Arpeggio({0, 4, 7, 12, 16, 19, 24, 28}, 0.09, 0.6, 2), 0.2, 0.8f); return s; }},
      {"Oh No", [] { Samples s = Crowd(4.0, 0.35f, 52); Mix(s, Arpeggio({7, 6, 5, 4, 3}, 0.2, 0.5, 1), 0.1, 0.7f); return s; }},
  };
  int failures = 0;
  for (const auto& [name, make] : sounds) {
    if (!WriteWav(dir / (name + ".wav"), make())) {
      std::fprintf(stderr, "make_sounds: cannot write %s\n", (dir / (name + ".wav")).c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
