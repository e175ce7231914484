/*
 * Turns native status codes into events through one table that pairs each code with whether its
 * level text is kept. All three lookups go through rowOf, so a new status needs a row here as well
 * as its constant in the class.
 */
#include "game/adtez/AdEvent.h"

#include <array>

namespace game {
namespace {

struct CodeRow {
  const char* code;
  bool carriesLevel;
};

// The size must match the rows: an extra row does not compile, but a missing one leaves a null
// `code` at the end, which rowOf must not compare.
constexpr std::array<CodeRow, 30> kCodes{{
    {AdEvent::INIT_OK, false},
    {AdEvent::INIT_FAIL, true},
    {AdEvent::BANNER_SHOW_OK, false},
    {AdEvent::BANNER_SHOW_FAIL, true},
    {AdEvent::BANNER_LEFT_APP, false},
    {AdEvent::BANNER_OPENED, true},
    {AdEvent::BANNER_CLOSED, false},
    {AdEvent::MEDIUM_SHOW_OK, false},
    {AdEvent::MEDIUM_SHOW_FAIL, true},
    {AdEvent::MEDIUM_LEFT_APP, false},
    {AdEvent::MEDIUM_OPENED, true},
    {AdEvent::MEDIUM_CLOSED, false},
    {AdEvent::INTERSTITIAL_SHOW_OK, false},
    {AdEvent::INTERSTITIAL_SHOW_FAIL, true},
    {AdEvent::INTERSTITIAL_LEFT_APP, false},
    {AdEvent::INTERSTITIAL_CACHE_OK, false},
    {AdEvent::INTERSTITIAL_CACHE_FAIL, true},
    {AdEvent::INTERSTITIAL_OPENED, false},
    {AdEvent::INTERSTITIAL_CLOSED, false},
    {AdEvent::VIDEO_INIT_FAIL, false},
    {AdEvent::VIDEO_LOAD_FAIL, false},
    {AdEvent::VIDEO_SHOW_FAIL, false},
    {AdEvent::VIDEO_ISLOAD_FAIL, false},
    {AdEvent::VIDEO_ON_REWARDED, false},
    {AdEvent::VIDEO_AD_CLOSED, false},
    {AdEvent::VIDEO_AD_FAILED_TO_LOAD, false},
    {AdEvent::VIDEO_AD_LEFT_APP, false},
    {AdEvent::VIDEO_AD_LOADED, false},
    {AdEvent::VIDEO_AD_OPENED, false},
    {AdEvent::VIDEO_STARTED, false},
}};

const CodeRow* rowOf(std::string_view code) {
  for (const CodeRow& row : kCodes)
    if (code == row.code) return &row;
  return nullptr;
}

}  // namespace

bool AdEvent::isKnown(std::string_view code) {
  return rowOf(code) != nullptr;
}

bool AdEvent::carriesLevel(std::string_view code) {
  const CodeRow* row = rowOf(code);
  // An unknown code also gives false; isKnown tells the two cases apart.
  return row && row->carriesLevel;
}

std::optional<AdEvent> AdEvent::fromStatus(const std::string& code, const std::string& level) {
  const CodeRow* row = rowOf(code);
  if (!row) return std::nullopt;
  // BANNER_CLOSED with level "x" gets no `_data`, while BANNER_OPENED with an empty level gets a
  // present but empty text.
  return AdEvent(row->code, row->carriesLevel ? std::optional<std::string>(level) : std::nullopt);
}

}  // namespace game
