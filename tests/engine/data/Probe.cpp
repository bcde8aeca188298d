/*
 * Appends the probes' wake, load and Ping moments to one shared journal that tests read back, and
 * registers both component types and Probe's operations under the names that bindings use.
 */
#include "Probe.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace probe {

std::shared_ptr<Sound> Sound::findAsset(std::string_view) { return nullptr; }

// Built on first use and kept until the program ends, so entries outlive the test that wrote them.
std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

void Probe::onWake() {
  journal().push_back("wake " + object().name);
  if (!FindOnWake.empty())
    journal().push_back(FindOnWake + (scene().find(FindOnWake) ? " found" : " missing"));
}

void Probe::onLoaded() { journal().push_back("loaded " + object().name); }

void Probe::Ping() { journal().push_back("Ping " + object().name); }

}  // namespace probe

using probe::Marker;
using probe::Probe;
ENG_COMPONENT(Probe);
ENG_OPERATION(Probe, Ping);
ENG_OPERATION(Probe, SetLives);
ENG_OPERATION(Probe, SetSpeed);
ENG_OPERATION(Probe, Say);
ENG_OPERATION(Probe, Aim);
ENG_COMPONENT(Marker);
