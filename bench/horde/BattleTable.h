#pragma once
// The mixed battle's table (ZombieHordeBench.cpp, BM_MixedBattle): keeps every repetition of the
// three sides (zombies only, soldiers and turrets, soldiers only) and prints, per side, the step's
// median with its spread, the stages, who was left and whether all repetitions played the same
// battle; then the cost of one zombie, one soldier, one armed actor and one turret, and a
// soldier's and an armed actor's cost against a zombie's.
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

namespace zombiebench {

class BattleTable {
 public:
  /// Keeps `run` when it is one repetition of BM_MixedBattle; false for any other run.
  bool add(const benchmark::BenchmarkReporter::Run& run);
  void print() const;

 private:
  struct Rep {
    double step = 0, logic = 0, physics = 0, nav = 0, anim = 0;
    int zombies = 0, soldiers = 0, turrets = 0, zombiesLeft = 0, soldiersLeft = 0, turretsLeft = 0;
    double firing = 0, battle = 0;
  };
  void printSide(const char* name, const std::vector<Rep>& reps) const;
  void printActor(const char* name, const std::vector<Rep>& with, const std::vector<Rep>& without, int actors) const;

  std::map<int, std::vector<Rep>> sides_;  // by the benchmark's argument, reps in the order run
};

}  // namespace zombiebench
