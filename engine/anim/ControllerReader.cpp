#include "engine/anim/ControllerReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/anim/JsonFieldReader.h"
#include "engine/anim/JsonText.h"
#include "engine/anim/StateBehaviour.h"

namespace eng {

namespace {
using nlohmann::json;

// A problem with the item being read; the context (layer, state, ...) is added on the way out.
struct Failure {
  std::string what;
};

[[noreturn]] void fail(std::string what) { throw Failure{std::move(what)}; }

template <class F>
auto within(const std::string& context, F&& f) {
  try {
    return f();
  } catch (const Failure& e) {
    throw Failure{context + ": " + e.what};
  } catch (const json::exception& e) {
    throw Failure{context + ": " + e.what()};
  }
}

std::string trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

std::string text(const json& j, const char* key, std::string fallback = {}) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_string()) fail(fmt::format("\"{}\" must be a string", key));
  return j[key].get<std::string>();
}

float number(const json& j, const char* key, float fallback) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_number()) fail(fmt::format("\"{}\" must be a number", key));
  return j[key].get<float>();
}

bool flag(const json& j, const char* key, bool fallback) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_boolean()) fail(fmt::format("\"{}\" must be true or false", key));
  return j[key].get<bool>();
}

class Reader {
 public:
  explicit Reader(AnimatorController& c) : c_(c) {}

  void parameters(const json& list) {
    for (const json& p : list) {
      ParameterDef d;
      d.name = text(p, "name");
      if (d.name.empty()) fail("a parameter needs a \"name\"");
      within(fmt::format("parameter \"{}\"", d.name), [&] {
        if (c_.parameterIndex(d.name) >= 0) fail("is declared twice");
        const std::string type = text(p, "type", "float");
        if (type == "float") d.kind = ParameterKind::Float, d.defaultFloat = number(p, "default", 0);
        else if (type == "int") d.kind = ParameterKind::Int, d.defaultInt = static_cast<int>(number(p, "default", 0));
        else if (type == "bool") d.kind = ParameterKind::Bool, d.defaultBool = flag(p, "default", false);
        else if (type == "trigger") d.kind = ParameterKind::Trigger;
        else fail(fmt::format("unknown type \"{}\" (float, int, bool or trigger)", type));
      });
      c_.parameters.push_back(std::move(d));
    }
  }

  int parameter(const std::string& name, std::initializer_list<ParameterKind> kinds, const char* role) {
    const int i = c_.parameterIndex(name);
    if (i < 0) fail(fmt::format("no parameter \"{}\"", name));
    const auto k = c_.parameters[static_cast<std::size_t>(i)].kind;
    if (std::find(kinds.begin(), kinds.end(), k) == kinds.end())
      fail(fmt::format("parameter \"{}\" cannot be used as {}", name, role));
    return i;
  }

  Condition condition(const std::string& source) {
    return within(fmt::format("condition \"{}\"", source), [&] {
      Condition c;
      static const std::pair<const char*, ConditionMode> kOps[] = {{"==", ConditionMode::Equals},
                                                                   {"!=", ConditionMode::NotEquals},
                                                                   {">", ConditionMode::Greater},
                                                                   {"<", ConditionMode::Less}};
      for (const auto& [op, mode] : kOps) {
        const auto at = source.find(op);
        if (at == std::string::npos) continue;
        const std::string name = trim(std::string_view(source).substr(0, at));
        const std::string value = trim(std::string_view(source).substr(at + std::char_traits<char>::length(op)));
        const bool isFloatOp = mode == ConditionMode::Greater || mode == ConditionMode::Less;
        c.parameter = isFloatOp ? parameter(name, {ParameterKind::Float, ParameterKind::Int}, "a number")
                                : parameter(name, {ParameterKind::Int}, "a whole number");
        c.mode = mode;
        try {
          std::size_t used = 0;
          c.threshold = std::stof(value, &used);
          if (used != value.size()) fail("");
        } catch (...) {
          fail(fmt::format("\"{}\" is not a number", value));
        }
        return c;
      }
      std::string name = trim(source);
      if (!name.empty() && name.front() == '!') {
        c.mode = ConditionMode::IfNot;
        c.parameter = parameter(trim(std::string_view(name).substr(1)), {ParameterKind::Bool}, "a bool");
      } else {
        c.mode = ConditionMode::If;
        c.parameter = parameter(name, {ParameterKind::Bool, ParameterKind::Trigger}, "a bool or trigger");
      }
      return c;
    });
  }

  Transition transition(const json& t, const LayerDef& layer, const std::string& sourceName) {
    Transition tr;
    const std::string to = text(t, "to");
    return within(fmt::format("transition from \"{}\" to \"{}\"", sourceName, to), [&] {
      tr.to = layer.stateIndex(to);
      if (tr.to < 0) fail(fmt::format("no state \"{}\"", to));
      for (const json& w : t.value("when", json::array())) {
        if (!w.is_string()) fail("conditions must be strings");
        tr.conditions.push_back(condition(w.get<std::string>()));
      }
      tr.hasExitTime = t.contains("exitTime");
      tr.exitTime = number(t, "exitTime", 0);
      tr.duration = std::max(0.0f, number(t, "duration", 0));
      tr.offset = number(t, "offset", 0);
      tr.canTransitionToSelf = flag(t, "canTransitionToSelf", false);
      if (!tr.hasExitTime && tr.conditions.empty()) fail("needs a condition or an exit time");
      return tr;
    });
  }

  Motion motion(const json& m) {
    Motion out;
    if (m.contains("clip")) {
      const std::string name = text(m, "clip");
      out.clip = ClipLibrary::get().find(name);
      if (!out.clip) fail(fmt::format("no clip \"{}\"", name));
      out.mirroredClip = ClipLibrary::get().mirrored(name);
    } else if (m.contains("blend")) {
      const json& b = m["blend"];
      out.blendParameter = parameter(text(b, "parameter"), {ParameterKind::Float}, "a blend parameter");
      std::vector<std::pair<float, Motion>> children;
      for (const json& child : b.value("children", json::array())) {
        Motion m = motion(child);
        if (m.empty()) fail("a blend child needs a \"clip\" or a \"blend\"");
        children.emplace_back(number(child, "threshold", 0), std::move(m));
      }
      if (children.empty()) fail("a blend needs children");
      std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      for (auto& [t, m] : children) {
        out.thresholds.push_back(t);
        out.children.push_back(std::move(m));
      }
    }
    return out;
  }

  std::function<std::unique_ptr<StateBehaviour>()> behaviour(const json& b) {
    const std::string type = text(b, "type");
    return within(fmt::format("state behaviour \"{}\"", type), [&] {
      if (!StateBehaviourRegistry::get().has(type)) fail("is not a registered state behaviour type");
      auto make = [type, settings = b]() {
        auto sb = StateBehaviourRegistry::get().create(type);
        JsonFieldReader fields(settings, {"type"});
        sb->fields(fields);
        return sb;
      };
      auto probe = StateBehaviourRegistry::get().create(type);
      JsonFieldReader fields(b, {"type"});
      probe->fields(fields);
      if (std::string e = fields.error(); !e.empty()) fail(e);
      return std::function<std::unique_ptr<StateBehaviour>()>(make);
    });
  }

  void state(const json& s, StateDef& d) {
    d.tag = text(s, "tag");
    d.motion = motion(s);
    d.speed = number(s, "speed", 1);
    if (s.contains("speedParameter"))
      d.speedParameter = parameter(text(s, "speedParameter"), {ParameterKind::Float}, "a speed");
    d.mirror = flag(s, "mirror", false);
    if (s.contains("mirrorParameter"))
      d.mirrorParameter = parameter(text(s, "mirrorParameter"), {ParameterKind::Bool}, "a mirror switch");
    d.ignoreAnyState = flag(s, "ignoreAnyState", false);
    for (const json& b : s.value("behaviours", json::array())) d.behaviours.push_back(behaviour(b));
  }

  LayerDef layer(const json& l) {
    LayerDef layer;
    layer.name = text(l, "name", fmt::format("Layer {}", c_.layers.size()));
    within(fmt::format("layer \"{}\"", layer.name), [&] {
      layer.weight = number(l, "weight", 1);
      layer.ikPass = flag(l, "ikPass", false);
      for (const json& m : l.value("mask", json::array())) layer.mask.push_back(m.get<std::string>());
      const json states = l.value("states", json::array());
      if (states.empty()) fail("needs at least one state");
      for (const json& s : states) {
        StateDef d;
        d.name = text(s, "name");
        if (d.name.empty()) fail("a state needs a \"name\"");
        if (layer.stateIndex(d.name) >= 0) fail(fmt::format("state \"{}\" is declared twice", d.name));
        layer.states.push_back(std::move(d));
      }
      for (std::size_t i = 0; i < states.size(); ++i) {
        StateDef& d = layer.states[i];
        within(fmt::format("state \"{}\"", d.name), [&] {
          state(states[i], d);
          for (const json& t : states[i].value("transitions", json::array()))
            d.transitions.push_back(transition(t, layer, d.name));
        });
      }
      for (const json& t : l.value("anyState", json::array())) layer.anyState.push_back(transition(t, layer, "Any State"));
      const std::string def = text(l, "defaultState", layer.states.front().name);
      layer.defaultState = layer.stateIndex(def);
      if (layer.defaultState < 0) fail(fmt::format("default state: no state \"{}\"", def));
    });
    return layer;
  }

 private:
  AnimatorController& c_;
};
}  // namespace

std::shared_ptr<AnimatorController> ControllerReader::read(std::string_view source, std::string_view fileName,
                                                           std::string& error) {
  json doc;
  if (!parseJsonText(source, fileName, doc, error)) return nullptr;
  auto c = std::make_shared<AnimatorController>();
  try {
    if (!doc.is_object()) fail("the file must hold one object");
    Reader r(*c);
    r.parameters(doc.value("parameters", json::array()));
    const json layers = doc.value("layers", json::array());
    if (layers.empty()) fail("needs at least one layer");
    for (const json& l : layers) c->layers.push_back(r.layer(l));
  } catch (const Failure& f) {
    error = fmt::format("{}: {}", fileName, f.what);
    return nullptr;
  } catch (const json::exception& e) {
    error = fmt::format("{}: {}", fileName, e.what());
    return nullptr;
  }
  return c;
}

}  // namespace eng
