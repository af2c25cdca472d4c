// The bundle packer.
//
//   yarv_pack bundles SRC OUT      every bundle folder below SRC into OUT, with the manifest
//                                  OUT/StreamingAssets; a template or scene whose component
//                                  names an unknown type or field is refused
//   yarv_pack resources SRC FILE   every file below SRC into the built-in resources FILE
//   yarv_pack server-root SRC OUT [--version N] [--part-kb K] [--base-url URL] [--stage PREFIX=N]...
//                                  the folder of bundles SRC as a web center's server root OUT
//                                  (tools/packer/ServerRoot.h): version 1, parts of 1024 KB, an
//                                  empty base address and stage 0 unless told otherwise; each
//                                  --stage puts the files whose name starts with PREFIX in
//                                  stage N
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/AssetPacker.h"
#include "tools/packer/ServerRoot.h"
#include "tools/packer/TemplateCheck.h"

namespace {

int Usage(const char* self) {
  std::fprintf(stderr,
               "usage: %s bundles SRC OUT | resources SRC FILE\n"
               "       %s server-root SRC OUT [--version N] [--part-kb K] [--base-url URL] [--stage PREFIX=N]...\n",
               self, self);
  return 2;
}

bool Number(const char* text, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < 0 || v > 1000000000) return false;
  out = static_cast<int>(v);
  return true;
}

int ServerRoot(int argc, char** argv) {
  if (argc < 4) return Usage(argv[0]);
  yarv::packer::ServerRootOptions options;
  for (int i = 4; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return Usage(argv[0]);
    const char* value = argv[++i];
    if (a == "--version") {
      if (!Number(value, options.version)) return Usage(argv[0]);
    } else if (a == "--part-kb") {
      if (!Number(value, options.partKb)) return Usage(argv[0]);
    } else if (a == "--base-url") {
      options.baseUrl = value;
    } else if (a == "--stage") {
      const std::string s = value;
      const size_t eq = s.rfind('=');
      int stage = 0;
      if (eq == std::string::npos || eq == 0 || !Number(s.c_str() + eq + 1, stage)) return Usage(argv[0]);
      options.stages.emplace_back(s.substr(0, eq), stage);
    } else {
      return Usage(argv[0]);
    }
  }
  std::string error;
  if (!yarv::packer::BuildServerRoot(argv[2], argv[3], options, error)) {
    std::fprintf(stderr, "yarv_pack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "server-root") == 0) return ServerRoot(argc, argv);
  if (argc != 4 || (std::strcmp(argv[1], "bundles") != 0 && std::strcmp(argv[1], "resources") != 0))
    return Usage(argv[0]);
  std::string error;
  const bool bundles = std::strcmp(argv[1], "bundles") == 0;
  // A misspelt component type or field in a source fails the pack.
  yarv::packer::CheckTemplatesAgainstClientTypes();
  const bool ok = bundles ? engine::AssetPacker::PackFolder(argv[2], argv[3], error)
                          : engine::AssetPacker::PackResources(argv[2], argv[3], error);
  if (!ok) {
    std::fprintf(stderr, "yarv_pack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
