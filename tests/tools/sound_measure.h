#pragma once
// Measurements of rendered sounds: spectra in log-spaced bands, the seam of
// a loop, how soon a track repeats itself, how much its level moves.

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "synth.h"

namespace sounds::measure {

// In-place radix-2 FFT; `a.size()` is a power of two.
inline void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double ang = -2 * kPi / static_cast<double>(len);
    const std::complex<double> w(std::cos(ang), std::sin(ang));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> x(1);
      for (size_t k = 0; k < len / 2; ++k) {
        const auto u = a[i + k], v = a[i + k + len / 2] * x;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        x *= w;
      }
    }
  }
}

constexpr size_t kFrame = 1024;  // about 46 ms
constexpr size_t kHop = 256;     // frames overlap, so a lag is found to 12 ms
constexpr int kBands = 16;       // 60 Hz .. 9 kHz, log spaced

inline double BandEdge(int b) { return 60.0 * std::pow(9000.0 / 60.0, static_cast<double>(b) / kBands); }

// Energy in each band of the frame starting at `at` (Hann windowed).
inline std::vector<double> FrameBands(const Samples& s, size_t at) {
  std::vector<std::complex<double>> a(kFrame);
  for (size_t i = 0; i < kFrame; ++i) {
    const double w = 0.5 - 0.5 * std::cos(2 * kPi * static_cast<double>(i) / kFrame);
    a[i] = at + i < s.size() ? s[at + i] * w : 0.0;
  }
  Fft(a);
  // The band of each FFT bin, -1 outside them all.
  static const std::vector<int> kBandOf = [] {
    std::vector<int> of(kFrame / 2, -1);
    for (size_t k = 1; k < kFrame / 2; ++k) {
      const double hz = static_cast<double>(k) * kRate / kFrame;
      for (int b = 0; b < kBands; ++b) {
        if (hz >= BandEdge(b) && hz < BandEdge(b + 1)) of[k] = b;
      }
    }
    return of;
  }();
  std::vector<double> bands(kBands, 0.0);
  for (size_t k = 1; k < kFrame / 2; ++k) {
    if (kBandOf[k] >= 0) bands[static_cast<size_t>(kBandOf[k])] += std::norm(a[k]);
  }
  return bands;
}

// Band energies frame by frame over the whole sound, one frame every kHop.
inline std::vector<std::vector<double>> Spectrogram(const Samples& s) {
  std::vector<std::vector<double>> out;
  for (size_t at = 0; at < s.size(); at += kHop) out.push_back(FrameBands(s, at));
  return out;
}

// Share of the whole energy between `lo` and `hi` Hz.
inline double EnergyShare(const std::vector<std::vector<double>>& frames, double lo, double hi) {
  double in = 0, all = 0;
  for (const auto& f : frames) {
    for (int b = 0; b < kBands; ++b) {
      all += f[static_cast<size_t>(b)];
      if (BandEdge(b) >= lo && BandEdge(b + 1) <= hi) in += f[static_cast<size_t>(b)];
    }
  }
  return all > 0 ? in / all : 0;
}

// A sound's fingerprint: its spectrogram over the first `frames` frames in
// decibels (floor -80 dB), flattened.
inline std::vector<double> Fingerprint(const Samples& s, size_t frames) {
  std::vector<double> out;
  for (size_t f = 0; f < frames; ++f) {
    for (double e : FrameBands(s, f * kFrame)) out.push_back(std::max(-80.0, 10 * std::log10(e + 1e-12)) + 80.0);
  }
  return out;
}

// Difference of two fingerprints: 1 minus their correlation (0 the same
// shape in time and frequency, 1 nothing in common).
inline double Difference(const std::vector<double>& a, const std::vector<double>& b) {
  const size_t n = std::min(a.size(), b.size());
  double ma = 0, mb = 0;
  for (size_t i = 0; i < n; ++i) ma += a[i] / static_cast<double>(n), mb += b[i] / static_cast<double>(n);
  double dot = 0, na = 0, nb = 0;
  for (size_t i = 0; i < n; ++i) {
    dot += (a[i] - ma) * (b[i] - mb);
    na += (a[i] - ma) * (a[i] - ma);
    nb += (b[i] - mb) * (b[i] - mb);
  }
  return na > 0 && nb > 0 ? 1.0 - dot / std::sqrt(na * nb) : 1.0;
}

// The jump across the loop point against the largest jump between
// neighbouring samples just before and after it (`around` samples each side).
// Above 1 the seam is a step the sound does not make by itself: a click.
inline double SeamRatio(const Samples& s, size_t around) {
  double local = 1e-4;
  for (size_t i = 1; i < around; ++i) {
    local = std::max(local, static_cast<double>(std::fabs(s[i] - s[i - 1])));
    local = std::max(local, static_cast<double>(std::fabs(s[s.size() - i] - s[s.size() - i - 1])));
  }
  return std::fabs(s.front() - s.back()) / local;
}

// How alike the loop is to itself shifted by `lag` frames (Pearson
// correlation of the log spectrogram, wrapping round): near 1 at a lag where
// the whole track repeats.
inline double SelfSimilarity(const std::vector<std::vector<double>>& logFrames, size_t lag) {
  const size_t n = logFrames.size();
  double sxy = 0, sxx = 0;
  // Every frame is compared with the one `lag` later; frames that overlap
  // add nothing new, so one in kFrame / kHop is enough.
  for (size_t f = 0; f < n; f += kFrame / kHop) {
    for (size_t b = 0; b < kBands; ++b) {
      const double x = logFrames[f][b], y = logFrames[(f + lag) % n][b];
      sxy += x * y;
      sxx += x * x;
    }
  }
  return sxx > 0 ? sxy / sxx : 1.0;
}

// The spectrogram in decibels, each band less its mean, floored 40 dB under
// the band's mean so the quiet between notes does not count as content.
inline std::vector<std::vector<double>> CentredLogSpectrogram(const Samples& s) {
  auto frames = Spectrogram(s);
  const size_t n = frames.size();
  for (size_t b = 0; b < kBands; ++b) {
    double mean = 0;
    for (const auto& f : frames) mean += f[b] / static_cast<double>(n);
    double lmean = 0;
    for (auto& f : frames) {
      f[b] = 10 * std::log10(std::max(f[b], mean * 1e-4) + 1e-12);
      lmean += f[b] / static_cast<double>(n);
    }
    for (auto& f : frames) f[b] -= lmean;
  }
  return frames;
}

// The shortest time in seconds, from one second up to `within`, after which
// the track sounds as it did (self-similarity above `alike`); `within` when
// it does not.
inline double RepeatsAfter(const Samples& s, double alike, double within) {
  const auto frames = CentredLogSpectrogram(s);
  const size_t last = std::min(frames.size() - 1, static_cast<size_t>(within * kRate / kHop));
  for (size_t lag = static_cast<size_t>(1.0 * kRate / kHop); lag < last; ++lag) {
    if (SelfSimilarity(frames, lag) > alike) return static_cast<double>(lag * kHop) / kRate;
  }
  return within;
}

// How much the level moves from one 20 ms slice to the next, relative to
// the mean level: a beat makes it move, a drone or a steady hiss does not.
inline double Pulse(const Samples& s) {
  const size_t slice = kRate / 50;
  std::vector<double> lv;
  for (size_t at = 0; at + slice <= s.size(); at += slice) {
    double e = 0;
    for (size_t i = 0; i < slice; ++i) e += static_cast<double>(s[at + i]) * s[at + i];
    lv.push_back(std::sqrt(e / slice));
  }
  double mean = 0, moves = 0;
  for (size_t i = 0; i < lv.size(); ++i) {
    mean += lv[i];
    if (i) moves += std::fabs(lv[i] - lv[i - 1]);
  }
  return mean > 0 ? moves / mean : 0;
}

}  // namespace sounds::measure
