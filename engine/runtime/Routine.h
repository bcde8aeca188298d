#pragma once
// Stepped routines as C++20 coroutines. A function returning Routine may co_await:
//   nextFrame()            resume in the next frame, after the frame updates
//   seconds(s)             resume once s seconds of scaled game time have passed
//   secondsUnscaled(s)     the same on real time
//   endOfFrame()           resume at the end of this frame, after rendering
//   nextPhysicsStep()      resume after the next physics step
//   until(pred)            resume in the first frame where pred() is true (checked each frame)
//   another Routine        run it to its end first (it is started at once)
// A routine is started on a behaviour (Behaviour::startRoutine) and runs at once up to its
// first wait.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/BlockPool.h"

namespace eng {

class Behaviour;
struct RoutineState;

enum class WaitKind { None, Frame, Seconds, SecondsUnscaled, EndOfFrame, PhysicsStep, Condition, Child };

struct NextFrameWait {};
struct SecondsWait {
  double seconds;
  bool unscaled;
};
struct EndOfFrameWait {};
struct PhysicsStepWait {};
struct ConditionWait {
  std::function<bool()> pred;
};

inline NextFrameWait nextFrame() { return {}; }
inline SecondsWait seconds(double s) { return {s, false}; }
inline SecondsWait secondsUnscaled(double s) { return {s, true}; }
inline EndOfFrameWait endOfFrame() { return {}; }
inline PhysicsStepWait nextPhysicsStep() { return {}; }
/// Waits until pred() returns true.
inline ConditionWait until(std::function<bool()> pred) { return {std::move(pred)}; }
/// Waits while pred() returns true.
inline ConditionWait whileTrue(std::function<bool()> pred) {
  return {[p = std::move(pred)] { return !p(); }};
}

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    // Coroutine frames come from recycled blocks: a routine started every frame allocates nothing.
    static void* operator new(std::size_t bytes) { return blockpool::allocate(bytes); }
    static void operator delete(void* frame, std::size_t bytes) noexcept { blockpool::release(frame, bytes); }
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(NextFrameWait);
    std::suspend_always await_transform(SecondsWait w);
    std::suspend_always await_transform(EndOfFrameWait);
    std::suspend_always await_transform(PhysicsStepWait);
    std::suspend_always await_transform(ConditionWait w);
    struct ChildAwait {
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    ChildAwait await_transform(Routine child);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }
  bool valid() const { return static_cast<bool>(h_); }

 private:
  Handle h_;
};

/// Identifies a started routine; 0 means none (for example started on an inactive owner).
struct RoutineId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

/// Book-keeping of one running routine (owned by the scheduler).
struct RoutineState {
  // What every pass reads first, together: most routines are not due in most passes.
  bool finished = false;
  bool stopped = false;
  bool running = false;
  WaitKind wait = WaitKind::None;
  std::uint64_t waitFrame = 0;
  double due = 0;
  std::uint64_t id = 0;
  Routine::Handle handle;
  Behaviour* owner = nullptr;
  std::weak_ptr<int> ownerLife;
  std::string name;
  std::function<bool()> pred;
  std::shared_ptr<RoutineState> child;
  std::weak_ptr<RoutineState> parent;
};

}  // namespace eng
