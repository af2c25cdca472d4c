// The bundle packer.
//
//   yarv_pack bundles SRC OUT      every bundle folder below SRC into OUT, with the manifest
//                                  OUT/StreamingAssets
//   yarv_pack resources SRC FILE   every file below SRC into the built-in resources FILE
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/AssetPacker.h"

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[1], "bundles") != 0 && std::strcmp(argv[1], "resources") != 0)) {
    std::fprintf(stderr, "usage: %s bundles SRC OUT | resources SRC FILE\n", argv[0]);
    return 2;
  }
  std::string error;
  const bool bundles = std::strcmp(argv[1], "bundles") == 0;
  const bool ok = bundles ? engine::AssetPacker::PackFolder(argv[2], argv[3], error)
                          : engine::AssetPacker::PackResources(argv[2], argv[3], error);
  if (!ok) {
    std::fprintf(stderr, "yarv_pack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
