/*
 * Turns the text of a clip file into Clip objects. read parses the text to a JSON tree and passes
 * each entry of "clips" to readClip, which checks the members and builds tracks and events through
 * the small converters above it. A bad value is thrown as a JsonFailure, gains the clip's name in
 * readClip, and ends in read as one message with file and line.
 */
#include "engine/anim/ClipReader.h"

#include <fmt/format.h>

#include "engine/anim/JsonText.h"
#include "engine/core/Math.h"

namespace eng {

namespace {

float number(const JsonNode& j, std::string_view what) {
  if (!j.isNumber()) failAt(j, fmt::format("{} must be a number", what));
  return static_cast<float>(j.f);
}

// The member `key`, or `fallback` when the clip leaves it out.
float number(const JsonNode& j, const char* key, std::string_view what, float fallback) {
  const JsonNode* n = j.member(key);
  return n ? number(*n, what) : fallback;
}

Vec3 vec3(const JsonNode& j, std::string_view what) {
  if (!j.isArray() || j.items.size() != 3) failAt(j, fmt::format("{} must be [x, y, z]", what));
  return {number(j.items[0], what), number(j.items[1], what), number(j.items[2], what)};
}

// Shared by both key kinds: convert turns the three numbers after the time into the key's value,
// unchanged for positions and from Euler degrees to a quaternion for rotations.
template <class K, class F>
std::vector<K> keys(const JsonNode& j, std::string_view what, F convert) {
  std::vector<K> out;
  if (!j.isArray()) failAt(j, fmt::format("{} must be a list of [time, x, y, z]", what));
  for (const JsonNode& k : j.items) {
    if (!k.isArray() || k.items.size() != 4) failAt(k, fmt::format("{} keys must be [time, x, y, z]", what));
    const Vec3 v{number(k.items[1], what), number(k.items[2], what), number(k.items[3], what)};
    out.push_back(K{number(k.items[0], what), convert(v)});
  }
  return out;
}

// The first member found in the order int, float, bool, string decides the argument, and the
// others are ignored; with none of them the event carries no argument.
EventArg eventArg(const JsonNode& e) {
  if (const JsonNode* n = e.member("int")) {
    if (!n->isNumber()) failAt(*n, "event \"int\" must be a number");
    // A number written with a fraction is cut toward zero, so 2.7 gives 2.
    return EventArg::ofInt(n->kind == JsonNode::Kind::Int ? static_cast<int>(n->i) : static_cast<int>(n->f));
  }
  if (const JsonNode* n = e.member("float")) return EventArg::ofFloat(number(*n, "event \"float\""));
  if (const JsonNode* n = e.member("bool")) {
    if (n->kind != JsonNode::Kind::Bool) failAt(*n, "event \"bool\" must be true or false");
    return EventArg::ofBool(n->b);
  }
  if (const JsonNode* n = e.member("string")) {
    if (n->kind != JsonNode::Kind::String) failAt(*n, "event \"string\" must be a string");
    return EventArg::ofString(n->s);
  }
  return EventArg::none();
}

Clip readClip(const JsonNode& c) {
  Clip clip;
  const JsonNode* name = c.member("name");
  // Checked outside the try block, because the handler below puts clip.name in the message.
  if (!name || name->kind != JsonNode::Kind::String) failAt(c, "a clip needs a \"name\"");
  clip.name = name->s;
  try {
    if (const JsonNode* length = c.member("length")) {
      clip.length = number(*length, "\"length\"");
      if (clip.length <= 0) failAt(*length, "\"length\" must be above 0");
    }
    if (const JsonNode* loop = c.member("loop")) {
      if (loop->kind != JsonNode::Kind::Bool) failAt(*loop, "\"loop\" must be true or false");
      clip.loop = loop->b;
    }
    if (const JsonNode* v = c.member("rootVelocity")) clip.rootVelocity = vec3(*v, "\"rootVelocity\"");
    clip.rootTurn = number(c, "rootTurn", "\"rootTurn\"", 0.0f);
    for (const JsonNode& t : listMember(c, "tracks")) {
      if (!t.isObject()) failAt(t, "a track must be an object");
      ClipTrack tr;
      // Left out, the target stays empty, which means the animated object itself.
      if (const JsonNode* target = t.member("target")) {
        if (target->kind != JsonNode::Kind::String) failAt(*target, "\"target\" must be a bone name");
        tr.target = target->s;
      }
      if (const JsonNode* p = t.member("position"))
        tr.position = keys<Vec3Key>(*p, "\"position\"", [](Vec3 v) { return v; });
      if (const JsonNode* r = t.member("rotation"))
        tr.rotation = keys<QuatKey>(*r, "\"rotation\"", [](Vec3 v) { return mathx::euler(v); });
      clip.tracks.push_back(std::move(tr));
    }
    for (const JsonNode& e : listMember(c, "events")) {
      const JsonNode* function = e.member("function");
      if (!function || function->kind != JsonNode::Kind::String) failAt(e, "an event needs a \"function\"");
      clip.events.push_back({number(e, "time", "event \"time\"", 0.0f), function->s, eventArg(e)});
    }
  } catch (JsonFailure& f) {
    // Changes the exception in place, so throw passes on the same failure with its line intact.
    f.what = fmt::format("clip \"{}\": {}", clip.name, f.what);
    throw;
  }
  // Keys and events may stand in any order in the file; sampling needs the keys sorted.
  clip.sortKeys();
  return clip;
}
}  // namespace

bool ClipReader::read(std::string_view text, std::string_view fileName, std::vector<Clip>& out, std::string& error) {
  JsonNode doc;
  if (!parseJsonText(text, fileName, doc, error)) return false;
  try {
    const JsonNode* clipList = doc.member("clips");
    if (!clipList || !clipList->isArray()) failAt(clipList ? *clipList : doc, "the file needs a \"clips\" list");
    // Collected apart from out, so a bad clip late in the file leaves out untouched.
    std::vector<Clip> clips;
    for (const JsonNode& c : clipList->items) clips.push_back(readClip(c));
    for (auto& c : clips) out.push_back(std::move(c));
    return true;
  } catch (const JsonFailure& f) {
    error = fmt::format("{}:{}: {}", fileName, f.line, f.what);
    return false;
  }
}

}  // namespace eng
