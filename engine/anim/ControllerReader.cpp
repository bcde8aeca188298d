/*
 * Builds an AnimatorController from JSON text, resolving the parameter, state, clip and behaviour
 * names in it along the way. read parses the text and drives a Reader, which fills the parameter
 * list first and then one layer at a time, since layers refer to parameters by name. Within a
 * layer, state names come before state contents so that transitions can point forward. Errors
 * travel as JsonFailure, collect context in within on the way out, and become one message in read;
 * the caller then gets nullptr and no partial controller.
 */
#include "engine/anim/ControllerReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/anim/JsonText.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/data/FieldReader.h"

namespace eng {

namespace {

// Adds the item being read to a failure on its way out.
template <class F>
auto within(const std::string& context, F&& f) {
  // Nested calls build a path from the inside out. A transition to a missing state Run reads:
  // layer "Base": state "Walk": transition from "Walk" to "Run": no state "Run".
  try {
    return f();
  } catch (JsonFailure& e) {
    e.what = context + ": " + e.what;
    throw;
  }
}

std::string trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

// An absent member gives the fallback, while one of the wrong type is an error; number and flag do
// the same.
std::string text(const JsonNode& j, const char* key, std::string fallback = {}) {
  const JsonNode* n = j.member(key);
  if (!n) return fallback;
  if (n->kind != JsonNode::Kind::String) failAt(*n, fmt::format("\"{}\" must be a string", key));
  return n->s;
}

float number(const JsonNode& j, const char* key, float fallback) {
  const JsonNode* n = j.member(key);
  if (!n) return fallback;
  if (!n->isNumber()) failAt(*n, fmt::format("\"{}\" must be a number", key));
  return static_cast<float>(n->f);
}

bool flag(const JsonNode& j, const char* key, bool fallback) {
  const JsonNode* n = j.member(key);
  if (!n) return fallback;
  if (n->kind != JsonNode::Kind::Bool) failAt(*n, fmt::format("\"{}\" must be true or false", key));
  return n->b;
}

// Sets a state behaviour's fields from its entry; any other member but "type" is an error, and so
// is a reference, since one controller serves every animator.
void readSettings(const JsonNode& entry, StateBehaviour& sb) {
  FieldReader::Options options;
  options.refsAreErrors = true;
  options.reserved = {"type"};
  // FieldError is turned into JsonFailure so that within can add context and read can catch it.
  try {
    FieldReader(entry, std::move(options)).read(&sb, [](void* p, FieldVisitor& v) {
      static_cast<StateBehaviour*>(p)->fields(v);
    });
  } catch (const FieldError& e) {
    if (!e.unknownMember.empty()) throw JsonFailure{e.line, fmt::format("it has no field \"{}\"", e.unknownMember)};
    throw JsonFailure{e.line, fmt::format("field \"{}\": {}", e.field, e.message)};
  }
}

class Reader {
 public:
  explicit Reader(AnimatorController& c) : c_(c) {}

  void parameters(const std::vector<JsonNode>& list) {
    for (const JsonNode& p : list) {
      ParameterDef d;
      d.name = text(p, "name");
      if (d.name.empty()) failAt(p, "a parameter needs a \"name\"");
      within(fmt::format("parameter \"{}\"", d.name), [&] {
        if (c_.parameterIndex(d.name) >= 0) failAt(p, "is declared twice");
        // The type defaults to float. A bool takes true or false as its default, an int default
        // with a fraction is cut toward zero, so 2.9 gives 2, and a default on a trigger is not
        // read.
        const std::string type = text(p, "type", "float");
        if (type == "float") d.kind = ParameterKind::Float, d.defaultFloat = number(p, "default", 0);
        else if (type == "int") d.kind = ParameterKind::Int, d.defaultInt = static_cast<int>(number(p, "default", 0));
        else if (type == "bool") d.kind = ParameterKind::Bool, d.defaultBool = flag(p, "default", false);
        else if (type == "trigger") d.kind = ParameterKind::Trigger;
        else failAt(p, fmt::format("unknown type \"{}\" (float, int, bool or trigger)", type));
      });
      c_.parameters.push_back(std::move(d));
    }
  }

  // Resolves a parameter name to its index in the controller and rejects kinds the use cannot
  // take; role only words the error.
  int parameter(const JsonNode& at, const std::string& name, std::initializer_list<ParameterKind> kinds,
                const char* role) {
    const int i = c_.parameterIndex(name);
    if (i < 0) failAt(at, fmt::format("no parameter \"{}\"", name));
    const auto k = c_.parameters[static_cast<std::size_t>(i)].kind;
    if (std::find(kinds.begin(), kinds.end(), k) == kinds.end())
      failAt(at, fmt::format("parameter \"{}\" cannot be used as {}", name, role));
    return i;
  }

  // Reads one condition string. "count == 3" splits at the operator into the name count and the
  // threshold 3. A string without an operator tests a bool or trigger, and a leading ! negates the
  // test and takes a bool only.
  Condition condition(const JsonNode& at) {
    if (at.kind != JsonNode::Kind::String) failAt(at, "conditions must be strings");
    const std::string& source = at.s;
    return within(fmt::format("condition \"{}\"", source), [&] {
      Condition c;
      static const std::pair<const char*, ConditionMode> kOps[] = {{"==", ConditionMode::Equals},
                                                                   {"!=", ConditionMode::NotEquals},
                                                                   {">", ConditionMode::Greater},
                                                                   {"<", ConditionMode::Less}};
      // Only these four operators exist. "speed >= 2" splits at > and fails, because "= 2" is not
      // a number.
      for (const auto& [op, mode] : kOps) {
        const auto pos = source.find(op);
        if (pos == std::string::npos) continue;
        const std::string name = trim(std::string_view(source).substr(0, pos));
        const std::string value = trim(std::string_view(source).substr(pos + std::char_traits<char>::length(op)));
        const bool isFloatOp = mode == ConditionMode::Greater || mode == ConditionMode::Less;
        // Equality is limited to int parameters; > and < also take floats.
        c.parameter = isFloatOp ? parameter(at, name, {ParameterKind::Float, ParameterKind::Int}, "a number")
                                : parameter(at, name, {ParameterKind::Int}, "a whole number");
        c.mode = mode;
        try {
          std::size_t used = 0;
          c.threshold = std::stof(value, &used);
          // used stops at the first character stof cannot read, so "3x" gives 1 of 2 and is
          // refused. The empty message does not show, since the catch below replaces it.
          if (used != value.size()) failAt(at, "");
        } catch (...) {
          failAt(at, fmt::format("\"{}\" is not a number", value));
        }
        return c;
      }
      std::string name = trim(source);
      if (!name.empty() && name.front() == '!') {
        c.mode = ConditionMode::IfNot;
        c.parameter = parameter(at, trim(std::string_view(name).substr(1)), {ParameterKind::Bool}, "a bool");
      } else {
        c.mode = ConditionMode::If;
        c.parameter = parameter(at, name, {ParameterKind::Bool, ParameterKind::Trigger}, "a bool or trigger");
      }
      return c;
    });
  }

  // Reads a transition of a state or of the layer's any-state list. All of the layer's states must
  // already be named, as the target is stored as an index.
  Transition transition(const JsonNode& t, const LayerDef& layer, const std::string& sourceName) {
    Transition tr;
    const std::string to = text(t, "to");
    return within(fmt::format("transition from \"{}\" to \"{}\"", sourceName, to), [&] {
      tr.to = layer.stateIndex(to);
      if (tr.to < 0) failAt(t, fmt::format("no state \"{}\"", to));
      for (const JsonNode& w : listMember(t, "when")) tr.conditions.push_back(condition(w));
      // Presence counts, not value: an exit time of 0 is still an exit time.
      tr.hasExitTime = t.member("exitTime") != nullptr;
      tr.exitTime = number(t, "exitTime", 0);
      tr.duration = std::max(0.0f, number(t, "duration", 0));
      tr.offset = number(t, "offset", 0);
      tr.canTransitionToSelf = flag(t, "canTransitionToSelf", false);
      if (!tr.hasExitTime && tr.conditions.empty()) failAt(t, "needs a condition or an exit time");
      return tr;
    });
  }

  // Reads a clip or a blend from a node, which is a state itself or a blend child, so blends can
  // nest. If both members are present the clip wins. With neither, the motion is empty, which a
  // state may have and a blend child may not.
  Motion motion(const JsonNode& m) {
    Motion out;
    if (const JsonNode* clip = m.member("clip")) {
      const std::string name = text(m, "clip");
      out.clip = ClipLibrary::get().find(name);
      if (!out.clip) failAt(*clip, fmt::format("no clip \"{}\"", name));
      // Fetched whatever the state's mirror flag says, as a state can also name a mirrorParameter.
      out.mirroredClip = ClipLibrary::get().mirrored(name);
    } else if (const JsonNode* b = m.member("blend")) {
      const JsonNode* blendParameter = b->member("parameter");
      out.blendParameter =
          parameter(blendParameter ? *blendParameter : *b, text(*b, "parameter"), {ParameterKind::Float}, "a blend parameter");
      std::vector<std::pair<float, Motion>> children;
      for (const JsonNode& child : listMember(*b, "children")) {
        Motion m = motion(child);
        if (m.empty()) failAt(child, "a blend child needs a \"clip\" or a \"blend\"");
        children.emplace_back(number(child, "threshold", 0), std::move(m));
      }
      if (children.empty()) failAt(*b, "a blend needs children");
      // thresholds and children are parallel lists in ascending threshold order, so children
      // written at 1.5 and 0 are stored as 0 and 1.5. Equal thresholds keep their file order.
      std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      for (auto& [t, m] : children) {
        out.thresholds.push_back(t);
        out.children.push_back(std::move(m));
      }
    }
    return out;
  }

  std::function<std::unique_ptr<StateBehaviour>()> behaviour(const JsonNode& b) {
    const std::string type = text(b, "type");
    return within(fmt::format("state behaviour \"{}\"", type), [&] {
      if (!StateBehaviourRegistry::get().has(type)) failAt(b, "is not a registered state behaviour type");
      // A trial run on a throwaway instance, so bad settings are reported while loading, with
      // their line, and not when the factory is first used.
      readSettings(b, *StateBehaviourRegistry::get().create(type));
      // The factory owns a copy of the JSON entry, because the parsed document is gone once read
      // returns. Each call makes a new behaviour.
      return std::function<std::unique_ptr<StateBehaviour>()>([type, settings = b]() {
        auto sb = StateBehaviourRegistry::get().create(type);
        readSettings(settings, *sb);
        return sb;
      });
    });
  }

  void state(const JsonNode& s, StateDef& d) {
    d.tag = text(s, "tag");
    d.motion = motion(s);
    d.speed = number(s, "speed", 1);
    if (const JsonNode* n = s.member("speedParameter"))
      d.speedParameter = parameter(*n, text(s, "speedParameter"), {ParameterKind::Float}, "a speed");
    d.mirror = flag(s, "mirror", false);
    if (const JsonNode* n = s.member("mirrorParameter"))
      d.mirrorParameter = parameter(*n, text(s, "mirrorParameter"), {ParameterKind::Bool}, "a mirror switch");
    d.ignoreAnyState = flag(s, "ignoreAnyState", false);
    for (const JsonNode& b : listMember(s, "behaviours")) d.behaviours.push_back(behaviour(b));
  }

  LayerDef layer(const JsonNode& l) {
    LayerDef layer;
    // Unnamed layers are numbered from 0 by position, since a layer is added to the controller
    // only after it has been read.
    layer.name = text(l, "name", fmt::format("Layer {}", c_.layers.size()));
    within(fmt::format("layer \"{}\"", layer.name), [&] {
      layer.weight = number(l, "weight", 1);
      layer.ikPass = flag(l, "ikPass", false);
      for (const JsonNode& m : listMember(l, "mask")) {
        if (m.kind != JsonNode::Kind::String) failAt(m, "\"mask\" must list bone names");
        layer.mask.push_back(m.s);
      }
      const std::vector<JsonNode>& states = listMember(l, "states");
      if (states.empty()) failAt(l, "needs at least one state");
      // First pass: names only, so that a transition in the first state can find a state declared
      // after it.
      for (const JsonNode& s : states) {
        StateDef d;
        d.name = text(s, "name");
        if (d.name.empty()) failAt(s, "a state needs a \"name\"");
        if (layer.stateIndex(d.name) >= 0) failAt(s, fmt::format("state \"{}\" is declared twice", d.name));
        layer.states.push_back(std::move(d));
      }
      for (std::size_t i = 0; i < states.size(); ++i) {
        // The reference stays valid because this second pass adds no states.
        StateDef& d = layer.states[i];
        within(fmt::format("state \"{}\"", d.name), [&] {
          state(states[i], d);
          for (const JsonNode& t : listMember(states[i], "transitions")) d.transitions.push_back(transition(t, layer, d.name));
        });
      }
      for (const JsonNode& t : listMember(l, "anyState")) layer.anyState.push_back(transition(t, layer, "Any State"));
      // Without a "defaultState" the first state in the file is the default.
      const std::string def = text(l, "defaultState", layer.states.front().name);
      layer.defaultState = layer.stateIndex(def);
      if (layer.defaultState < 0) {
        const JsonNode* named = l.member("defaultState");
        failAt(named ? *named : l, fmt::format("default state: no state \"{}\"", def));
      }
    });
    return layer;
  }

 private:
  AnimatorController& c_;
};
}  // namespace

std::shared_ptr<AnimatorController> ControllerReader::read(std::string_view source, std::string_view fileName,
                                                           std::string& error) {
  JsonNode doc;
  if (!parseJsonText(source, fileName, doc, error)) return nullptr;
  auto c = std::make_shared<AnimatorController>();
  try {
    if (!doc.isObject()) failAt(doc, "the file must hold one object");
    Reader r(*c);
    // Must come before the layers: conditions, blends, speed and mirror switches look parameters
    // up as they are read.
    r.parameters(listMember(doc, "parameters"));
    const std::vector<JsonNode>& layers = listMember(doc, "layers");
    if (layers.empty()) failAt(doc, "needs at least one layer");
    for (const JsonNode& l : layers) c->layers.push_back(r.layer(l));
  } catch (const JsonFailure& f) {
    error = fmt::format("{}:{}: {}", fileName, f.line, f.what);
    return nullptr;
  }
  return c;
}

}  // namespace eng
