// libFuzzer entry for what reads the save file: any input must decode or fail cleanly (the
// sanitizers catch the rest), whatever decodes must write out and read back to the same bytes, and
// what the save's loader makes of it must be in range and travel in the requests built from it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "game/manager/PlayerSaveObj.h"
#include "game/manager/ReplyRow.h"
#include "runtime/io/Utf8.h"
#include "runtime/net/UrlRequest.h"
#include "runtime/storage/AmfDecoder.h"
#include "runtime/storage/AmfEncoder.h"
#include "runtime/storage/DataReader.h"

namespace {

// The save's loader on the decoded value, and the requests the game builds from a loaded player.
void loadAndSend(const rt::amf3::AmfValue& value) {
  using game::PlayerSaveObj;
  using game::ReplyRow;
  const auto save = PlayerSaveObj::fromAmf(value);
  if (!save) return;
  if (save->gold < 0 || save->gold > ReplyRow::MAX_AMOUNT) __builtin_trap();
  if (save->exp < 0 || save->exp > ReplyRow::MAX_AMOUNT) __builtin_trap();
  if (save->nick && !rt::isValidUtf8(*save->nick)) __builtin_trap();
  if (const auto* food = save->food.object()) {
    // The kitchen's numbers as the cooking state reads them.
    const std::int64_t fly = ReplyRow::savedInt(food->get("flyTime"), 0, ReplyRow::MAX_TIME, 0);
    const std::int64_t eaten = ReplyRow::savedInt(food->get("totalFood"), 0, ReplyRow::MAX_COUNT, 0);
    if (fly < 0 || fly > ReplyRow::MAX_TIME || eaten < 0 || eaten > ReplyRow::MAX_COUNT) __builtin_trap();
  }
  // The level save and the look save, as the client builds them: any exception here would end the game.
  try {
    nlohmann::json object{
        {"flag", "save_lv"}, {"id", "dev"}, {"nick", save->nick.value_or("nick")}, {"lv", save->exp}};
    rt::UrlRequest action("http://contest/act.php?ran=0.5", rt::HttpMethod::Post);
    action.addVariable("myObject", object.dump());
    if (action.formBody().empty()) __builtin_trap();
    nlohmann::json look{{"char", save->zelu ? save->zelu->items : game::FashionSet().items},
                        {"house", save->myHouseSet ? save->myHouseSet->items : game::HouseSet().items}};
    rt::UrlRequest upload("http://contest/zelu_upload.php");
    upload.addField("nick", save->nick.value_or("nick")).addField("sdata", look.dump());
  } catch (...) {
    __builtin_trap();
  }
  // What was loaded saves again.
  if (!rt::amf3::AmfEncoder::encode(save->toAmf()).ok()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using rt::amf3::AmfDecoder;
  using rt::amf3::AmfEncoder;
  std::size_t offset = 0;
  auto value = AmfDecoder::decode(std::span<const std::uint8_t>(data, size), offset);
  if (!value.ok()) {
    if (offset != 0) __builtin_trap();
    return 0;
  }
  if (offset == 0 || offset > size) __builtin_trap();
  // Compared as bytes, not values: NaN never equals itself but keeps its bits.
  auto first = AmfEncoder::encode(value.value());
  if (!first.ok()) __builtin_trap();
  auto again = AmfDecoder::decode(first.value());
  if (!again.ok()) __builtin_trap();
  auto second = AmfEncoder::encode(again.value());
  if (!second.ok() || second.value() != first.value()) __builtin_trap();
  loadAndSend(value.value());
  // The save file's own reader takes the same bytes as one typed element.
  auto typed = rt::DataReader(std::vector<std::uint8_t>(data, data + size)).readObject();
  if (typed.ok() != value.ok()) __builtin_trap();
  return 0;
}
