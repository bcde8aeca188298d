#include "engine/anim/ClipReader.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/anim/JsonText.h"
#include "engine/core/Math.h"

namespace eng {

namespace {
using nlohmann::json;

struct Failure {
  std::string what;
};

float number(const json& j, std::string_view what) {
  if (!j.is_number()) throw Failure{fmt::format("{} must be a number", what)};
  return j.get<float>();
}

Vec3 vec3(const json& j, std::string_view what) {
  if (!j.is_array() || j.size() != 3) throw Failure{fmt::format("{} must be [x, y, z]", what)};
  return {number(j[0], what), number(j[1], what), number(j[2], what)};
}

template <class K, class F>
std::vector<K> keys(const json& j, std::string_view what, F convert) {
  std::vector<K> out;
  if (!j.is_array()) throw Failure{fmt::format("{} must be a list of [time, x, y, z]", what)};
  for (const auto& k : j) {
    if (!k.is_array() || k.size() != 4) throw Failure{fmt::format("{} keys must be [time, x, y, z]", what)};
    const Vec3 v{number(k[1], what), number(k[2], what), number(k[3], what)};
    out.push_back(K{number(k[0], what), convert(v)});
  }
  return out;
}

EventArg eventArg(const json& e) {
  if (e.contains("int")) return EventArg::ofInt(e["int"].get<int>());
  if (e.contains("float")) return EventArg::ofFloat(e["float"].get<float>());
  if (e.contains("bool")) return EventArg::ofBool(e["bool"].get<bool>());
  if (e.contains("string")) return EventArg::ofString(e["string"].get<std::string>());
  return EventArg::none();
}

Clip readClip(const json& c) {
  Clip clip;
  if (!c.is_object() || !c.contains("name") || !c["name"].is_string()) throw Failure{"a clip needs a \"name\""};
  clip.name = c["name"].get<std::string>();
  try {
    clip.length = number(c.value("length", json(1.0)), "\"length\"");
    if (clip.length <= 0) throw Failure{"\"length\" must be above 0"};
    clip.loop = c.value("loop", false);
    if (c.contains("rootVelocity")) clip.rootVelocity = vec3(c["rootVelocity"], "\"rootVelocity\"");
    clip.rootTurn = number(c.value("rootTurn", json(0.0)), "\"rootTurn\"");
    for (const auto& t : c.value("tracks", json::array())) {
      ClipTrack tr;
      tr.target = t.value("target", std::string{});
      if (t.contains("position")) tr.position = keys<Vec3Key>(t["position"], "\"position\"", [](Vec3 v) { return v; });
      if (t.contains("rotation"))
        tr.rotation = keys<QuatKey>(t["rotation"], "\"rotation\"", [](Vec3 v) { return mathx::euler(v); });
      clip.tracks.push_back(std::move(tr));
    }
    for (const auto& e : c.value("events", json::array())) {
      if (!e.contains("function") || !e["function"].is_string()) throw Failure{"an event needs a \"function\""};
      clip.events.push_back({number(e.value("time", json(0.0)), "event \"time\""), e["function"].get<std::string>(), eventArg(e)});
    }
  } catch (const Failure& f) {
    throw Failure{fmt::format("clip \"{}\": {}", clip.name, f.what)};
  } catch (const json::exception& ex) {
    throw Failure{fmt::format("clip \"{}\": {}", clip.name, ex.what())};
  }
  clip.sortKeys();
  return clip;
}
}  // namespace

bool ClipReader::read(std::string_view text, std::string_view fileName, std::vector<Clip>& out, std::string& error) {
  json doc;
  if (!parseJsonText(text, fileName, doc, error)) return false;
  try {
    if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_array())
      throw Failure{"the file needs a \"clips\" list"};
    std::vector<Clip> clips;
    for (const auto& c : doc["clips"]) clips.push_back(readClip(c));
    for (auto& c : clips) out.push_back(std::move(c));
    return true;
  } catch (const Failure& f) {
    error = fmt::format("{}: {}", fileName, f.what);
    return false;
  }
}

}  // namespace eng
