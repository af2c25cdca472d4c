// The headless client: builds the first scene with the boot object and runs the frames.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Engine.h"

int main(int argc, char** argv) {
  long frames = 120;
  double seconds = 0;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atol(argv[++i]);
    else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) { seconds = std::atof(argv[++i]); frames = 0; }
    else if (!std::strcmp(argv[i], "--data") && i + 1 < argc) ++i;
  }
  engine::Engine engine;
  engine.Log().SetListener([](const engine::LogEntry& e) { std::printf("%s\n", e.text.c_str()); });
  engine.RunRealtime(frames, seconds);
  return 0;
}
