#pragma once
// Which of the wave spawner's clips to play.

enum class WaveClipType { Start = 0, End = 1, Finish = 2 };
