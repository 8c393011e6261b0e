#include "effects.h"

#include <cmath>

namespace sounds {
namespace {

// ---- plain actions

// A kick of the ball: a short low thump with a click of leather.
Samples BallKick(double pitch, double sweepTo) {
  Samples out = Tone(0.25, pitch, sweepTo, 18.0, 0.002);
  Mix(out, Whoosh(0.05, 3000, 1500, 60.0, 0.001, 77), 0, 0.5f);
  return out;
}

Samples Shot() { return BallKick(130, 50); }
Samples Pass() { return BallKick(200, 120); }
Samples Slide(double cut, uint32_t seed) { return Whoosh(0.35, cut, cut / 3, 8.0, 0.01, seed); }
Samples Dribble() {
  Samples s = Tone(0.08, 300, 500, 20, 0.002);
  Mix(s, Tone(0.08, 500, 300, 20, 0.002), 0.1);
  return s;
}
Samples DribbleFast() { return Tone(0.15, 300, 700, 12, 0.002); }

// A referee's whistle: a high tone with a fast trill.
Samples Whistle(double seconds) {
  Samples out(SamplesFor(seconds));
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

Samples Arpeggio(const std::vector<int>& midi, double step, double length, Wave wave) {
  Samples out;
  for (size_t i = 0; i < midi.size(); ++i) {
    Mix(out, Tone(length, MidiHz(midi[i]), MidiHz(midi[i]), 5.0, 0.005, wave), step * static_cast<double>(i), 0.5f);
  }
  return out;
}

// A bell: a sine with a bright, inharmonic partial that dies first.
Samples Bell(double hz, double seconds) {
  Samples s = Tone(seconds, hz, hz, 4.0, 0.002);
  // Partials past what the sample rate holds are left out, not folded back.
  if (hz * 2.76 < kRate * 0.45) Mix(s, Tone(seconds * 0.6, hz * 2.76, hz * 2.76, 9.0, 0.002), 0, 0.4f);
  if (hz * 5.4 < kRate * 0.45) Mix(s, Tone(seconds * 0.4, hz * 5.4, hz * 5.4, 14.0, 0.002), 0, 0.2f);
  return s;
}

// Amplitude wobble: growls and snarls are noise or a buzz shaken `hz` times a second.
void Wobble(Samples& s, double hz, double depth) {
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    s[i] *= static_cast<float>(1.0 - depth * (0.5 + 0.5 * std::sin(2 * kPi * hz * t)));
  }
}

// ---- the power families

// Fire: a roaring flame that flares up, with crackling embers.
Samples Fire(uint32_t seed) {
  Samples s = BandNoise(0.9, 500, 2200, 1.2, 3.0, 0.06, seed);
  Noise n;
  n.s = seed * 7u + 3u;
  for (int k = 0; k < 14; ++k) {
    const double at = 0.05 + 0.8 * (0.5 + 0.5 * n.Next());
    Mix(s, BandNoise(0.012, 3500, 3000, 2.0, 200, 0.0005, seed + 100u + static_cast<uint32_t>(k)), at, 0.8f);
  }
  return s;
}

// Thunder: a sharp crack, an electric zap falling away, a long rumble.
Samples Thunder(uint32_t seed) {
  Samples s = Whoosh(0.06, 9000, 6000, 40.0, 0.0005, seed);
  Mix(s, Tone(0.35, 2200, 90, 6.0, 0.001, Wave::Saw), 0.0, 0.35f);
  Mix(s, Whoosh(1.3, 260, 120, 2.2, 0.03, seed + 1), 0.04, 1.4f);
  Samples boom = Tone(0.9, 60, 38, 3.5, 0.01);
  Mix(s, boom, 0.05, 0.7f);
  return s;
}

// Special: a magic sparkle rising over a shimmer.
Samples Special(uint32_t seed) {
  Samples s;
  const int notes[] = {76, 79, 83, 88, 91};
  for (int k = 0; k < 5; ++k) Mix(s, Bell(MidiHz(notes[k]), 0.5), 0.05 * k, 0.35f);
  Mix(s, BandNoise(0.5, 7000, 8000, 3.0, 5.0, 0.05, seed), 0.0, 0.35f);
  return s;
}

// Ice: glassy bells tinkling down from high up, over a thin cold wind.
Samples Ice(uint32_t seed) {
  Samples s;
  const int notes[] = {103, 98, 101, 96, 99, 94};
  for (int k = 0; k < 6; ++k) Mix(s, Bell(MidiHz(notes[k]), 0.8), 0.09 * k, 0.3f);
  Mix(s, BandNoise(1.2, 7000, 5000, 5.0, 2.0, 0.1, seed), 0.0, 0.25f);
  return s;
}

// The phoenix's cry: a bird's screech rising and falling, with a warble.
Samples Screech() {
  Samples out(SamplesFor(0.7));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double arc = std::sin(kPi * t / 0.7);
    const double f = 1400 + 1300 * arc + 120 * std::sin(2 * kPi * 22 * t);
    phase += f / kRate;
    const double p = phase - std::floor(phase);
    const double v = std::sin(2 * kPi * p) + 0.3 * std::sin(4 * kPi * p);
    const double env = std::min(1.0, t / 0.03) * std::min(1.0, (0.7 - t) / 0.2);
    out[i] = static_cast<float>(0.5 * v * env);
  }
  return out;
}

// A dragon's growl: a deep buzz shaken fast, breathing out fire.
Samples DragonRoar(uint32_t seed) {
  Voice v;
  v.wave = Wave::Saw;
  v.env = {0.08, 0.3, 0.8, 0.3};
  v.cutoff = 900;
  v.cutoffFloor = 200;
  v.glideFrom = 5;
  v.glideTime = 0.5;
  Samples s = Play(v, 31, 0.8);  // G1
  Wobble(s, 23, 0.6);
  Mix(s, BandNoise(1.0, 300, 1400, 1.0, 2.0, 0.15, seed), 0.15, 0.8f);
  return s;
}

// A wolf's howl: a voice gliding up, holding and falling.
Samples Howl(uint32_t seed) {
  Samples out(SamplesFor(1.0));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = 420 + 300 * std::sin(kPi * std::min(1.0, t / 0.8) * 0.9) + 8 * std::sin(2 * kPi * 6 * t);
    phase += f / kRate;
    const double p = phase - std::floor(phase);
    const double v = std::sin(2 * kPi * p) + 0.25 * std::sin(6 * kPi * p);
    const double env = std::min(1.0, t / 0.12) * std::min(1.0, (1.0 - t) / 0.3);
    out[i] = static_cast<float>(0.5 * v * env);
  }
  Mix(out, BandNoise(1.0, 900, 900, 1.5, 1.0, 0.1, seed), 0, 0.15f);
  return out;
}

// A panther's snarl: a hissing rasp shaken quickly.
Samples Snarl(uint32_t seed) {
  Samples s = BandNoise(0.6, 1600, 1100, 1.5, 3.0, 0.02, seed);
  Samples buzz = Tone(0.6, 190, 150, 3.0, 0.02, Wave::Saw);
  Mix(s, buzz, 0, 0.3f);
  Wobble(s, 34, 0.8);
  Mix(s, BandNoise(0.25, 5000, 4000, 2.0, 8.0, 0.01, seed + 1), 0.35, 0.35f);
  return s;
}

// A bear's roar: low, slow, rounded.
Samples BearRoar(uint32_t seed) {
  Voice v;
  v.wave = Wave::Saw;
  v.env = {0.06, 0.3, 0.75, 0.25};
  v.cutoff = 700;
  v.cutoffFloor = 250;
  v.glideFrom = 3;
  v.glideTime = 0.3;
  Samples s = Play(v, 40, 0.7);  // E2
  Wobble(s, 14, 0.45);
  Mix(s, BandNoise(0.9, 500, 400, 1.2, 2.5, 0.08, seed), 0.0, 0.6f);
  return s;
}

Samples With(Samples base, const Samples& power, double at = 0.0, float gain = 0.8f) {
  Mix(base, power, at, gain);
  return base;
}

// ---- the catalogue

Samples Finish(Samples s) {
  NormalisePeak(s, kEffectPeak);
  return s;
}

#define FX(name, expr) {name, [] { return Finish(expr); }}

}  // namespace

const std::vector<Effect>& Effects() {
  static const std::vector<Effect> kEffects = {
      // Interface.
      FX("043 Clic", Tone(0.05, 1800, 1200, 60.0, 0.001)),
      FX("052 Cancelar", With(Tone(0.12, MidiHz(72), MidiHz(72), 10, 0.003, Wave::Triangle),
                              Tone(0.2, MidiHz(67), MidiHz(67), 10, 0.003, Wave::Triangle), 0.1, 1.0f)),
      FX("063 Evento", Arpeggio({69, 73, 76, 81}, 0.07, 0.35, Wave::Triangle)),
      FX("058 Carta (Aparecer)", Whoosh(0.45, 300, 5000, 4.0, 0.15, 11)),
      FX("Sacar jugadores", Whoosh(0.35, 2000, 500, 6.0, 0.05, 12)),
      FX("057 Botella", [] {
        Samples s;
        for (int i = 0; i < 6; ++i) Mix(s, Tone(0.08, 500 + 120 * i, 900 + 120 * i, 20, 0.003), 0.07 * i, 0.6f);
        return s;
      }()),
      FX("snd_reward_anim", Arpeggio({69, 73, 76, 81, 85, 88, 93}, 0.06, 0.5, Wave::Sine)),
      FX("Leveling up", Arpeggio({64, 69, 73, 76, 81, 85}, 0.08, 0.45, Wave::Square)),
      // Referee and ball.
      FX("037 Pitido", Whistle(0.55)),
      FX("041 Pitido_GOL", [] {
        Samples s = Whistle(0.35);
        Mix(s, Whistle(0.35), 0.45);
        Mix(s, Whistle(0.9), 0.9);
        return s;
      }()),
      FX("Recorrido Balon Normal", Whoosh(0.5, 800, 2500, 3.0, 0.1, 13)),
      FX("Balon Red", With(BallKick(120, 60), Whoosh(0.6, 4000, 1500, 5.0, 0.01, 14), 0.03)),
      FX("Balon Rompe Red", With(BallKick(90, 40), Whoosh(1.2, 6000, 300, 2.5, 0.002, 15), 0.0, 1.0f)),
      FX("Portero Poste", With(Tone(0.9, 1250, 1240, 4.0, 0.001), Tone(0.9, 2710, 2700, 5.0, 0.001), 0, 0.5f)),
      FX("Portero Despeja", BallKick(160, 70)),
      FX("Parada Normal", With(Tone(0.2, 110, 70, 20, 0.002), Whoosh(0.15, 1500, 800, 25.0, 0.002, 16), 0, 0.7f)),
      FX("Pie Chutando Normal", BallKick(140, 60)),
      // Passes, shots, tackles and dribbles, plain and with their powers.
      FX("Pase Normal", Pass()),
      FX("Pase Especial", With(Pass(), Special(21))),
      FX("Pase Fuego", With(Pass(), Fire(22))),
      FX("Pase Trueno", With(Pass(), Thunder(23))),
      FX("Chut Normal", Shot()),
      FX("Chut Fuego", With(Shot(), Fire(24), 0.02)),
      FX("Chut Trueno", With(Shot(), Thunder(25))),
      FX("Chut Lobo", With(Shot(), Howl(26), 0.03)),
      FX("Chut Pantera", With(Shot(), Snarl(27), 0.02)),
      FX("Chut Fenix Hielo", With(With(Shot(), Screech(), 0.02, 0.6f), Ice(28))),
      FX("Chut Fenix Fuego", With(With(Shot(), Screech(), 0.02, 0.6f), Fire(29), 0.1, 0.7f)),
      FX("Chut Dragon", With(Shot(), DragonRoar(31), 0.0, 0.9f)),
      FX("Chut Dragon Trueno", With(With(Shot(), DragonRoar(32), 0.0, 0.7f), Thunder(33), 0.15, 0.8f)),
      FX("Entrada Normal", Slide(1200, 34)),
      FX("Entrada Especial", With(Slide(1200, 35), Special(36))),
      FX("Entrada Trueno", With(Slide(1200, 37), Thunder(38))),
      FX("Entrada Fuego", With(Slide(1200, 39), Fire(40))),
      FX("Entrada Oso", With(Slide(900, 41), BearRoar(42))),
      FX("Entrada Pantera", With(Slide(1400, 43), Snarl(44))),
      FX("Entrada Lobo", With(Slide(1100, 45), Howl(46))),
      FX("Driblar Normal", Dribble()),
      FX("Driblar Especial", With(DribbleFast(), Special(47))),
      FX("Driblar Trueno", With(DribbleFast(), Thunder(48))),
      FX("Driblar Fuego", With(DribbleFast(), Fire(49))),
  };
  return kEffects;
}

}  // namespace sounds
