#pragma once
// The heroine's outfit: one worn item index per fashion category, -1 for nothing worn. Saved as the
// save file's "zelu" member: an anonymous object with the seven integer members named after the
// categories, in category order.

#include <array>
#include <optional>
#include <string_view>

#include "runtime/storage/AmfValue.h"

namespace game {

struct FashionSet {
  static constexpr int CATE_CHAR = 0;
  static constexpr int CATE_CLOTH = 1;
  static constexpr int CATE_CAP = 2;
  static constexpr int CATE_GLASS = 3;
  static constexpr int CATE_HAND = 4;
  static constexpr int CATE_EAR = 5;
  static constexpr int CATE_BAND = 6;
  static constexpr int CATE_NUM = 7;
  /// Member names of the saved form, by category.
  static constexpr std::array<std::string_view, CATE_NUM> NAMES{
      "CATE_CHAR", "CATE_CLOTH", "CATE_CAP", "CATE_GLASS", "CATE_HAND", "CATE_EAR", "CATE_BAND"};

  /// By category; the default look: first face, first clothes, nothing else.
  std::array<int, CATE_NUM> items{0, 0, -1, -1, -1, -1, -1};

  int& operator[](int category) { return items[category]; }
  int operator[](int category) const { return items[category]; }

  rt::amf3::AmfValue toAmf() const;
  /// The saved form back; nullopt for null or anything that is not an object. A member that is
  /// missing or not a whole number keeps the default look's value for its category.
  static std::optional<FashionSet> fromAmf(const rt::amf3::AmfValue& value);

  bool operator==(const FashionSet&) const = default;
};

}  // namespace game
