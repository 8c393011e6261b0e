/*
 * Turns JSON text into a table of ClipDef entries and looks them up by name. LoadFile hands the
 * file's text to Parse, which empties the table, settles the frame rate and passes each entry
 * through ReadClip; good entries go to Add, the one place that stores a clip, and bad ones cost
 * only a log line. Find returns a pointer into the map, and ClipPlayer holds on to it, so a table
 * must not be reloaded while a player still has a clip from it.
 */
#include "platform/anim/clip_table.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"

namespace cancha::anim {

namespace {

using Json = nlohmann::ordered_json;  // keeps markers of equal time in file order

// One clip entry, or an error text saying what is wrong with it.
bool ReadClip(const std::string& name, const Json& j, ClipDef& out, std::string& why) {
  if (!j.is_object()) {
    why = "entry is not an object";
    return false;
  }
  out = ClipDef{};
  out.name = name;
  const auto length = j.find("length");
  // The order of the tests matters: get<double>() throws on a value that is not a number, so
  // presence and type come first.
  if (length == j.end() || !length->is_number() || !std::isfinite(length->get<double>()) ||
      length->get<double>() < 0) {
    why = "\"length\" must be a number of seconds, 0 or more";
    return false;
  }
  out.length = length->get<float>();

  std::string loop = "none";
  if (const auto it = j.find("loop"); it != j.end()) {
    if (!it->is_string()) {
      why = "\"loop\" must be a word";
      return false;
    }
    loop = it->get<std::string>();
  }
  if (loop == "none") {
    out.loop = LoopMode::None;
  } else if (loop == "endless") {
    out.loop = LoopMode::Endless;
  } else if (loop == "timed") {
    out.loop = LoopMode::Timed;
    const auto loops = j.find("loops");
    // Checked as long long before the narrowing below, so a huge count is turned down instead of
    // wrapping into a small int. The type test accepts 3 but not 3.0.
    if (loops == j.end() || !loops->is_number_integer() || loops->get<long long>() < 1 ||
        loops->get<long long>() > 1000000) {
      why = "a \"timed\" loop needs a whole \"loops\" of 1 or more";
      return false;
    }
    out.loops = static_cast<int>(loops->get<long long>());
  } else {
    why = "\"loop\" must be \"none\", \"endless\" or \"timed\"";
    return false;
  }

  if (const auto markers = j.find("markers"); markers != j.end()) {
    if (!markers->is_object()) {
      why = "\"markers\" must map names to seconds";
      return false;
    }
    for (const auto& [mname, t] : markers->items()) {
      // The upper bound is compared as float because length was rounded to float: 0.7 becomes
      // about 0.69999999, so as doubles a marker at 0.7 would fall outside a clip of length 0.7.
      if (!t.is_number() || t.get<double>() < 0 || t.get<float>() > out.length) {
        why = "marker \"" + mname + "\" must fall within 0..length";
        return false;
      }
      out.markers.push_back({mname, t.get<float>()});
    }
  }
  return true;
}

}  // namespace

bool ClipTable::LoadFile(const std::filesystem::path& file) {
  std::string text;
  if (!ReadFile(file, text)) {
    clips_.clear();
    Log("clip table: cannot read " + file.string());
    return false;
  }
  return Parse(text, file.string());
}

bool ClipTable::Parse(std::string_view text, std::string_view origin) {
  clips_.clear();
  // Reset along with the clips, so a table without "fps" gets 30 and not the rate of the table
  // before it.
  fps_ = 30.0f;
  // With exceptions off, a syntax error comes back as a discarded value, which the next test
  // catches. That test also has to prove "clips" exists, since operator[] on a const object must
  // not be given a missing key.
  const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object() || !root.contains("clips") ||
      !root["clips"].is_object()) {
    Log(std::string(origin) + ": not a clip table (needs an object with \"clips\")");
    return false;
  }
  if (const auto fps = root.find("fps"); fps != root.end()) {
    // GoToFrame divides by this rate, so zero and negative values are refused; the clips still
    // load at 30.
    if (fps->is_number() && fps->get<double>() > 0 && std::isfinite(fps->get<double>())) {
      fps_ = fps->get<float>();
    } else {
      Log(std::string(origin) + ": \"fps\" must be a positive number; using 30");
    }
  }
  for (const auto& [name, entry] : root["clips"].items()) {
    ClipDef clip;
    std::string why;
    if (ReadClip(name, entry, clip, why)) {
      Add(std::move(clip));
    } else {
      Log(std::string(origin) + ": clip \"" + name + "\" left out: " + why);
    }
  }
  return true;
}

void ClipTable::Add(ClipDef clip) {
  if (clip.loop != LoopMode::Timed) clip.loops = 1;
  clip.loops = std::max(1, clip.loops);
  // ClipPlayer fires markers in vector order, so this sort is what makes them run by time.
  std::stable_sort(clip.markers.begin(), clip.markers.end(),
                   [](const ClipMarker& a, const ClipMarker& b) { return a.time < b.time; });
  std::string key = clip.name;
  clips_[std::move(key)] = std::move(clip);
}

const ClipDef* ClipTable::Find(std::string_view name) const {
  const auto it = clips_.find(std::string(name));
  return it == clips_.end() ? nullptr : &it->second;
}

std::vector<std::string> ClipTable::Names() const {
  std::vector<std::string> out;
  out.reserve(clips_.size());
  for (const auto& [name, clip] : clips_) out.push_back(name);
  // The hash map has no useful order of its own.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace cancha::anim
