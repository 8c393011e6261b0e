#pragma once
// The services the match engine asks of the game around it, each as a narrow
// interface. The match holds a pointer it does not own; whoever builds the
// match scene (the app, a test) supplies the object and keeps it alive for
// the whole match. A null pointer means "none": the match plays on silently.

#include <string>

namespace cancha {

/// Music and sound effects, played by clip name.
class MatchSound {
 public:
  virtual ~MatchSound() = default;
  /// Replaces the music (the music channel loops).
  virtual void PlayMusic(const std::string& nombre) = 0;
  /// Plays an effect once, or looping when `loop`.
  virtual void PlaySound(const std::string& nombre, bool loop) = 0;
};

}  // namespace cancha
