#pragma once
// JSON text of a record's designer fields (any type with fields(FieldVisitor&), components
// included): written in field declaration order, nested lists and records included, vectors as
// {"x", "y", "z"}, references as object paths, assets by name. Overwriting reads the same form;
// members left out keep the record's values, references and event lists are left as they are
// (they mean nothing outside the running scene), and bad text changes nothing.
#include <string>
#include <string_view>

#include "engine/data/Fields.h"

namespace eng::json {

/// Type-erased forms of write() and overwrite().
std::string writeFields(void* record, void (*visitFields)(void*, FieldVisitor&));
bool overwriteFields(std::string_view text, void* record, void (*visitFields)(void*, FieldVisitor&));

template <class R>
concept Record = requires(R& r, FieldVisitor& v) { r.fields(v); };

/// The record as compact JSON text.
template <Record R>
std::string write(const R& record) {
  return writeFields(const_cast<R*>(&record), [](void* p, FieldVisitor& v) { static_cast<R*>(p)->fields(v); });
}

/// Overwrites the record's fields from JSON text; false (record untouched) when the text is not a
/// JSON object or a value has the wrong type.
template <Record R>
bool overwrite(std::string_view text, R& record) {
  return overwriteFields(text, &record, [](void* p, FieldVisitor& v) { static_cast<R*>(p)->fields(v); });
}

}  // namespace eng::json
