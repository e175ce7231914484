#pragma once
// An AMF3 object. An empty class name is an anonymous object; a typed object carries the alias its
// class was registered under. Sealed members come in the order of the class's traits; a dynamic
// object may carry further members after them. Externalizable objects have no form here: their
// bytes mean something only to the class that wrote them.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/storage/AmfValue.h"

namespace rt::amf3 {

struct AmfObject {
  std::string className;
  std::vector<AmfMember> sealed;
  bool dynamic = true;
  std::vector<AmfMember> dynamicMembers;

  /// An anonymous dynamic object, the form of plain object literals.
  AmfObject() = default;

  /// The member called `name`, sealed first, then dynamic; null when absent.
  const AmfValue* find(std::string_view name) const;
  AmfValue* find(std::string_view name);
  /// The member's value, or undefined when absent (so `get("gold").integerOr(0)` reads a save).
  const AmfValue& get(std::string_view name) const;
  /// Replaces the member called `name`, or adds it: to the dynamic members of a dynamic object,
  /// to the sealed ones of a sealed object.
  void set(std::string name, AmfValue value);

  bool operator==(const AmfObject&) const = default;
};

}  // namespace rt::amf3
