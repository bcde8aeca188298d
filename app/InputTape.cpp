#include "app/InputTape.h"

#include <cinttypes>
#include <cstdio>

#include "engine/input/InputSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneHash.h"

namespace zedline {

std::unique_ptr<InputTape> InputTape::recorder(const std::filesystem::path& file) {
  auto t = std::make_unique<InputTape>();
  t->file_ = file;
  return t;
}

std::unique_ptr<InputTape> InputTape::load(const std::filesystem::path& file, std::string& error) {
  eng::InputRecord record;
  std::string why;
  if (!eng::InputRecord::load(file, record, &why)) {
    error = "cannot replay " + file.string() + ": " + why;
    return nullptr;
  }
  auto t = std::make_unique<InputTape>();
  t->file_ = file;
  t->replaying_ = true;
  t->player_ = eng::InputPlayer(std::move(record));
  return t;
}

void InputTape::attach(eng::Engine& engine) {
  auto* input = engine.system<eng::InputSystem>();
  if (!input) return;
  if (replaying_)
    input->setPlayer(&player_);
  else
    input->setRecorder(&recorder_);
}

double InputTape::frameDelta(double fallback) const {
  if (!replaying_ || player_.finished()) return fallback;
  const float d = player_.upcomingFrameDelta();
  return d > 0 ? d : fallback;
}

bool InputTape::replayFinished() const { return replaying_ && player_.finished(); }

void InputTape::finish(eng::Engine& engine) {
  if (!replaying_) {
    std::string why;
    if (recorder_.save(file_, &why))
      std::printf("recorded %zu frames to %s\n", recorder_.frameCount(), file_.string().c_str());
    else
      std::fprintf(stderr, "zedline: cannot write %s: %s\n", file_.string().c_str(), why.c_str());
  }
  std::printf("world hash: %016" PRIx64 "\n", eng::sceneHash(engine.scene()));
}

}  // namespace zedline
