/*
 * Keeps a call stack for each recorded allocation and later sorts and prints the stacks by origin.
 * record() runs as the AllocationCounter hook: it takes a backtrace, trims it to the allocating
 * call and adds one to the matching entry of the hash table gSites. Reporting is a separate step
 * that reads the table, names frames with dladdr and addr2line, and allocates freely, so switch
 * recording off before asking for totals or a print.
 */
#include "AllocationSites.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "AllocationCounter.h"

namespace zedline::testsupport {
namespace {

// Frames kept for one stack. If the tick lies further out than this, originOf() doesn't see it and
// the stack counts as outside the tick.
constexpr int kDepth = 96;
constexpr std::size_t kSlots = 4096;
// The mangled name, since that is what dladdr returns. It must follow any change to the signature
// of eng::Engine::tick, or no stack will be found inside the tick.
constexpr const char* kTickSymbol = "_ZN3eng6Engine4tickEd";

// A count of 0 marks a free slot; the other fields mean something only when it is above 0.
struct Site {
  std::uint64_t count = 0;
  std::uint64_t hash = 0;
  int depth = 0;
  void* frames[kDepth];
};

// Plain static storage: recording happens inside operator new and must not allocate.
Site gSites[kSlots];
std::atomic<std::uint64_t> gLost{0};
std::atomic_flag gLock = ATOMIC_FLAG_INIT;
// Set while this thread is inside record(), so an allocation made by backtrace itself neither
// recurses nor waits for a lock its own thread holds.
thread_local bool tInHook = false;

std::uint64_t hashOf(void* const* frames, int n) {
  std::uint64_t h = 1469598103934665603ull;
  for (int i = 0; i < n; ++i) {
    h ^= reinterpret_cast<std::uintptr_t>(frames[i]);
    h *= 1099511628211ull;
  }
  return h;
}

void record(void* caller) {
  if (tInHook) return;
  tInHook = true;
  // Eight extra entries leave room for the counter's own frames, which are dropped below.
  void* raw[kDepth + 8];
  const int n = backtrace(raw, kDepth + 8);
  // Drop the counter's own frames: the stack starts at the allocating call.
  int from = 0;
  while (from < n && raw[from] != caller) ++from;
  // The caller was not on the stack, so the whole of it is kept, own frames included.
  if (from == n) from = 0;
  const int depth = std::min(n - from, kDepth);
  void* const* frames = raw + from;
  const std::uint64_t h = hashOf(frames, depth);
  while (gLock.test_and_set(std::memory_order_acquire)) {
  }
  bool stored = false;
  for (std::size_t probe = 0; probe < kSlots && !stored; ++probe) {
    // Linear probing that wraps round: a hash that lands on slot 4095 tries 0 next. A slot is
    // shared only if hash, depth and all frames agree, so two stacks with the same hash stay
    // apart.
    Site& s = gSites[(h + probe) % kSlots];
    if (s.count == 0) {
      s.hash = h;
      s.depth = depth;
      std::copy(frames, frames + depth, s.frames);
    } else if (s.hash != h || s.depth != depth || !std::equal(frames, frames + depth, s.frames)) {
      continue;
    }
    ++s.count;
    stored = true;
  }
  gLock.clear(std::memory_order_release);
  // Every slot holds some other stack; the allocation is still counted, but only as lost.
  if (!stored) gLost.fetch_add(1, std::memory_order_relaxed);
  tInHook = false;
}

// The order is used as an index into kOrigin in printAllocationSites(), so change both together.
enum class Origin { Engine, Game, OutsideTick };

const void* mainBase() {
  Dl_info self{};
  dladdr(reinterpret_cast<void*>(&record), &self);
  return self.dli_fbase;
}

// A return address points after its call; one byte back is inside the calling instruction.
const void* callOf(void* frame) { return static_cast<const char*>(frame) - 1; }

// Walks from the allocation outwards and stops at the tick, so only code between the two decides.
// Game code above the tick, such as the app's loop that calls it, does not make a stack the
// game's.
Origin originOf(const Site& s) {
  static const void* const exeBase = mainBase();
  bool throughGame = false;
  for (int i = 0; i < s.depth; ++i) {
    Dl_info info{};
    if (!dladdr(callOf(s.frames[i]), &info)) continue;
    if (info.dli_sname && std::strcmp(info.dli_sname, kTickSymbol) == 0)
      return throughGame ? Origin::Game : Origin::Engine;
    const char* file = info.dli_fname ? info.dli_fname : "";
    // Game code is either linked into the same module as record() or lives in the game library.
    if (info.dli_fbase == exeBase || std::strstr(file, "libzedline_game")) throughGame = true;
  }
  return Origin::OutsideTick;
}

// The pointers lead into the static table and stay valid, but it is read without gLock, so counts
// are steady only while nothing records.
std::vector<const Site*> recorded() {
  std::vector<const Site*> out;
  for (const Site& s : gSites)
    if (s.count > 0) out.push_back(&s);
  return out;
}

std::string modulePath(const Dl_info& info) {
  if (info.dli_fbase != mainBase()) return info.dli_fname ? info.dli_fname : "";
  // For the main program dladdr may give just the name it was started with, which addr2line might
  // not find; the link gives the full path. readlink adds no terminator, so the length is passed
  // on.
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

// Every frame's function and source line (inlined calls included), one addr2line run a module.
std::map<const void*, std::string> symbolise(const std::vector<const void*>& calls) {
  std::map<std::string, std::vector<std::pair<const void*, std::uintptr_t>>> byModule;
  for (const void* c : calls) {
    Dl_info info{};
    if (!dladdr(c, &info)) continue;
    // addr2line wants addresses relative to the module, so the load base is taken off.
    byModule[modulePath(info)].push_back(
        {c, reinterpret_cast<std::uintptr_t>(c) - reinterpret_cast<std::uintptr_t>(info.dli_fbase)});
  }
  std::map<const void*, std::string> out;
  for (auto& [module, offsets] : byModule) {
    std::sort(offsets.begin(), offsets.end());
    // One call site often appears in many stacks; each is asked for once.
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    std::string cmd = "addr2line -C -f -i -a -e '" + module + "'";
    for (const auto& o : offsets) {
      char hex[32];
      std::snprintf(hex, sizeof hex, " %#zx", static_cast<std::size_t>(o.second));
      cmd += hex;
    }
    std::map<std::uintptr_t, const void*> back;
    for (const auto& o : offsets) back[o.second] = o.first;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) continue;
    char line[4096];
    const void* current = nullptr;
    bool function = true;
    while (std::fgets(line, sizeof line, p)) {
      std::string l(line);
      if (!l.empty() && l.back() == '\n') l.pop_back();
      // With -a, each answer starts with its address, followed by pairs of lines: function, then
      // file and line. The address tells which call the pairs belong to, and `function` flips
      // between the two.
      if (l.rfind("0x", 0) == 0) {
        const auto it = back.find(std::stoull(l, nullptr, 16));
        current = it == back.end() ? nullptr : it->second;
        function = true;
        continue;
      }
      if (!current) continue;
      std::string& text = out[current];
      if (function) {
        // The first pair is the innermost function; further pairs for the same address are the
        // callers it was inlined into.
        text += (text.empty() ? "" : "\n        inlined in ") + l.substr(0, 160);
      } else {
        const auto slash = l.find_last_of('/');
        // Keeps the file name and line only: /a/b/Foo.cpp:12 becomes Foo.cpp:12.
        text += "  " + (slash == std::string::npos ? l : l.substr(slash + 1));
      }
      function = !function;
    }
    pclose(p);
  }
  return out;
}

}  // namespace

void recordAllocationSites(bool on) {
  if (on) {
    // The first backtrace loads the unwinder; do it before the hook runs inside operator new.
    void* warm[4];
    backtrace(warm, 4);
  }
  setAllocationHook(on ? &record : nullptr);
}

void clearAllocationSites() {
  // A zero count is enough to free a slot; record() overwrites the rest when it takes the slot
  // again.
  for (Site& s : gSites) s.count = 0;
  gLost.store(0);
}

AllocationOrigins allocationOrigins() {
  AllocationOrigins o;
  for (const Site* s : recorded()) {
    switch (originOf(*s)) {
      case Origin::Engine: o.engine += s->count; break;
      case Origin::Game: o.game += s->count; break;
      case Origin::OutsideTick: o.outsideTick += s->count; break;
    }
  }
  o.lost = gLost.load();
  return o;
}

void printAllocationSites(std::FILE* out, int top, int frames, bool onlyEngine) {
  std::vector<const Site*> sites = recorded();
  // Filtered before the cut to `top`, so the limit applies to engine stacks alone.
  if (onlyEngine)
    std::erase_if(sites, [](const Site* s) { return originOf(*s) != Origin::Engine; });
  std::sort(sites.begin(), sites.end(), [](const Site* a, const Site* b) { return a->count > b->count; });
  if (static_cast<int>(sites.size()) > top) sites.resize(static_cast<std::size_t>(top));
  std::vector<const void*> calls;
  for (const Site* s : sites)
    for (int i = 0; i < std::min(frames, s->depth); ++i) calls.push_back(callOf(s->frames[i]));
  // All frames are named in one go, because each module costs an addr2line process.
  const std::map<const void*, std::string> names = symbolise(calls);
  static constexpr std::array<const char*, 3> kOrigin{"engine", "game", "outside the tick"};
  for (const Site* s : sites) {
    std::fprintf(out, "%llu allocations (%s):\n", static_cast<unsigned long long>(s->count),
                 kOrigin[static_cast<int>(originOf(*s))]);
    for (int i = 0; i < std::min(frames, s->depth); ++i) {
      // The lookup needs the same one-byte step back as the collected calls; a frame without a
      // name prints as "?".
      const auto it = names.find(callOf(s->frames[i]));
      std::fprintf(out, "  #%-2d %s\n", i, it == names.end() ? "?" : it->second.c_str());
    }
  }
}

}  // namespace zedline::testsupport
