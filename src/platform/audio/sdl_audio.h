#pragma once
// The SDL_mixer sound backend (window builds only). This header names no SDL
// type, so it can be included anywhere; the backend exists only when the
// build has SDL.

#include <memory>
#include <string>

#include "platform/audio/audio.h"

namespace cancha {

#if CANCHA_HAVE_SDL
/// Opens the sound device through SDL_mixer. Null, with the reason in `why`,
/// when there is no device (no sound card, as on a build server) or one is
/// already open: the caller then plays silent. One backend at a time.
std::unique_ptr<AudioBackend> OpenSdlAudio(std::string* why = nullptr);
#endif

}  // namespace cancha
