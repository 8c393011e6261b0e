#include "platform/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/render/composed_art.h"
#include "platform/render/placeholder_art.h"
#include "platform/render/resources.h"

namespace cancha {
namespace {

constexpr float kPi = 3.14159265f;

// Nearest whole number, halves up: inline, for the many span ends of a frame.
int Nearest(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

// Out-of-range channels are clamped first, as the cast to 8 bits would wrap them. 0.5 becomes
// 127.5 and rounds to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// TTF_Init and TTF_Quit must pair up across every renderer alive at once.
int g_ttfUsers = 0;
// Only the step from 0 to 1 users starts the library. A failure is just logged: fonts then fail to
// open and the game runs on without drawn text.
void AcquireTtf() {
  if (g_ttfUsers++ == 0 && TTF_Init() != 0) Log(std::string("TTF_Init failed: ") + TTF_GetError());
}
void ReleaseTtf() {
  if (--g_ttfUsers == 0) TTF_Quit();
}

// One painted layer. The texture has the size of the whole output, w x h in output pixels, and
// holds the picture of `version`.
struct LayerEntry {
  SDL_Texture* texture = nullptr;
  uint64_t version = 0;
  int w = 0, h = 0;
};

// One rendered line of text, w x h in output pixels. `lastFrame` is the frame that last asked for
// it and decides when EndFrame drops it.
struct TextEntry {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  uint64_t lastFrame = 0;
};

}  // namespace

struct SdlRenderer::Impl {
  // Borrowed from the window or the offscreen renderer, which destroys it after this object is
  // gone.
  SDL_Renderer* r = nullptr;
  Viewport vp;
  uint64_t frame = 0;
  // One failed open stops further attempts at other sizes; sizes already open are still served.
  bool fontFailed = false;
  bool fontWarned = false;
  std::unordered_map<int, TTF_Font*> fonts;            // by pixel size
  std::unordered_map<std::string, TextEntry> texts;    // "size|text"
  std::unordered_map<std::string, LayerEntry> layers;  // by key
  uint64_t layerPaints = 0;
  // Set when a layer texture cannot be created, and kept for the life of the renderer, so the
  // attempt is not repeated each frame.
  bool layersUnsupported = false;
  std::string keyBuf;  // look-up keys are built here, so a hit allocates nothing

  ~Impl() {
    // Textures have to go while `r` is still alive, and fonts while SDL_ttf is still running.
    for (auto& [k, l] : layers) SDL_DestroyTexture(l.texture);
    for (auto& [k, t] : rasters) SDL_DestroyTexture(t);
    for (auto& [k, src] : sources) SDL_DestroyTexture(src.fixed);
    for (auto& [k, e] : texts) SDL_DestroyTexture(e.texture);
    for (auto& [k, f] : fonts) TTF_CloseFont(f);
  }

  TTF_Font* Font(int px) {
    px = std::clamp(px, 4, 400);
    if (auto it = fonts.find(px); it != fonts.end()) return it->second;
    if (fontFailed) return nullptr;
    TTF_Font* f = TTF_OpenFont(CANCHA_FONT_PATH, px);
    if (!f) {
      fontFailed = true;
      if (!fontWarned) Log(std::string("font not found: ") + CANCHA_FONT_PATH + " (" + TTF_GetError() + ")");
      fontWarned = true;
      return nullptr;
    }
    fonts.emplace(px, f);
    return f;
  }

  // Fonts are opened at output size, not scaled up afterwards: size 24 at scale 1.5 opens the font
  // at 36 pixels.
  int PixelSize(int fontSize) const { return std::max(4, static_cast<int>(std::lround(fontSize * vp.scale))); }

  // Finds or renders a line of text at the current scale; null when there is no font or rendering
  // fails. The pointer stays good while other texts are added, since unordered_map does not move
  // its elements, but not past an EndFrame that drops the entry.
  TextEntry* Text(std::string_view utf8, int fontSize) {
    int px = PixelSize(fontSize);
    keyBuf.assign(std::to_string(px));
    keyBuf += '|';
    keyBuf += utf8;
    if (auto it = texts.find(keyBuf); it != texts.end()) {
      it->second.lastFrame = frame;
      return &it->second;
    }
    // The copy becomes the map key, and its tail serves as the NUL-terminated text SDL_ttf needs.
    // The first '|' is the separator even when the text holds one, as only digits come before it.
    std::string key = keyBuf;
    TTF_Font* f = Font(px);
    if (!f) return nullptr;
    // Rendered white once; colour and alpha come from texture modulation, so
    // one cache entry serves every colour the text is shown in.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, key.c_str() + key.find('|') + 1, SDL_Color{255, 255, 255, 255});
    // Nothing is cached on failure, so the next draw of the same text tries again.
    if (!s) return nullptr;
    TextEntry e;
    e.texture = SDL_CreateTextureFromSurface(r, s);
    e.w = s->w;
    e.h = s->h;
    e.lastFrame = frame;
    SDL_FreeSurface(s);
    if (!e.texture) return nullptr;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    return &texts.emplace(std::move(key), e).first->second;
  }

  // Where each sprite's art is, looked up once per atlas and name.
  struct SpriteSource {
    std::filesystem::path file;   // empty: placeholder art
    bool vector = false;          // an SVG, rasterised at the size it is drawn
    bool sliced = false;          // a frame: drawn in nine slices (IsFrameArt)
    SDL_Texture* fixed = nullptr; // a bitmap or the placeholder, one size
  };
  std::unordered_map<std::string, SpriteSource> sources;     // "atlas/name"
  std::unordered_map<std::string, SDL_Texture*> rasters;     // "atlas/name@px"
  std::unordered_map<std::string, std::string> svgText;      // file -> its bytes
  uint64_t artLoads = 0;
  uint64_t placeholders = 0;

  static SDL_Texture* Blending(SDL_Texture* t) {
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  }

  // Takes ownership of `s` and frees it whether or not the texture could be made. A null surface
  // passes through as a null texture, so a loader's result can be handed in directly.
  SDL_Texture* FromSurface(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    return Blending(t);
  }

  SDL_Texture* Placeholder(std::string_view name) {
    ++placeholders;
    Image img = MakePlaceholderImage(name);
    // The surface only borrows the pixels of `img`. They are copied into the texture before `img`
    // goes out of scope.
    return FromSurface(SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32,
                                                          img.width * 4, SDL_PIXELFORMAT_RGBA32));
  }

  SpriteSource& Source(std::string_view atlas, std::string_view name) {
    keyBuf.assign(atlas);
    keyBuf += '/';
    keyBuf += name;
    if (auto it = sources.find(keyBuf); it != sources.end()) return it->second;
    SpriteSource src;
    if (auto file = FindSpriteArt(atlas, name)) {
      src.file = *file;
      src.vector = file->extension() == ".svg";
      src.sliced = src.vector && IsFrameArt(*file);
      if (!src.vector) {
        ++artLoads;
        src.fixed = FromSurface(IMG_Load(file->string().c_str()));
        if (!src.fixed) Log("sprite unreadable, using placeholder: " + file->string());
      }
    }
    if (!src.vector && !src.fixed) {
      src.file.clear();
      src.fixed = Placeholder(name);
    }
    return sources.emplace(keyBuf, std::move(src)).first->second;
  }

  // Vector art is rasterised for the size it covers on the output, rounded up
  // to a step of 32 pixels so a growing button does not make a texture a frame.
  static int RasterSize(float outW, float outH) {
    // The longer side decides: 100 x 40 gives ceil(3.125) = 4 steps, so 128 pixels. The clamp
    // keeps tiny sprites at 32 and stops growth at 1024, beyond which the texture is stretched.
    int px = static_cast<int>(std::ceil(std::max(outW, outH) / 32.0f)) * 32;
    return std::clamp(px, 32, 1024);
  }

  // Returns the texture to draw at this output size. Bitmaps and placeholders have one texture for
  // every size; a drawing gets one for each 32-pixel step it has been shown at. The cache owns the
  // result, so callers must not destroy it.
  SDL_Texture* Sprite(std::string_view atlas, std::string_view name, float outW, float outH) {
    SpriteSource& src = Source(atlas, name);
    if (!src.vector) return src.fixed;
    const int px = RasterSize(outW, outH);
    keyBuf.assign(atlas);
    keyBuf += '/';
    keyBuf += name;
    keyBuf += '@';
    keyBuf += std::to_string(px);
    if (auto it = rasters.find(keyBuf); it != rasters.end()) return it->second;
    std::string key = keyBuf;
    // Keyed by file, not by sprite, so the many names that a names.txt rule sends to one drawing
    // share a single read, as do its different sizes.
    auto text = svgText.find(src.file.string());
    if (text == svgText.end()) {
      std::ifstream in(src.file, std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      text = svgText.emplace(src.file.string(), bytes.str()).first;
    }
    ++artLoads;
    SDL_Texture* tex = nullptr;
    // Only a drawing goes to SDL2_image: its SVG reader keeps a little memory
    // of every text it cannot make a picture of.
    const bool drawing = text->second.find("<svg") != std::string::npos;
    // The stream reads the cached string in place, so the string has to stay unchanged until the
    // stream is closed.
    SDL_RWops* rw =
        drawing ? SDL_RWFromConstMem(text->second.data(), static_cast<int>(text->second.size())) : nullptr;
    if (rw) {
      tex = FromSurface(IMG_LoadSizedSVG_RW(rw, px, px));
      // The SVG loader leaves its stream open, so it is closed here whether or not a picture came
      // out.
      SDL_RWclose(rw);
    }
    if (!tex) {
      Log("sprite unreadable, using placeholder: " + src.file.string());
      // The same broken file is not read again: the placeholder stands in.
      src.vector = false;
      src.file.clear();
      src.fixed = Placeholder(name);
      return src.fixed;
    }
    return rasters.emplace(std::move(key), tex).first->second;
  }

  // Opaque shapes are drawn without blending: the software renderer then
  // fills spans straight away instead of mixing every pixel, which is most
  // of a frame's cost (a match frame's pitch is a dozen screen-sized
  // fills). Blending with alpha 255 gives the same pixels.
  SDL_BlendMode drawBlend = SDL_BLENDMODE_BLEND;
  // Frames that go straight to a surface restore only what was drawn
  // over the cached picture since it was last shown, not the whole of it:
  // every draw marks the tiles of the output it may have touched.
  static constexpr int kTile = 32;
  std::vector<uint8_t> touched;  // per tile of the output, row by row
  int tilesX = 0, tilesY = 0;
  bool allTouched = true;        // restore everything at the next showing
  const LayerEntry* shownLayer = nullptr;
  uint64_t shownVersion = 0;
  SDL_Rect shownArea{};
  void Touch(float x0, float y0, float x1, float y1) {
    if (!surface || allTouched) return;
    // A pixel of margin for the rounding of every edge.
    const int tx0 = std::max(0, static_cast<int>(std::floor(x0)) - 1) / kTile;
    const int ty0 = std::max(0, static_cast<int>(std::floor(y0)) - 1) / kTile;
    const int tx1 = std::min(tilesX - 1, (static_cast<int>(std::ceil(x1)) + 1) / kTile);
    const int ty1 = std::min(tilesY - 1, (static_cast<int>(std::ceil(y1)) + 1) / kTile);
    for (int ty = ty0; ty <= ty1; ++ty) {
      for (int tx = tx0; tx <= tx1; ++tx) touched[static_cast<size_t>(ty * tilesX + tx)] = 1;
    }
  }
  void Touch(const SDL_FRect& r) { Touch(r.x, r.y, r.x + r.w, r.y + r.h); }
  void Touch(const SDL_Rect& r) {
    Touch(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.w),
          static_cast<float>(r.y + r.h));
  }
  // Copies the touched tiles of `area` from `layer` to the output.
  void Restore(SDL_Texture* layer, const SDL_Rect& area) {
    for (int ty = 0; ty < tilesY; ++ty) {
      for (int tx = 0; tx < tilesX;) {
        if (!touched[static_cast<size_t>(ty * tilesX + tx)]) {
          ++tx;
          continue;
        }
        const int start = tx;
        while (tx < tilesX && touched[static_cast<size_t>(ty * tilesX + tx)]) ++tx;
        SDL_Rect run{start * kTile, ty * kTile, (tx - start) * kTile, kTile};
        if (SDL_IntersectRect(&run, &area, &run)) SDL_RenderCopy(r, layer, &run, &run);
      }
    }
  }
  void SetColor(Color c) {
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(r, s.r, s.g, s.b, s.a);
    const SDL_BlendMode want = s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (want != drawBlend) {
      SDL_SetRenderDrawBlendMode(r, want);
      drawBlend = want;
    }
  }
  // The software renderer draws discs and lines as rows of pixels (see
  // FillEllipse and Line).
  bool software = false;
  SDL_Surface* surface = nullptr;  // what a software renderer draws on, when known
  // Reused by every shape made of triangles.
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;
  std::vector<SDL_Rect> rows;  // reused by every disc and line piece drawn as rows of pixels

  // Shapes made of triangles (on renderers other than the software one)
  // wait here and go to SDL in one call when anything else is drawn or the
  // blending they need changes: a frame has thousands of small ones (a ring
  // of a player is forty line pieces). The order of everything drawn stays
  // the same.
  std::vector<SDL_Vertex> batchVerts;
  std::vector<int> batchIndices;
  // The frame's clear waits too: a cached layer over the whole output (the
  // pitch) replaces every pixel, and then the clear is never done.
  bool pendingClear = false;
  Color clearColor;
  void ClearNow() {
    if (!pendingClear) return;
    pendingClear = false;
    SetColor(clearColor);
    SDL_RenderClear(r);
    allTouched = true;
  }
  void Flush() {
    ClearNow();
    if (batchIndices.empty()) return;
    SDL_RenderGeometry(r, nullptr, batchVerts.data(), static_cast<int>(batchVerts.size()), batchIndices.data(),
                       static_cast<int>(batchIndices.size()));
    batchVerts.clear();
    batchIndices.clear();
  }
  // A shape in colour `c`: its vertices (colour set) and triangles.
  void AddShape(Color c, const SDL_Vertex* v, int nv, const int* idx, int ni) {
    ClearNow();
    const SDL_Color sc = ToSdl(c);
    const SDL_BlendMode want = sc.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (!batchIndices.empty() && want != drawBlend) Flush();
    SetColor(c);
    const int base = static_cast<int>(batchVerts.size());
    for (int i = 0; i < nv; ++i) {
      batchVerts.push_back(v[i]);
      batchVerts.back().color = sc;
    }
    for (int i = 0; i < ni; ++i) batchIndices.push_back(base + idx[i]);
  }

  // Builds a vertex from a design-pixel position; `u` and `v` run 0..1 across the texture and stay
  // 0 for plain shapes.
  SDL_Vertex V(Vec2 p, SDL_Color c, float u = 0, float v = 0) const {
    Vec2 o = vp.DesignToOutput(p);
    return SDL_Vertex{SDL_FPoint{o.x, o.y}, c, SDL_FPoint{u, v}};
  }
};

SdlRenderer::SdlRenderer(SDL_Renderer* target, int w, int h, SDL_Surface* pixels)
    : impl_(std::make_unique<Impl>()), w_(w), h_(h) {
  AcquireTtf();
  impl_->r = target;
  if (pixels && pixels->format->format == SDL_PIXELFORMAT_ARGB8888) impl_->surface = pixels;
  impl_->vp = Viewport::Fit(w, h);
  SDL_RendererInfo info{};
  impl_->software = SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  impl_.reset();  // fonts close before TTF_Quit
  ReleaseTtf();
}

void SdlRenderer::SetOutputSize(int w, int h) {
  w_ = w;
  h_ = h;
  impl_->allTouched = true;
  impl_->vp = Viewport::Fit(w, h);
}

size_t SdlRenderer::textCacheSize() const { return impl_->texts.size(); }
uint64_t SdlRenderer::layerPaints() const { return impl_->layerPaints; }
uint64_t SdlRenderer::spriteArtLoads() const { return impl_->artLoads; }
uint64_t SdlRenderer::placeholderSprites() const { return impl_->placeholders; }
// This really opens the font at 24 pixels, so a missing file is logged here and marks fonts as
// failed.
bool SdlRenderer::hasFont() const { return impl_->Font(24) != nullptr; }

void SdlRenderer::BeginFrame(Color clear) {
  impl_->Flush();
  ++impl_->frame;
  SDL_RenderSetClipRect(impl_->r, nullptr);
  impl_->pendingClear = true;
  impl_->clearColor = clear;
}

void SdlRenderer::EndFrame() {
  impl_->Flush();
  // Texts not shown for a couple of seconds leave the cache; a scoreboard
  // clock makes a new text every tick and would otherwise grow it forever.
  if (impl_->texts.size() > 256) {
    for (auto it = impl_->texts.begin(); it != impl_->texts.end();) {
      if (impl_->frame - it->second.lastFrame > 120) {
        SDL_DestroyTexture(it->second.texture);
        it = impl_->texts.erase(it);
      } else {
        ++it;
      }
    }
  }
  SDL_RenderPresent(impl_->r);
}

namespace {

// (a x b) / 255 rounded down, as SDL blends. Sixteen-bit lanes hold the
// product, so the loops below vectorise.
inline Uint8 Mul255(Uint16 a, Uint16 b) { return static_cast<Uint8>(static_cast<Uint16>(a * b) / 255u); }

// SDL's blended fill of ARGB8888 pixels (a colour of alpha `a` over each
// pixel, alpha included), on `count` bytes of one row: byte i gains add[i % 4].
void BlendRow(Uint8* p, int count, const Uint8 (&add)[4], Uint16 inva) {
  int i = 0;
  // Sixteen bytes at a time, a pattern of whole pixels, so the loop vectorises.
  Uint8 wide[16];
  for (int k = 0; k < 16; ++k) wide[k] = add[k & 3];
  for (; i + 16 <= count; i += 16) {
    for (int k = 0; k < 16; ++k) p[i + k] = static_cast<Uint8>(Mul255(inva, p[i + k]) + wide[k]);
  }
  for (; i < count; ++i) p[i] = static_cast<Uint8>(Mul255(inva, p[i]) + add[i & 3]);
}

}  // namespace

void SdlRenderer::FillRect(const Rect& r, Color c) {
  Impl& m = *impl_;
  m.Flush();
  Rect o = m.vp.DesignToOutput(r);
  SDL_FRect fr{o.x, o.y, o.w, o.h};
  const SDL_Color sc = ToSdl(c);
  m.Touch(fr);
  if (sc.a == 255 || !m.surface || SDL_GetRenderTarget(m.r) != nullptr) {
    m.SetColor(c);
    SDL_RenderFillRectF(m.r, &fr);
    return;
  }
  // See-through on the surface itself: what SDL's software renderer does
  // with the rectangle (whole pixels by truncation, at least one, inside
  // the clip), done here after everything queued before it.
  SDL_RenderFlush(m.r);
  SDL_Rect px{static_cast<int>(fr.x), static_cast<int>(fr.y), std::max(static_cast<int>(fr.w), 1),
              std::max(static_cast<int>(fr.h), 1)};
  SDL_Rect area{0, 0, m.surface->w, m.surface->h};
  if (SDL_RenderIsClipEnabled(m.r) == SDL_TRUE) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(m.r, &clip);
    if (!SDL_IntersectRect(&area, &clip, &area)) return;
  }
  if (!SDL_IntersectRect(&px, &area, &px)) return;
  const Uint16 a = sc.a, inva = static_cast<Uint16>(255u - a);
  const Uint8 add[4] = {static_cast<Uint8>(Mul255(sc.b, a)), static_cast<Uint8>(Mul255(sc.g, a)),
                        static_cast<Uint8>(Mul255(sc.r, a)), static_cast<Uint8>(a)};
  if (SDL_MUSTLOCK(m.surface) && SDL_LockSurface(m.surface) != 0) return;
  auto* rows = static_cast<Uint8*>(m.surface->pixels);
  for (int y = px.y; y < px.y + px.h; ++y) {
    BlendRow(rows + static_cast<ptrdiff_t>(y) * m.surface->pitch + static_cast<ptrdiff_t>(px.x) * 4, px.w * 4, add,
             inva);
  }
  if (SDL_MUSTLOCK(m.surface)) SDL_UnlockSurface(m.surface);
}

void SdlRenderer::OutlineRect(const Rect& r, Color c, float t) {
  FillRect({r.x, r.y, r.w, t}, c);
  FillRect({r.x, r.Bottom() - t, r.w, t}, c);
  // The sides stop short of the top and bottom strips so that corners are painted once; a
  // translucent colour would show darker there. A 50 high rectangle with thickness 2 gets sides 46
  // high.
  FillRect({r.x, r.y + t, t, r.h - 2 * t}, c);
  FillRect({r.Right() - t, r.y + t, t, r.h - 2 * t}, c);
}

void SdlRenderer::Line(Vec2 a, Vec2 b, Color c, float thickness) {
  Vec2 d = b - a;
  float len = d.Length();
  if (len <= 0) return;
  Vec2 n{-d.y / len * thickness * 0.5f, d.x / len * thickness * 0.5f};
  // Shapes carry their colour in the vertices; the renderer's blend mode
  // still decides how they are mixed.
  const SDL_Color sc{};
  const SDL_Vertex v[4] = {impl_->V(a + n, sc), impl_->V(b + n, sc),
                           impl_->V(b - n, sc), impl_->V(a - n, sc)};
  if (impl_->software) {
    // As for discs: the quad's rows of pixels, each one span.
    impl_->Flush();
    float top = v[0].position.y, bottom = top;
    for (const SDL_Vertex& p : v) {
      top = std::min(top, p.position.y);
      bottom = std::max(bottom, p.position.y);
    }
    std::vector<SDL_Rect>& rows = impl_->rows;
    rows.clear();
    for (int y = static_cast<int>(std::floor(top)); y < static_cast<int>(std::ceil(bottom)); ++y) {
      const float yc = static_cast<float>(y) + 0.5f;
      float x0 = 1e30f, x1 = -1e30f;
      for (int e = 0; e < 4; ++e) {
        const SDL_FPoint p = v[e].position, q = v[(e + 1) & 3].position;
        if ((p.y <= yc) == (q.y <= yc)) continue;  // the row misses this edge
        const float x = p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y);
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
      }
      const int from = Nearest(x0), to = Nearest(x1);
      if (to > from) rows.push_back(SDL_Rect{from, y, to - from, 1});
    }
    impl_->SetColor(c);
    if (!rows.empty()) {
      for (const SDL_Rect& row : rows) impl_->Touch(row);
      SDL_RenderFillRects(impl_->r, rows.data(), static_cast<int>(rows.size()));
    }
    return;
  }
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  impl_->AddShape(c, v, 4, idx, 6);
}

void SdlRenderer::FillEllipse(const Rect& b, Color c) {
  if (impl_->software) {
    // In software a fan of thin triangles tests every pixel of each one's
    // bounding box; rows of pixels, one filled span each, cost only the
    // pixels covered.
    impl_->Flush();
    const Rect o = impl_->vp.DesignToOutput(b);
    const float rx = o.w * 0.5f, ry = o.h * 0.5f;
    if (rx <= 0.0f || ry <= 0.0f) return;
    const float cx = o.x + rx, cy = o.y + ry;
    std::vector<SDL_Rect>& rows = impl_->rows;
    rows.clear();
    const int top = static_cast<int>(std::floor(o.y)), bottom = static_cast<int>(std::ceil(o.y + o.h));
    for (int y = top; y < bottom; ++y) {
      const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
      if (dy * dy >= 1.0f) continue;
      const float half = rx * std::sqrt(1.0f - dy * dy);
      const int x0 = Nearest(cx - half), x1 = Nearest(cx + half);
      if (x1 > x0) rows.push_back(SDL_Rect{x0, y, x1 - x0, 1});
    }
    impl_->SetColor(c);
    impl_->Touch(o.x, o.y, o.x + o.w, o.y + o.h);
    if (!rows.empty()) SDL_RenderFillRects(impl_->r, rows.data(), static_cast<int>(rows.size()));
    return;
  }
  constexpr int kSegments = 48;
  // The unit circle's points, computed once.
  static const auto kUnit = [] {
    std::array<Vec2, kSegments + 1> u{};
    for (int i = 0; i <= kSegments; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / kSegments;
      u[static_cast<size_t>(i)] = {std::cos(a), std::sin(a)};
    }
    return u;
  }();
  const SDL_Color sc{};
  Vec2 ctr = b.Center();
  std::vector<SDL_Vertex>& v = impl_->verts;
  std::vector<int>& idx = impl_->indices;
  v.clear();
  idx.clear();
  v.push_back(impl_->V(ctr, sc));
  for (int i = 0; i <= kSegments; ++i) {
    const Vec2 u = kUnit[static_cast<size_t>(i)];
    v.push_back(impl_->V({ctr.x + u.x * b.w * 0.5f, ctr.y + u.y * b.h * 0.5f}, sc));
    if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
  }
  impl_->AddShape(c, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void SdlRenderer::DrawSprite(std::string_view atlas, std::string_view name, const Rect& area,
                             const SpriteStyle& st) {
  if (!IsComposedSprite(atlas, name)) {
    DrawSpriteLayer(atlas, name, area, st);
    return;
  }
  // A composed sprite: each layer over its part of the rectangle, mirrored
  // with the whole, tinted by its own colour times the sprite's tint.
  const Rect r = ComposedPlacement(atlas, name, area);
  for (const SpriteLayer& l : SpriteLayers(atlas, name)) {
    const float ax = st.flipX ? 1.0f - l.area.x - l.area.w : l.area.x;
    const float ay = st.flipY ? 1.0f - l.area.y - l.area.h : l.area.y;
    SpriteStyle ls = st;
    ls.tint = st.tint * l.tint;
    if (l.upright) ls.flipX = ls.flipY = false;
    DrawSpriteLayer(l.atlas, l.name, {r.x + ax * r.w, r.y + ay * r.h, l.area.w * r.w, l.area.h * r.h}, ls);
  }
}

void SdlRenderer::DrawSpriteLayer(std::string_view atlas, std::string_view name, const Rect& r,
                                  const SpriteStyle& st) {
  if (r.Empty()) return;
  impl_->Flush();
  if (st.fill == FillMethod::None && st.rotation == 0.0f && impl_->Source(atlas, name).sliced) {
    DrawFrame(atlas, name, r, st.tint);
    return;
  }
  const Rect out = impl_->vp.DesignToOutput(r);
  {
    // Turned art (a filled part of the box turns about its own centre)
    // stays within half the box's width plus height of the box's centre.
    const float half = st.rotation == 0.0f ? 0.0f : 0.5f * (out.w + out.h);
    const float cx = out.x + out.w * 0.5f, cy = out.y + out.h * 0.5f;
    if (half > 0.0f) {
      impl_->Touch(cx - half, cy - half, cx + half, cy + half);
    } else {
      impl_->Touch(out.x, out.y, out.x + out.w, out.y + out.h);
    }
  }
  SDL_Texture* tex = impl_->Sprite(atlas, name, out.w, out.h);
  if (!tex) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  SDL_Color tint = ToSdl(st.tint);
  SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(tex, tint.a);
  float fill = std::clamp(st.fillAmount, 0.0f, 1.0f);
  if (st.fill == FillMethod::None) fill = 1.0f;
  if (fill <= 0) return;

  if (st.fill == FillMethod::Radial360 && fill < 1.0f) {
    // A pie from twelve o'clock, clockwise (counter-clockwise when inverted),
    // built as a fan whose texture coordinates follow the same angles.
    constexpr int kSegments = 64;
    int n = std::max(1, static_cast<int>(std::ceil(kSegments * fill)));
    SDL_Color white{255, 255, 255, 255};
    Vec2 ctr = r.Center();
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.push_back(impl_->V(ctr, white, 0.5f, 0.5f));
    for (int i = 0; i <= n; ++i) {
      float a = 2 * kPi * fill * i / n * (st.fillInverted ? -1.0f : 1.0f);
      float dx = std::sin(a), dy = -std::cos(a);
      // Project the direction onto the unit square so corners are covered.
      float m = std::max(std::fabs(dx), std::fabs(dy));
      float ux = 0.5f + dx / m * 0.5f, uy = 0.5f + dy / m * 0.5f;
      v.push_back(impl_->V({r.x + ux * r.w, r.y + uy * r.h}, white, st.flipX ? 1 - ux : ux,
                           st.flipY ? 1 - uy : uy));
      if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
    }
    for (auto& vx : v) vx.color = tint;
    SDL_RenderGeometry(impl_->r, tex, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
    return;
  }

  Rect dst = r;
  SDL_Rect src{0, 0, tw, th};
  if (st.fill == FillMethod::Horizontal && fill < 1.0f) {
    dst.w = r.w * fill;
    src.w = std::max(1, static_cast<int>(std::lround(tw * fill)));
    bool fromRight = st.fillInverted != st.flipX;
    if (st.fillInverted) dst.x = r.Right() - dst.w;
    if (fromRight) src.x = tw - src.w;
  } else if (st.fill == FillMethod::Vertical && fill < 1.0f) {
    // Vertical fills grow from the bottom, as a bottle fills.
    dst.h = r.h * fill;
    src.h = std::max(1, static_cast<int>(std::lround(th * fill)));
    bool fromTop = st.fillInverted != st.flipY;
    if (!st.fillInverted) dst.y = r.Bottom() - dst.h;
    if (!fromTop) src.y = th - src.h;
  }
  Rect o = impl_->vp.DesignToOutput(dst);
  SDL_FRect fr{o.x, o.y, o.w, o.h};
  int flip = (st.flipX ? SDL_FLIP_HORIZONTAL : 0) | (st.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(impl_->r, tex, &src, &fr, st.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawFrame(std::string_view atlas, std::string_view name, const Rect& r, Color tint) {
  // The corners keep their shape at kFrameCorner design pixels (less on a
  // small frame); the edges stretch one way, the middle both.
  constexpr float kFrameCorner = 20.0f;
  const float corner = std::min({kFrameCorner, r.w * 0.5f, r.h * 0.5f});
  const float cornerOut = corner * impl_->vp.scale;
  SDL_Texture* tex = impl_->Sprite(atlas, name, cornerOut * 4.0f, cornerOut * 4.0f);
  if (!tex) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  const SDL_Color t = ToSdl(tint);
  SDL_SetTextureColorMod(tex, t.r, t.g, t.b);
  SDL_SetTextureAlphaMod(tex, t.a);
  const Rect o = impl_->vp.DesignToOutput(r);
  impl_->Touch(o.x, o.y, o.Right(), o.Bottom());
  const int sx[4] = {0, tw / 4, tw - tw / 4, tw};
  const int sy[4] = {0, th / 4, th - th / 4, th};
  // Slice edges on whole output pixels: each slice then starts where the one
  // before it ends, with no gap or overlap left between them by rounding.
  const float dx[4] = {std::round(o.x), std::round(o.x + cornerOut), std::round(o.Right() - cornerOut),
                       std::round(o.Right())};
  const float dy[4] = {std::round(o.y), std::round(o.y + cornerOut), std::round(o.Bottom() - cornerOut),
                       std::round(o.Bottom())};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      const SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) SDL_RenderCopyF(impl_->r, tex, &src, &dst);
    }
  }
}

void SdlRenderer::DrawText(std::string_view utf8, Vec2 anchor, const TextStyle& st) {
  if (utf8.empty()) return;
  impl_->Flush();
  TextEntry* e = impl_->Text(utf8, st.fontSize);
  if (!e) return;
  float w = e->w / impl_->vp.scale, h = e->h / impl_->vp.scale;
  float x = st.align == TextAlign::Left ? anchor.x : st.align == TextAlign::Center ? anchor.x - w * 0.5f : anchor.x - w;
  Rect o = impl_->vp.DesignToOutput(Rect{x, anchor.y - h * 0.5f, w, h});
  SDL_Color c = ToSdl(st.color);
  SDL_SetTextureColorMod(e->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(e->texture, c.a);
  // Whole output pixels keep glyphs sharp.
  SDL_FRect fr{std::round(o.x), std::round(o.y), static_cast<float>(e->w), static_cast<float>(e->h)};
  impl_->Touch(fr);
  SDL_RenderCopyF(impl_->r, e->texture, nullptr, &fr);
}

// Uses the same pixel size as drawing does, so measured widths fit what appears on screen, but
// renders and caches nothing. Without a font the fixed-width estimate keeps layouts working.
Vec2 SdlRenderer::MeasureText(std::string_view utf8, int fontSize) {
  TTF_Font* f = impl_->Font(impl_->PixelSize(fontSize));
  if (!f) return ApproximateTextSize(utf8, fontSize);
  int w = 0, h = 0;
  // A string_view need not end in NUL, which SDL_ttf requires.
  std::string s(utf8);
  TTF_SizeUTF8(f, s.c_str(), &w, &h);
  return {w / impl_->vp.scale, h / impl_->vp.scale};
}

void SdlRenderer::DrawCachedLayer(std::string_view key, uint64_t version,
                                  const std::function<void(Renderer&)>& paint) {
  Impl& m = *impl_;
  const Rect o = m.vp.DesignToOutput(Rect{0, 0, static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)});
  const SDL_Rect canvas{static_cast<int>(std::lround(o.x)), static_cast<int>(std::lround(o.y)),
                        static_cast<int>(std::lround(o.w)), static_cast<int>(std::lround(o.h))};
  SDL_Rect clip;
  SDL_RenderGetClipRect(m.r, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(m.r) == SDL_TRUE;
  const bool clearDropped = m.pendingClear && !m.layersUnsupported && m.batchIndices.empty() && !clipped &&
                            canvas.x == 0 && canvas.y == 0 && canvas.w == w_ && canvas.h == h_;
  if (clearDropped) m.pendingClear = false;  // the copy below covers every pixel
  m.Flush();
  if (m.layersUnsupported) {
    paint(*this);
    return;
  }
  m.keyBuf.assign(key);
  auto it = m.layers.find(m.keyBuf);
  if (it == m.layers.end()) it = m.layers.emplace(m.keyBuf, LayerEntry{}).first;
  LayerEntry& l = it->second;
  bool stale = l.version != version;
  if (!l.texture || l.w != w_ || l.h != h_) {
    if (l.texture) SDL_DestroyTexture(l.texture);
    l.texture = SDL_CreateTexture(m.r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w_, h_);
    l.w = w_;
    l.h = h_;
    stale = true;
    if (!l.texture) {
      Log(std::string("cached layers off, painting every frame: ") + SDL_GetError());
      m.layers.erase(it);
      m.layersUnsupported = true;
      m.pendingClear = clearDropped;  // no copy comes: the frame is cleared after all
      paint(*this);
      return;
    }
  }
  // The picture fills the canvas opaquely, so it is copied, not blended:
  // that is the whole saving on the software renderer.
  if (stale) {
    SDL_SetRenderTarget(m.r, l.texture);
    SDL_SetRenderDrawBlendMode(m.r, SDL_BLENDMODE_NONE);
    m.drawBlend = SDL_BLENDMODE_NONE;
    SDL_SetRenderDrawColor(m.r, 0, 0, 0, 0);
    SDL_RenderClear(m.r);
    paint(*this);
    m.Flush();
    SDL_SetRenderTarget(m.r, nullptr);
    l.version = version;
    ++m.layerPaints;
  }
  SDL_RenderSetClipRect(m.r, clipped ? &clip : nullptr);
  SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_NONE);
  SDL_Rect area = canvas;
  if (clipped && !SDL_IntersectRect(&area, &clip, &area)) area = SDL_Rect{0, 0, 0, 0};
  // The same picture over the same area as last time: only what was drawn
  // over it since needs putting back.
  if (m.surface && !stale && !m.allTouched && m.shownLayer == &l && m.shownVersion == version &&
      SDL_RectEquals(&area, &m.shownArea)) {
    m.Restore(l.texture, area);
  } else {
    SDL_RenderCopy(m.r, l.texture, &canvas, &canvas);
  }
  if (m.surface) {
    m.tilesX = (w_ + Impl::kTile - 1) / Impl::kTile;
    m.tilesY = (h_ + Impl::kTile - 1) / Impl::kTile;
    m.touched.assign(static_cast<size_t>(m.tilesX) * static_cast<size_t>(m.tilesY), 0);
    m.allTouched = false;
    m.shownLayer = &l;
    m.shownVersion = version;
    m.shownArea = area;
  }
}

void SdlRenderer::SetClip(const Rect& r) {
  impl_->Flush();
  Rect o = impl_->vp.DesignToOutput(r);
  SDL_Rect c{static_cast<int>(std::floor(o.x)), static_cast<int>(std::floor(o.y)),
             static_cast<int>(std::ceil(o.w)), static_cast<int>(std::ceil(o.h))};
  SDL_RenderSetClipRect(impl_->r, &c);
}

void SdlRenderer::ClearClip() {
  impl_->Flush();
  SDL_RenderSetClipRect(impl_->r, nullptr);
}

// ---------------------------------------------------------------- window

namespace {
Key MapKey(SDL_Keycode k) {
  // The arithmetic needs Key's digits to be declared in order without gaps.
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
  // SDL numbers the keypad from 1 to 9 with 0 after them, so KP_0 has its own case below.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<Key>(static_cast<int>(Key::Digit1) + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_KP_0: return Key::Digit0;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_a: return Key::A;
    case SDLK_d: return Key::D;
    case SDLK_w: return Key::W;
    case SDLK_s: return Key::S;
    case SDLK_ESCAPE:
    // The back button of an Android device acts like Escape.
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_TAB: return Key::Tab;
    default: return Key::Unknown;
  }
}
}  // namespace

// Sets up video, window, SDL renderer and drawing object in that order. The first failure fills
// error_ and returns, leaving renderer_ null; the destructor copes with whatever part was reached.
SdlWindow::SdlWindow(const std::string& title, int w, int h) {
  // A pad is welcome but not needed: without the subsystem the keyboard
  // and the mouse still play.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("SDL video: ") + SDL_GetError();
    return;
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error_ = std::string("SDL window: ") + SDL_GetError();
    return;
  }
  sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Without a usable accelerated driver the game still runs, drawn by the processor.
  if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdlRenderer_) {
    error_ = std::string("SDL renderer: ") + SDL_GetError();
    return;
  }
  int ow = w, oh = h;
  // On a high-DPI display the output has more pixels than the requested size. That size remains as
  // the fallback if the query fails.
  SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
  renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, ow, oh);
  SDL_StopTextInput();  // on by default on desktop; only the name field wants it
}

SdlWindow::~SdlWindow() {
  // Pads are closed while their subsystem is still up, and the drawing object goes before the SDL
  // renderer that owns its textures.
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  renderer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::SetFullScreen(bool on) {
  // The desktop kind of full screen keeps the display's own resolution; 0 goes back to a window.
  if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Empties SDL's queue and returns the events in order, with pointer positions in design pixels. In
// the switch `break` leads to the common push at the end, while `continue` drops the event or has
// dealt with it already.
std::vector<InputEvent> SdlWindow::PollEvents(bool wantText) {
  std::vector<InputEvent> out;
  if (!renderer_) return out;
  if (wantText != textInputOn_) {
    wantText ? SDL_StartTextInput() : SDL_StopTextInput();
    textInputOn_ = wantText;
  }
  // Mouse coordinates are window points; with high-DPI the output has more
  // pixels than points, so scale before undoing the letterbox.
  auto toDesign = [&](int x, int y) {
    // Starting at 1, with the max below, keeps a window reported as zero-sized from causing a
    // division by zero.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // A 1280-point window with 2560 pixels gives 2, so x 640 becomes pixel 1280, which the
    // viewport at scale 2 maps back to 640.
    float sx = static_cast<float>(renderer_->OutputWidth()) / std::max(1, ww);
    float sy = static_cast<float>(renderer_->OutputHeight()) / std::max(1, wh);
    return renderer_->viewport().OutputToDesign({x * sx, y * sy});
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    InputEvent ev;
    switch (e.type) {
      case SDL_QUIT:
        ev.type = InputEvent::Type::Quit;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) continue;
        {
          // The size is asked of the renderer because the event reports window points. It is
          // applied at once, so pointer events later in the same batch use the new layout.
          int ow = 0, oh = 0;
          SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
          renderer_->SetOutputSize(ow, oh);
        }
        ev.type = InputEvent::Type::Resized;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) continue;
        ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
        ev.position = toDesign(e.button.x, e.button.y);
        break;
      case SDL_MOUSEMOTION:
        ev.type = InputEvent::Type::PointerMove;
        ev.position = toDesign(e.motion.x, e.motion.y);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        ev.key = MapKey(e.key.keysym.sym);
        ev.repeat = e.key.repeat != 0;
        if (ev.key == Key::Unknown) continue;
        break;
      case SDL_TEXTINPUT:
        ev.type = InputEvent::Type::Text;
        ev.text = e.text.text;
        break;
      // For this event `which` is a device index, the number the open call expects. The handle is
      // kept for the destructor to close.
      case SDL_CONTROLLERDEVICEADDED:
        // A pad plugged in (or present at start) is opened and kept open.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
        continue;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        // Pad buttons are reported as key events, so the game handles one kind of input. Buttons
        // without a key are dropped.
        const std::optional<Key> k = KeyForPadButton(e.cbutton.button);
        if (!k) continue;
        ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        ev.key = *k;
        break;
      }
      case SDL_CONTROLLERAXISMOTION:
        // One stick movement can yield several key events or none, so they are added here and skip
        // the common push.
        for (InputEvent& k : stick_.Move(e.caxis.axis, e.caxis.value)) out.push_back(k);
        continue;
      default:
        continue;
    }
    out.push_back(std::move(ev));
  }
  return out;
}

// ---------------------------------------------------------------- offscreen

OffscreenRenderer::OffscreenRenderer(int w, int h) {
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
    error_ = "screenshot size out of range: " + std::to_string(w) + "x" + std::to_string(h);
    return;
  }
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    error_ = std::string("SDL surface: ") + SDL_GetError();
    return;
  }
  sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdlRenderer_) {
    error_ = std::string("SDL software renderer: ") + SDL_GetError();
    return;
  }
  renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, w, h, surface_);
}

OffscreenRenderer::~OffscreenRenderer() {
  // Taken down in reverse order of creation: textures, then the renderer that owns them, then the
  // surface it draws on.
  renderer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenRenderer::SavePng(const std::filesystem::path& file, std::string* error) {
  // Stores the reason if the caller wants one and returns false, so a failure is a single return
  // statement.
  auto fail = [&](std::string msg) {
    if (error) *error = std::move(msg);
    return false;
  };
  // After a failed constructor this passes on its error, such as a size out of range.
  if (!surface_) return fail(error_.empty() ? "no surface" : error_);
  // A half-written PNG must never replace a good one: write beside, then rename.
  std::filesystem::path tmp = file;
  // "shot.png" is first written as "shot.png.tmp-png" in the same folder, so the rename stays
  // within one file system.
  tmp += ".tmp-png";
  if (IMG_SavePNG(surface_, tmp.string().c_str()) != 0) {
    std::error_code ec;
    // A separate error code is used so that a failed clean-up neither throws nor hides the reason
    // the save failed.
    std::filesystem::remove(tmp, ec);
    return fail(std::string("IMG_SavePNG: ") + IMG_GetError());
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    return fail("cannot write " + file.string());
  }
  return true;
}

}  // namespace cancha
