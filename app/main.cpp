// zedline: opens a window where a display exists, else plays headless on a virtual clock.
#include <cstdio>
#include <exception>

#include "app/GameApp.h"
#include "app/Options.h"
#include "app/RunRecord.h"
#include "engine/data/ProjectSettings.h"

int main(int argc, char** argv) {
  zedline::Options options;
  const int parsed = zedline::parseOptions(argc, argv, options);
  if (parsed >= 0) return parsed;
  if (options.version) {
    std::printf("zedline %s\ncontent %s (%s)\n", zedline::programVersion().c_str(),
                zedline::contentDigest(eng::contentDir()).c_str(), eng::contentDir().string().c_str());
    return 0;
  }
  try {
    zedline::GameApp app(options);
    return app.run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zedline: %s\n", e.what());
    return 2;
  }
}
