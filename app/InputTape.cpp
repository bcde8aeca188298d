/*
 * Records a run's inputs to a file, or feeds a stored run back and tests that it reaches the same
 * world. A tape from recorder() or load() is attached to the engine; then beforeFrame() and
 * frameDelta() prepare a tick, afterFrame() follows it, and finish() closes the run. frames_
 * counts the ticks, and checkpoints are taken and compared by that count. The first mismatch found
 * is kept as text in divergence_, which makes finish() return false.
 */
#include "app/InputTape.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHash.h"

namespace zedline {

namespace {
// Unset, zero, negative or non-numeric text gives 0, which turns the hash printing in afterFrame()
// off.
long hashEveryFromEnvironment() {
  const char* v = std::getenv("ZEDLINE_HASH_EVERY");
  return v ? std::max(0L, std::strtol(v, nullptr, 10)) : 0;
}
}  // namespace

std::unique_ptr<InputTape> InputTape::recorder(const std::filesystem::path& file, RunRecord start) {
  auto t = std::make_unique<InputTape>();
  t->file_ = file;
  t->run_ = std::move(start);
  t->hashEvery_ = hashEveryFromEnvironment();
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
  // The header has to be read before the record is moved into player_ below.
  if (!RunRecord::fromHeader(record.header, t->run_, why)) {
    error = "cannot replay " + file.string() + ": " + why;
    return nullptr;
  }
  t->file_ = file;
  t->replaying_ = true;
  t->hashEvery_ = hashEveryFromEnvironment();
  t->player_ = eng::InputPlayer(std::move(record));
  return t;
}

// The input system receives the address of a member, so the tape must outlive that use.
void InputTape::attach(eng::Engine& engine) {
  auto* input = engine.system<eng::InputSystem>();
  if (!input) return;
  if (replaying_)
    input->setPlayer(&player_);
  else
    input->setRecorder(&recorder_);
}

eng::Vec2 InputTape::firstScreenSize() const {
  if (const eng::InputState* s = replaying_ ? player_.upcoming() : nullptr) return s->screenSize;
  return eng::InputState{}.screenSize;
}

void InputTape::beforeFrame() {
  const eng::InputState* next = replaying_ ? player_.upcoming() : nullptr;
  if (!next) return;
  const eng::Vec2 want = next->screenSize;
  const int w = static_cast<int>(want.x), h = static_cast<int>(want.y);
  // appliedScreen_ starts at zero, so the first replayed frame normally asks for its size here.
  // Returning at once leaves the comparison below to a later frame of the same size, when the
  // window has had a tick to change.
  if (want != appliedScreen_) {
    appliedScreen_ = want;
    if (w != eng::screen::width() || h != eng::screen::height()) eng::screen::setResolution(w, h, eng::screen::fullScreen());
    return;
  }
  // A window that could not take the size (a smaller display, a window manager, a high-density
  // screen) lays the run out differently, so the replay may part from the recording.
  if (!warnedScreen_ && (w != eng::screen::width() || h != eng::screen::height())) {
    warnedScreen_ = true;
    eng::log::warnf("Replay: the screen is {}x{} pixels but the tape was recorded at {}x{}; the run may differ",
                    eng::screen::width(), eng::screen::height(), w, h);
  }
}

double InputTape::frameDelta(double fallback) const {
  // The tape keeps each frame time as a float, so a recorded run ticks with that same value: its
  // replay then adds up the very same game time, not one that drifts by a few microseconds.
  if (!replaying_) return static_cast<float>(fallback);
  // Past the tape's end, or where the tape holds no positive frame time, the caller's own value
  // keeps the clock moving.
  if (player_.finished()) return fallback;
  const float d = player_.upcomingFrameDelta();
  return d > 0 ? d : fallback;
}

bool InputTape::check(const RunCheckpoint& recorded, const eng::Scene& scene) {
  const RunCheckpoint now = RunCheckpoint::of(scene, frames_);
  // The world hash alone decides. The root hashes only name the suspects, and when none of them
  // differs the message leaves the list out.
  if (now.world == recorded.world) return true;
  std::string roots;
  for (const std::string& name : differingRoots(recorded, now)) roots += (roots.empty() ? "\"" : ", \"") + name + "\"";
  divergence_ = "the replay parts from the tape at frame " + std::to_string(frames_) + " (the first checked frame whose world differs)" +
                (roots.empty() ? std::string() : "; objects whose poses differ: " + roots);
  return false;
}

bool InputTape::afterFrame(eng::Engine& engine) {
  // Counting comes first, so the first tick is frame 1 and a recording's first checkpoint is taken
  // at frame 60.
  ++frames_;
  // Checkpoints and hashes read every pose, widgets included: as a drawn frame leaves them.
  engine.settle();
  if (run_.present && !replaying_ && frames_ % RunRecord::kCheckEvery == 0)
    run_.checkpoints.push_back(RunCheckpoint::of(engine.scene(), frames_));
  // nextCheck_ waits until frames_ equals the frame of its checkpoint, so the checkpoints must
  // stand in rising frame order, as a recording writes them. It moves on whether or not the check
  // passes.
  if (run_.present && replaying_ && nextCheck_ < run_.checkpoints.size() && run_.checkpoints[nextCheck_].frame == frames_ &&
      !check(run_.checkpoints[nextCheck_++], engine.scene()))
    return false;
  // The test for zero also guards the modulo. The pose dump below is reached only on frames whose
  // hash is printed.
  if (hashEvery_ <= 0 || frames_ % hashEvery_ != 0) return true;
  std::printf("frame %ld hash: %016" PRIx64 "\n", frames_, eng::sceneHash(engine.scene()));
  std::fflush(stdout);
  // ZEDLINE_HASH_DUMP=PREFIX also writes every object's pose to PREFIX.<frame>.txt, to diff.
  const char* dump = std::getenv("ZEDLINE_HASH_DUMP");
  if (!dump || !*dump) return true;
  std::FILE* f = std::fopen((std::string(dump) + "." + std::to_string(frames_) + ".txt").c_str(), "w");
  // A dump that cannot be opened does not stop the run.
  if (!f) return true;
  engine.scene().forEachObject(true, [&](eng::SceneObject& o) {
    const eng::Vec3 p = o.transform().position();
    const eng::Quat q = o.transform().rotation();
    std::fprintf(f, "%s %d %.4f %.4f %.4f %.4f %.4f %.4f %.4f\n", o.transform().path().c_str(), o.activeInHierarchy() ? 1 : 0,
                 p.x, p.y, p.z, q.w, q.x, q.y, q.z);
    return true;
  });
  std::fclose(f);
  return true;
}

bool InputTape::replayFinished() const { return replaying_ && player_.finished(); }

bool InputTape::finish(eng::Engine& engine) {
  bool saved = true;
  engine.settle();
  if (!replaying_) {
    std::string why;
    // A tape without run data is saved with an empty header, so its replay has no checkpoints to
    // compare.
    if (run_.present) run_.end = RunCheckpoint::of(engine.scene(), frames_);
    saved = recorder_.save(file_, &why, run_.present ? run_.toHeader() : std::vector<std::string>{});
    if (saved)
      std::printf("recorded %zu frames to %s\n", recorder_.frameCount(), file_.string().c_str());
    else
      std::fprintf(stderr, "zedline: cannot write %s: %s\n", file_.string().c_str(), why.c_str());
  }
  std::printf("world hash: %016" PRIx64 "\n", eng::sceneHash(engine.scene()));
  // The end state is compared only when the replay used up the tape at the very frame the
  // recording ended on. A replay stopped early, say at frame 200 of 500, is not judged by it.
  if (replaying_ && run_.end && divergence_.empty() && player_.finished() && run_.end->frame == frames_)
    check(*run_.end, engine.scene());
  return saved && divergence_.empty();
}

}  // namespace zedline
