/*
 * Holds a value as one alternative of the variant v_ and gives it out through getters that answer
 * a wrong type with the fallback or null. Arrays and objects sit behind unique_ptr, so copying and
 * comparing have to follow the pointer, and both recurse through the whole tree. The lookups of
 * AmfArray and AmfObject are linear searches, which keeps their entries in the order they were
 * added.
 */
#include "runtime/storage/AmfValue.h"

#include <cmath>

namespace rt::amf3 {

namespace {

// Joins several lambdas into one callable, so that std::visit picks the body by the alternative's
// type.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

AmfValue::AmfValue() = default;
AmfValue::AmfValue(bool value) : v_(value) {}
AmfValue::AmfValue(double value) : v_(value) {}
AmfValue::AmfValue(std::string value) : v_(std::move(value)) {}
AmfValue::AmfValue(std::string_view value) : v_(std::string(value)) {}
// Without this overload a literal would become a bool, as a pointer converts to bool ahead of any
// class type. `value` must not be null.
AmfValue::AmfValue(const char* value) : v_(std::string(value)) {}
AmfValue::AmfValue(AmfArray value) : v_(std::make_unique<AmfArray>(std::move(value))) {}
AmfValue::AmfValue(AmfObject value) : v_(std::make_unique<AmfObject>(std::move(value))) {}

AmfValue AmfValue::null() {
  AmfValue v;
  v.v_ = Null{};
  return v;
}

AmfValue AmfValue::byteArray(std::vector<std::uint8_t> bytes) {
  AmfValue v;
  v.v_ = Bytes{std::move(bytes)};
  return v;
}

AmfValue AmfValue::date(double msSinceEpoch) {
  AmfValue v;
  v.v_ = Date{msSinceEpoch};
  return v;
}

// A unique_ptr cannot be copied, so the first two lambdas clone the payload, whose own values come
// back through this constructor. They win over the generic one because a non-template match is
// preferred.
AmfValue::AmfValue(const AmfValue& other) {
  v_ = std::visit(
      Overloaded{
          [](const std::unique_ptr<AmfArray>& a) -> Variant { return std::make_unique<AmfArray>(*a); },
          [](const std::unique_ptr<AmfObject>& o) -> Variant { return std::make_unique<AmfObject>(*o); },
          [](const auto& plain) -> Variant { return plain; }},
      other.v_);
}

AmfValue::AmfValue(AmfValue&& other) noexcept = default;

AmfValue& AmfValue::operator=(const AmfValue& other) {
  // The copy is complete before the old content goes, so assigning a value from inside its own
  // tree works, as in v = v.array()->dense[0].
  if (this != &other) *this = AmfValue(other);
  return *this;
}

AmfValue& AmfValue::operator=(AmfValue&& other) noexcept = default;
AmfValue::~AmfValue() = default;

AmfType AmfValue::type() const {
  // Listed in the order of the variant's alternatives; changing one order without the other would
  // mislabel values.
  static constexpr AmfType kTypes[] = {
      AmfType::Undefined, AmfType::Null,      AmfType::Boolean, AmfType::Integer, AmfType::Double,
      AmfType::String,    AmfType::ByteArray, AmfType::Date,    AmfType::Array,   AmfType::Object};
  return kTypes[v_.index()];
}

bool AmfValue::boolOr(bool fallback) const {
  const bool* b = std::get_if<bool>(&v_);
  return b ? *b : fallback;
}

// Takes whole doubles as well: 3.0 gives 3, 3.5 the fallback. NaN fails the comparison with itself
// and infinity the range test, so neither reaches the cast.
std::int64_t AmfValue::integerOr(std::int64_t fallback) const {
  if (const auto* i = std::get_if<std::int64_t>(&v_)) return *i;
  if (const auto* d = std::get_if<double>(&v_)) {
    // 2^63 itself does not fit, so the upper bound is exclusive.
    if (std::trunc(*d) == *d && *d >= -9223372036854775808.0 && *d < 9223372036854775808.0)
      return static_cast<std::int64_t>(*d);
  }
  return fallback;
}

double AmfValue::numberOr(double fallback) const {
  if (const auto* i = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&v_)) return *d;
  return fallback;
}

std::string AmfValue::stringOr(std::string_view fallback) const {
  const auto* s = std::get_if<std::string>(&v_);
  return s ? *s : std::string(fallback);
}

double AmfValue::dateOr(double fallback) const {
  const auto* d = std::get_if<Date>(&v_);
  return d ? d->ms : fallback;
}

// Points into this value without copying; assigning to the value or destroying it ends the
// pointer's use.
const std::string* AmfValue::string() const {
  return std::get_if<std::string>(&v_);
}

const std::vector<std::uint8_t>* AmfValue::bytes() const {
  const auto* b = std::get_if<Bytes>(&v_);
  return b ? &b->data : nullptr;
}

const AmfArray* AmfValue::array() const {
  const auto* a = std::get_if<std::unique_ptr<AmfArray>>(&v_);
  return a ? a->get() : nullptr;
}

AmfArray* AmfValue::array() {
  auto* a = std::get_if<std::unique_ptr<AmfArray>>(&v_);
  return a ? a->get() : nullptr;
}

const AmfObject* AmfValue::object() const {
  const auto* o = std::get_if<std::unique_ptr<AmfObject>>(&v_);
  return o ? o->get() : nullptr;
}

AmfObject* AmfValue::object() {
  auto* o = std::get_if<std::unique_ptr<AmfObject>>(&v_);
  return o ? o->get() : nullptr;
}

// Types must match first, so Integer 1 differs from Double 1.0. Arrays and objects are compared by
// content here, since the variant's own == would compare their addresses.
bool AmfValue::operator==(const AmfValue& other) const {
  if (v_.index() != other.v_.index()) return false;
  if (const AmfArray* a = array()) return *a == *other.array();
  if (const AmfObject* o = object()) return *o == *other.object();
  return v_ == other.v_;
}

const AmfValue* AmfArray::find(std::string_view key) const {
  for (const AmfMember& m : associative)
    if (m.name == key) return &m.value;
  return nullptr;
}

// The first match wins, so a sealed member hides a dynamic one of the same name.
const AmfValue* AmfObject::find(std::string_view name) const {
  for (const AmfMember& m : sealed)
    if (m.name == name) return &m.value;
  for (const AmfMember& m : dynamicMembers)
    if (m.name == name) return &m.value;
  return nullptr;
}

AmfValue* AmfObject::find(std::string_view name) {
  return const_cast<AmfValue*>(static_cast<const AmfObject*>(this)->find(name));
}

const AmfValue& AmfObject::get(std::string_view name) const {
  // Static, so that the returned reference outlives the call when the member is absent.
  static const AmfValue undefined;
  const AmfValue* v = find(name);
  return v ? *v : undefined;
}

// Replacing keeps the member's position. Adding may reallocate the list, which invalidates
// pointers from find() and references from get(); on a sealed object it also changes the traits
// that the encoder writes.
void AmfObject::set(std::string name, AmfValue value) {
  if (AmfValue* existing = find(name)) {
    *existing = std::move(value);
    return;
  }
  (dynamic ? dynamicMembers : sealed).push_back({std::move(name), std::move(value)});
}

}  // namespace rt::amf3
