#include <cstdio>

int main() {
  std::puts("zedline: the game is being assembled");
  return 0;
}
