/*
 * Generates sound as float buffers at kRate samples per second. Pitched notes go through Play,
 * which joins an oscillator, an envelope and a moving low-pass; effects and drums are built from
 * Tone, Whoosh and BandNoise or from short loops of their own. Layers come together in Mix, which
 * lengthens the destination when a layer runs past its end. The two loop functions work on a
 * buffer that overhangs its loop length: one blends the overhang into the start, the other adds
 * it.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace sounds {
namespace {

// Band-limited step correction for the edges of saw and square waves, so
// high notes do not fold back into harsh low whistles at this sample rate.
double PolyBlep(double t, double dt) {
  // `t` is the phase since the jump. Just after it the result climbs from -1 to 0, just before it
  // from 0 to 1, and elsewhere it is 0. Subtracted from a saw, this brings both sides of the jump
  // to 0 instead of +1 and -1.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// One sample of `wave` at phase `p` in [0, 1) advancing `dt` per sample.
double Osc(Wave wave, double p, double dt) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(2 * kPi * p);
    case Wave::Triangle:
      return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Saw:
      return 2 * p - 1 - PolyBlep(p, dt);
    case Wave::Square:
    case Wave::Pulse25: {
      const double duty = wave == Wave::Square ? 0.5 : 0.25;
      double v = p < duty ? 1.0 : -1.0;
      v += PolyBlep(p, dt);
      // `q` is the phase counted from the falling edge, wrapped into [0, 1), so the same
      // correction serves both edges with opposite signs.
      double q = p - duty;
      if (q < 0) q += 1.0;
      v -= PolyBlep(q, dt);
      // Less the wave's mean, so a narrow pulse carries no offset.
      return (v - (2 * duty - 1)) * 0.7;
    }
  }
  return 0.0;
}

// Coefficient for y += a * (x - y). The cut-off is capped at 0.45 of the sample rate; 3000 Hz
// gives 1 - exp(-0.855), about 0.57.
double OnePoleCoef(double hz) { return 1.0 - std::exp(-2 * kPi * std::min(hz, kRate * 0.45) / kRate); }

}  // namespace

// Rounds to the nearest sample and turns negative times into 0, so Mix places a negative start at
// the beginning.
size_t SamplesFor(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kRate + 0.5); }

Samples Silence(double seconds) { return Samples(SamplesFor(seconds), 0.0f); }

// `dst` and `src` must be different buffers, since `dst` may be resized before `src` is read.
void Mix(Samples& dst, const Samples& src, double at, float gain) {
  const size_t off = SamplesFor(at);
  if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[off + i] += src[i] * gain;
}

float Peak(const Samples& s) {
  float p = 0.0f;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

float Rms(const Samples& s) {
  if (s.empty()) return 0.0f;
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

void NormalisePeak(Samples& s, float peak) {
  const float p = Peak(s);
  // Silence has no peak to scale by; this avoids a division by zero.
  if (p <= 0.0f) return;
  const float g = peak / p;
  for (float& v : s) v *= g;
}

double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// The release starts from whatever level the note had reached, so a note let go during its attack
// does not jump: with attack 0.005 s and held 0.0025 s it falls from 0.5. The fall is squared,
// leaving a quarter of that level halfway through.
double Envelope::At(double t, double held) const {
  if (t < 0) return 0;
  auto sustained = [&](double x) {
    if (x < attack) return x / attack;
    if (x < attack + decay) return 1.0 - (1.0 - sustain) * (x - attack) / decay;
    return sustain;
  };
  if (t < held) return sustained(t);
  const double from = sustained(held);
  const double r = (t - held) / release;
  return r >= 1 ? 0.0 : from * (1.0 - r) * (1.0 - r);
}

Samples Play(const Voice& v, double note, double held) {
  Samples out(SamplesFor(v.env.Length(held)));
  // The second oscillator starts at another phase so the detuned pair does not begin in step.
  double phase = 0, phase2 = 0.37, y1 = 0, y2 = 0;
  const double base = MidiHz(note);
  const double det = std::pow(2.0, v.detune / 1200.0);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double semis = 0;
    // The glide shrinks linearly to zero at glideTime, where the note reaches its own pitch.
    if (v.glideFrom != 0 && t < v.glideTime) semis += v.glideFrom * (1.0 - t / v.glideTime);
    if (v.vibratoDepth > 0 && t > v.vibratoDelay) {
      // Vibrato fades in over 0.2 s and its sine starts at zero, so the pitch does not jump when
      // the delay ends.
      const double ramp = std::min(1.0, (t - v.vibratoDelay) / 0.2);
      semis += v.vibratoDepth * ramp * std::sin(2 * kPi * v.vibratoRate * (t - v.vibratoDelay));
    }
    const double f = base * std::pow(2.0, semis / 12.0);
    const double dt = f / kRate;
    double s = Osc(v.wave, phase, dt);
    // Phase is accumulated rather than computed from time, so changes of frequency never break the
    // waveform.
    phase += dt;
    if (phase >= 1) phase -= 1;
    if (v.detune != 0) {
      s = 0.5 * (s + Osc(v.wave, phase2, dt * det));
      phase2 += dt * det;
      if (phase2 >= 1) phase2 -= 1;
    }
    const double e = v.env.At(t, held);
    // Two one-pole stages: a gentle 12 dB slope that opens with the envelope.
    const double a = OnePoleCoef(v.cutoffFloor + (v.cutoff - v.cutoffFloor) * e);
    y1 += a * (s - y1);
    y2 += a * (y1 - y2);
    out[i] = static_cast<float>(y2 * e);
  }
  return out;
}

Samples Tone(double seconds, double f0, double f1, double decay, double attack, Wave wave) {
  Samples out(SamplesFor(seconds));
  double phase = 0;
  // A linear fade brings the end to zero even if the decay has not; it takes at most a quarter of
  // a short sound, 0.01 s of 0.04 s.
  const double fadeOut = std::min(0.02, seconds / 4);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = f0 + (f1 - f0) * (t / seconds);
    const double dt = f / kRate;
    const double v = Osc(wave, phase, dt);
    phase += dt;
    if (phase >= 1) phase -= 1;
    const double env = std::min(1.0, t / attack) * std::exp(-t * decay) * std::min(1.0, (seconds - t) / fadeOut);
    out[i] = static_cast<float>(v * env);
  }
  return out;
}

Samples Whoosh(double seconds, double cut0, double cut1, double decay, double attack, uint32_t seed) {
  Noise n;
  n.s = seed;
  Samples out(SamplesFor(seconds));
  double y = 0;
  const double fadeOut = std::min(0.02, seconds / 4);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double cut = cut0 + (cut1 - cut0) * (t / seconds);
    // The coefficient is recomputed for every sample because the cut-off sweeps linearly over the
    // whole duration.
    y += OnePoleCoef(cut) * (n.Next() - y);
    const double env = std::min(1.0, t / attack) * std::exp(-t * decay) * std::min(1.0, (seconds - t) / fadeOut);
    out[i] = static_cast<float>(y * env * 1.8);
  }
  return out;
}

Samples BandNoise(double seconds, double c0, double c1, double q, double decay, double attack, uint32_t seed) {
  Noise n;
  n.s = seed;
  Samples out(SamplesFor(seconds));
  // A state-variable filter's band-pass output.
  double low = 0, band = 0;
  const double fadeOut = std::min(0.02, seconds / 4);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double c = c0 + (c1 - c0) * (t / seconds);
    // The centre is capped at a fifth of the sample rate, 4410 Hz, because this filter form grows
    // unstable at high tunings. A larger q damps the band less and narrows it.
    const double f = 2 * std::sin(kPi * std::min(c, kRate * 0.2) / kRate);
    const double high = n.Next() - low - band / q;
    band += f * high;
    low += f * band;
    const double env = std::min(1.0, t / attack) * std::exp(-t * decay) * std::min(1.0, (seconds - t) / fadeOut);
    out[i] = static_cast<float>(band * env);
  }
  return out;
}

Samples Kick(double punch) {
  Samples out(SamplesFor(0.3));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The pitch drops quickly from 158 Hz towards 48 Hz, which gives the thump; after 0.1 s it is
    // near 53 Hz.
    const double f = 48 + 110 * std::exp(-t * 30);
    phase += f / kRate;
    const double env = std::min(1.0, t / 0.002) * std::exp(-t * 11) * std::min(1.0, (0.3 - t) / 0.02);
    out[i] = static_cast<float>(std::sin(2 * kPi * phase) * env * punch);
  }
  return out;
}

Samples Snare(uint32_t seed) {
  // Filtered noise makes the rattle, and a shorter triangle tone falling from 200 to 160 Hz adds
  // the drum's body. The seed changes only the noise.
  Samples s = BandNoise(0.2, 2500, 1800, 0.8, 22, 0.001, seed);
  Mix(s, Tone(0.12, 200, 160, 30, 0.001, Wave::Triangle), 0, 0.6f);
  return s;
}

Samples HiHat(bool open, uint32_t seed) {
  Noise n;
  n.s = seed;
  const double len = open ? 0.25 : 0.05;
  Samples out(SamplesFor(len));
  double prev = 0, low = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double x = n.Next();
    low += 0.5 * (x - low);
    const double hp = x - low;  // keeps the hiss, drops the body
    const double env = std::min(1.0, t / 0.001) * std::exp(-t * (open ? 14 : 70)) * std::min(1.0, (len - t) / 0.01);
    // Averaging with the previous value takes a little off the very top of the hiss.
    out[i] = static_cast<float>(0.5 * (hp + prev) * env);
    prev = hp;
  }
  return out;
}

Samples Clap(uint32_t seed) {
  Samples s;
  // Three short bursts 11 ms apart, then a longer tail at 33 ms, imitate several hands. `s` starts
  // empty and Mix grows it.
  for (int k = 0; k < 3; ++k) Mix(s, BandNoise(0.03, 1400, 1200, 1.2, 60, 0.001, seed + static_cast<uint32_t>(k)), 0.011 * k);
  Mix(s, BandNoise(0.18, 1300, 1100, 1.2, 18, 0.001, seed + 9), 0.033);
  return s;
}

Samples Surdo(double hz) {
  // The pitch sags from 1.25 times `hz` to `hz`, 77.5 to 62 Hz for the low drum. The noise tap has
  // a fixed seed, so equal pitches give identical hits.
  Samples s = Tone(0.6, hz * 1.25, hz, 6, 0.003);
  Mix(s, Whoosh(0.04, 1500, 500, 60, 0.001, 555), 0, 0.3f);
  return s;
}

Samples Shaker(uint32_t seed) { return BandNoise(0.07, 6000, 6500, 1.5, 40, 0.01, seed); }

void CrossfadeLoop(Samples& s, size_t length) {
  // A buffer no longer than `length` is left as it is, not padded.
  if (s.size() <= length) return;
  const size_t over = std::min(s.size() - length, length);
  for (size_t i = 0; i < over; ++i) {
    const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(over);
    // Sine and cosine keep the summed power constant through the fade. The first sample comes
    // almost wholly from s[length], which naturally follows the loop's last sample.
    const double in = std::sin(0.5 * kPi * x), out = std::cos(0.5 * kPi * x);
    s[i] = static_cast<float>(s[i] * in + s[length + i] * out);
  }
  s.resize(length);
}

void FoldLoop(Samples& s, size_t length) {
  // The modulo lets a tail longer than the loop wrap more than once: with length 100, sample 250
  // lands on 50. `length` must not be zero unless `s` is empty. A shorter buffer is padded with
  // silence by the resize.
  for (size_t i = length; i < s.size(); ++i) s[i % length] += s[i];
  s.resize(length);
}

}  // namespace sounds
