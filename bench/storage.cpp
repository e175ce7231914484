// Cost of the player's save: building its AMF3 bytes, reading them back, and the atomic write
// (temporary file, fsync, rename) that every save event pays.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/storage/AmfDecoder.h"
#include "runtime/storage/AmfEncoder.h"
#include "runtime/storage/DataWriter.h"
#include "runtime/storage/Storage.h"

namespace {

using rt::amf3::AmfArray;
using rt::amf3::AmfObject;
using rt::amf3::AmfValue;

AmfArray flags(int count, int every) {
  AmfArray a;
  for (int i = 0; i < count; ++i) a.dense.emplace_back(i % every == 0);
  return a;
}

// Shaped like a late-game save: the outfit and house tables, and a food state of a few hundred
// members, lists of numbers and lists of flags.
AmfValue saveObject() {
  AmfObject food;
  for (int i = 0; i < 300; ++i) food.set("cake" + std::to_string(i), i * 37);
  AmfArray made;
  for (int i = 0; i < 120; ++i) made.dense.emplace_back(i * 3);
  food.set("makeFoodArr", made);
  food.set("isLockArr", flags(120, 3));
  food.set("isCollection", flags(120, 2));
  food.set("cNewArr", flags(120, 5));
  food.set("flyTime", 1.7e12);

  AmfObject outfit;
  for (const char* c :
       {"CATE_CHAR", "CATE_CLOTH", "CATE_CAP", "CATE_GLASS", "CATE_HAND", "CATE_EAR", "CATE_BAND"})
    outfit.set(c, -1);
  AmfArray myChar;
  for (int n : {15, 26, 27, 14, 19, 16, 17}) myChar.dense.emplace_back(flags(n, 4));
  AmfArray myHouseBuy;
  for (int i = 0; i < 4; ++i) myHouseBuy.dense.emplace_back(flags(16, 3));

  AmfObject save;
  save.set("nick", "\xEC\xA0\xA4\xEB\xA3\xA8");
  save.set("gold", 987654);
  save.set("exp", 4321);
  save.set("food", food);
  save.set("eatLv", AmfArray({19, 7, 3, 12}));
  save.set("zelu", outfit);
  save.set("myChar", myChar);
  save.set("myHouseBuy", myHouseBuy);
  save.set("myHouseSet", AmfArray({3, 3, 3, 3}));
  return save;
}

void BM_EncodeSave(benchmark::State& state) {
  const AmfValue save = saveObject();
  for (auto _ : state) benchmark::DoNotOptimize(rt::amf3::AmfEncoder::encode(save));
}
BENCHMARK(BM_EncodeSave);

void BM_DecodeSave(benchmark::State& state) {
  const auto bytes = rt::amf3::AmfEncoder::encode(saveObject()).value();
  state.counters["bytes"] = static_cast<double>(bytes.size());
  for (auto _ : state) benchmark::DoNotOptimize(rt::amf3::AmfDecoder::decode(bytes));
}
BENCHMARK(BM_DecodeSave);

// The whole save event: encode as a typed file and replace the file atomically.
void BM_EncodeAndWriteSave(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "zelu-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  rt::Storage storage(pattern, pattern);
  const auto path = *storage.applicationFile("com.tez.mozelu.data2");
  const AmfValue save = saveObject();
  for (auto _ : state) {
    rt::DataWriter writer;
    if (!writer.writeObject(save).ok() || !storage.writeBytes(path, writer.bytes()).ok()) {
      state.SkipWithError("save failed");
      break;
    }
  }
  std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_EncodeAndWriteSave)->Unit(benchmark::kMicrosecond);

}  // namespace
