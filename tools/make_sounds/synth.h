#pragma once
// The small synthesiser behind the game's sounds: oscillators, envelopes,
// filtered noise, drum voices and a mixer. Everything is deterministic, so
// the same bytes come out on every machine and every run.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sounds {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

size_t SamplesFor(double seconds);
Samples Silence(double seconds);

/// Adds `src` into `dst` starting at `at` seconds, growing `dst` as needed.
void Mix(Samples& dst, const Samples& src, double at, float gain = 1.0f);
/// Multiplies every sample so the loudest one is `peak` (silence stays silence).
void NormalisePeak(Samples& s, float peak);
float Peak(const Samples& s);
float Rms(const Samples& s);

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double MidiHz(double note);

/// A deterministic noise source in [-1, 1).
struct Noise {
  uint32_t s = 0x1234567u;
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>((s >> 8) & 0xFFFF) / 32768.0f - 1.0f;
  }
};

enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };

/// Attack, decay to a sustain level, hold, release: a note never starts or
/// stops with a jump.
struct Envelope {
  double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.05;
  /// Level at time `t` of a note held `held` seconds.
  double At(double t, double held) const;
  double Length(double held) const { return held + release; }
};

/// One pitched voice: a wave with vibrato, a pitch glide and a low-pass whose
/// cut-off follows the envelope (brassy when `brightness` is high).
struct Voice {
  Wave wave = Wave::Square;
  Envelope env;
  double cutoff = 3000;      ///< low-pass cut-off at full envelope, Hz
  double cutoffFloor = 400;  ///< cut-off with the envelope closed
  double vibratoDepth = 0;   ///< semitones
  double vibratoRate = 5.5;
  double vibratoDelay = 0.15;
  double glideFrom = 0;      ///< semitones above (+) or below (-) the note at its start
  double glideTime = 0.03;
  double detune = 0;         ///< cents of a second, detuned copy (0: none)
};

/// Renders `note` (MIDI number) held `held` seconds on `voice`.
Samples Play(const Voice& voice, double note, double held);

/// A tone sweeping f0 -> f1 with an exponential decay.
Samples Tone(double seconds, double f0, double f1, double decay, double attack = 0.005, Wave wave = Wave::Sine);
/// Noise through a low-pass whose cut-off sweeps, with attack and decay.
Samples Whoosh(double seconds, double cut0, double cut1, double decay, double attack, uint32_t seed);
/// Noise through a band-pass (centre sweeps c0 -> c1), with attack and decay.
Samples BandNoise(double seconds, double c0, double c1, double q, double decay, double attack, uint32_t seed);

// Drum voices.
Samples Kick(double punch = 1.0);
Samples Snare(uint32_t seed);
Samples HiHat(bool open, uint32_t seed);
Samples Clap(uint32_t seed);
Samples Surdo(double hz);  ///< the big stadium drum (bombo)
Samples Shaker(uint32_t seed);

/// Makes `s` loop without a seam: the part past `length` samples is
/// cross-faded into the start over that overhang.
void CrossfadeLoop(Samples& s, size_t length);
/// Makes `s` loop by adding the part past `length` (ringing notes) onto the
/// start, as it would sound when the loop repeats.
void FoldLoop(Samples& s, size_t length);

}  // namespace sounds
