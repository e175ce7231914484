// assetgen MANIFEST_DIR OUT_DIR: writes the placeholder catalogue from the manifests.
#include <cstdio>
#include <exception>

#include "tools/assetgen/Generator.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: assetgen MANIFEST_DIR OUT_DIR\n");
    return 2;
  }
  try {
    assetgen::Generator(assetgen::Manifest::load(argv[1]), argv[2]).run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
