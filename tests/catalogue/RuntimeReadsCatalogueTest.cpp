// The runtime's own readers accept every generated skeleton set and particle configuration: the two
// sides of the formats agree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/particles/ParticleConfig.h"
#include "runtime/skeleton/SkeletonParser.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(RuntimeReadsCatalogue, EverySkeletonSetAndParticleConfiguration) {
  const fs::path catalogue = ZELU_CATALOGUE_DIR;
  int sets = 0, configs = 0;
  for (const auto& e : fs::directory_iterator(catalogue / "skeleton")) {
    fs::path file = e.path() / "skeleton.xml";
    EXPECT_NO_THROW(rt::SkeletonParser::parse(readFile(file), file.string())) << file;
    ++sets;
  }
  for (const auto& e : fs::directory_iterator(catalogue / "particles")) {
    EXPECT_NO_THROW(rt::ParticleConfig::parse(readFile(e.path()), e.path().string())) << e.path();
    ++configs;
  }
  EXPECT_EQ(sets, 4);
  EXPECT_EQ(configs, 50);
}

}  // namespace
