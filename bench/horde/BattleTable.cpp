/*
 * Collects the mixed battle's repetitions and prints them as two tables. add() sorts each run into
 * its side by the benchmark argument, and print() reads them back once the runs are done. The
 * first table shows each side as measured; the second subtracts one side from another, repetition
 * by repetition, to find what a single actor costs. The zombies-only side is the base of that
 * second table, which is left out without it.
 */
#include "BattleTable.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace zombiebench {

namespace {

constexpr int kZombiesOnly = 0, kMixed = 1, kSoldiersOnly = 2;

// Takes a copy because it sorts. An even count averages the middle two, so {1, 2, 4, 8} gives 3.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t h = v.size() / 2;
  return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
}

template <class Rep>
std::vector<double> column(const std::vector<Rep>& reps, const std::function<double(const Rep&)>& f) {
  std::vector<double> out;
  for (const Rep& r : reps) out.push_back(f(r));
  return out;
}

// "median [min..max]" of `v`.
std::string spread(const std::vector<double>& v, const char* format) {
  if (v.empty()) return "-";
  const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
  char buf[96];
  // The format is used three times, so it must hold exactly one conversion for a double. With
  // "%.2f", the values {3, 1, 2} print as "2.00 [1.00..3.00]".
  const std::string f = std::string(format) + " [" + format + ".." + format + "]";
  std::snprintf(buf, sizeof buf, f.c_str(), median(v), *lo, *hi);
  return buf;
}

}  // namespace

bool BattleTable::add(const benchmark::BenchmarkReporter::Run& run) {
  const std::string name = run.benchmark_name();
  const std::string key = "BM_MixedBattle/";
  const auto at = name.find(key);
  if (at == std::string::npos) return false;
  // Aggregates and runs without iterations are claimed but not stored: true tells the caller to
  // skip them, and a mean or median row would otherwise count as another repetition.
  if (run.run_type != benchmark::BenchmarkReporter::Run::RT_Iteration || run.iterations == 0) return true;
  // A counter the run did not set reads as 0.
  auto counter = [&](const char* k) {
    const auto c = run.counters.find(k);
    return c == run.counters.end() ? 0.0 : static_cast<double>(c->second.value);
  };
  Rep r;
  r.step = counter("step_ms");
  r.logic = counter("logic_ms");
  r.physics = counter("physics_ms");
  r.nav = counter("nav_ms");
  r.anim = counter("anim_ms");
  r.zombies = static_cast<int>(counter("zombies"));
  r.soldiers = static_cast<int>(counter("soldiers"));
  r.turrets = static_cast<int>(counter("turrets"));
  r.zombiesLeft = static_cast<int>(counter("zombies_left"));
  r.soldiersLeft = static_cast<int>(counter("soldiers_left"));
  r.turretsLeft = static_cast<int>(counter("turrets_left"));
  r.firing = counter("firing");
  r.battle = counter("battle");
  // stoi stops at the first character that is not a digit, so any suffix after the argument is
  // ignored. Creating the side and adding its first repetition happen together, so no stored side
  // is empty and front() is valid on each.
  sides_[std::stoi(name.substr(at + key.size()))].push_back(r);
  return true;
}

void BattleTable::print() const {
  if (sides_.empty()) return;
  std::printf("\nmixed battle: ms per step, median [min..max] of the repetitions (each the same world, seed and steps)\n");
  std::printf("%-20s %4s  %-22s %-20s %-20s %-20s %-20s %-11s %-6s %s\n", "side", "reps", "step ms", "logic",
              "physics", "nav", "anim", "left z/s/t", "firing", "battle");
  const char* names[] = {"zombies only", "soldiers + turrets", "soldiers only"};
  for (const auto& [arg, reps] : sides_) printSide(arg >= 0 && arg < 3 ? names[arg] : "?", reps);
  const auto zombies = sides_.find(kZombiesOnly);
  // Every actor's cost is set against the zombies-only side, and printActor() looks it up with
  // at(), which would throw if it were absent.
  if (zombies == sides_.end()) return;
  const std::vector<Rep>& alone = zombies->second;
  const int n = alone.front().zombies;
  std::printf("\nus per actor, median [min..max] (a zombie: its share of the zombies-only step; the others: what they add to it)\n");
  std::printf("%-20s %-22s %-20s %-20s %-20s %-20s %-20s %s\n", "actor", "all", "logic", "physics", "nav", "anim", "x zombie",
              "fastest");
  // Subtracting all-zero repetitions leaves the whole step, so a zombie is charged its full share
  // and its own ratio comes out as 1.
  std::vector<Rep> none(alone.size());
  printActor("zombie", alone, none, n);
  for (const auto& [arg, name] : {std::pair{kSoldiersOnly, "soldier"}, std::pair{kMixed, "armed (s + t)"}}) {
    const auto with = sides_.find(arg);
    if (with == sides_.end()) continue;
    const Rep& r = with->second.front();
    printActor(name, with->second, alone, r.soldiers + r.turrets);
  }
  // The two sides are subtracted from each other here, so the soldiers' cost drops out and the
  // rest is divided among the turrets.
  const auto mixed = sides_.find(kMixed), soldiers = sides_.find(kSoldiersOnly);
  if (mixed != sides_.end() && soldiers != sides_.end())
    printActor("turret", mixed->second, soldiers->second, mixed->second.front().turrets);
  std::printf("(x zombie: each repetition against the zombies-only repetition run beside it; fastest: the fastest repetition\n"
              " of each side, the least disturbed on a busy machine; the target: a soldier within 3x)\n");
}

void BattleTable::printSide(const char* name, const std::vector<Rep>& reps) const {
  using F = std::function<double(const Rep&)>;
  auto col = [&](F f) { return spread(column<Rep>(reps, f), "%.2f"); };
  const Rep& first = reps.front();
  // Timings differ between repetitions anyway, so only the digest and the survivors decide. A
  // 32-bit digest fits a double exactly, which makes the equality test sound.
  const bool same = std::all_of(reps.begin(), reps.end(), [&](const Rep& r) {
    return r.battle == first.battle && r.zombiesLeft == first.zombiesLeft && r.soldiersLeft == first.soldiersLeft &&
           r.turretsLeft == first.turretsLeft;
  });
  char left[32];
  std::snprintf(left, sizeof left, "%d/%d/%d", first.zombiesLeft, first.soldiersLeft, first.turretsLeft);
  char battle[64];
  std::snprintf(battle, sizeof battle, "%s %08x", same ? "same" : "DIFFERS, first", static_cast<unsigned>(first.battle));
  std::printf("%-20s %4zu  %-22s %-20s %-20s %-20s %-20s %-11s %-6.2f %s\n", name, reps.size(),
              col([](const Rep& r) { return r.step; }).c_str(), col([](const Rep& r) { return r.logic; }).c_str(),
              col([](const Rep& r) { return r.physics; }).c_str(), col([](const Rep& r) { return r.nav; }).c_str(),
              col([](const Rep& r) { return r.anim; }).c_str(), left, first.firing, battle);
  if (same) return;
  std::printf("  the repetitions played different battles (digest, zombies/soldiers/turrets left):");
  for (const Rep& r : reps)
    std::printf(" %08x %d/%d/%d", static_cast<unsigned>(r.battle), r.zombiesLeft, r.soldiersLeft, r.turretsLeft);
  std::printf("\n");
}

// What `actors` add to the step, per actor: repetition i of `with` less repetition i of `without`
// (interleaved repetitions run side by side). Against a zombie: the same per zombie-only rep.
void BattleTable::printActor(const char* name, const std::vector<Rep>& with, const std::vector<Rep>& without,
                             int actors) const {
  const std::vector<Rep>& alone = sides_.at(kZombiesOnly);
  // Repetition i is paired with repetition i, so the shortest list sets how many pairs there are.
  const std::size_t n = std::min({with.size(), without.size(), alone.size()});
  if (n == 0 || actors <= 0) return;
  const int zombies = alone.front().zombies;
  auto per = [&](const std::function<double(const Rep&)>& f) {
    std::vector<double> v;
    // Milliseconds become microseconds per actor: 6.0 ms against 4.0 ms with 20 actors gives 100
    // us. Noise can make a small difference negative.
    for (std::size_t i = 0; i < n; ++i) v.push_back((f(with[i]) - f(without[i])) * 1000 / actors);
    return v;
  };
  std::vector<double> ratio;
  for (std::size_t i = 0; i < n; ++i) {
    const double zombie = alone[i].step * 1000 / zombies;
    // The ratio is taken within each repetition before the median, so a slow spell that hits both
    // sides partly cancels. If the zombies-only step is 4.0 ms for 200 zombies, one zombie costs
    // 20 us, and an actor at 100 us shows as 5.
    ratio.push_back(zombie > 0 ? (with[i].step - without[i].step) * 1000 / actors / zombie : 0);
  }
  auto fastest = [](const std::vector<Rep>& reps) {
    return std::min_element(reps.begin(), reps.end(), [](const Rep& x, const Rep& y) { return x.step < y.step; })->step;
  };
  const double fastestZombie = fastest(alone) * 1000 / zombies;
  // Each side's minimum is searched over all its repetitions, so the two steps subtracted here may
  // come from different pairs, unlike in the columns before.
  const double fastestRatio = fastestZombie > 0 ? (fastest(with) - fastest(without)) * 1000 / actors / fastestZombie : 0;
  std::printf("%-20s %-22s %-20s %-20s %-20s %-20s %-20s %.2f\n", name,
              spread(per([](const Rep& r) { return r.step; }), "%.2f").c_str(),
              spread(per([](const Rep& r) { return r.logic; }), "%.2f").c_str(),
              spread(per([](const Rep& r) { return r.physics; }), "%.2f").c_str(),
              spread(per([](const Rep& r) { return r.nav; }), "%.2f").c_str(),
              spread(per([](const Rep& r) { return r.anim; }), "%.2f").c_str(), spread(ratio, "%.2f").c_str(), fastestRatio);
}

}  // namespace zombiebench
