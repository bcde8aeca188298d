#pragma once
// A level button of the main menu; its static bonus flag is read by the level.

class LevelButtonScript {
 public:
  /// 1 = play the selected level as a timed bonus level.
  static inline int bonusLvlInt = 0;
};
