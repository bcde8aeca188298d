#pragma once
// Applies a parsed JSON object to designer fields through the field reflection. Used by the scene
// loader (two passes: values, then references once every object exists), by json::overwrite and
// by the animation controller files. Internal to the engine.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/data/JsonNode.h"

namespace eng {

/// A field that could not be read. `field` is the dotted path ("Waves[2].Count"), "" for the
/// record itself.
struct FieldError {
  int line = 0;
  std::string field;
  std::string message;
  /// Dotted name of a member that matches no field ("Main.Cuont"), "" for every other error.
  std::string unknownMember;
};

class FieldReader final : public FieldVisitor {
 public:
  enum class Pass { Values, Refs };
  struct Options {
    Pass pass = Pass::Values;
    /// Check every value but change nothing.
    bool dryRun = false;
    /// Members that match no field are errors (otherwise ignored).
    bool strictMembers = true;
    /// Read references and event lists (JSON records leave them as they are).
    bool readRefs = true;
    /// References and event lists are errors (files that describe no scene objects).
    bool refsAreErrors = false;
    /// Members of the top object that are not fields ("type", "enabled").
    std::vector<std::string_view> reserved;
    /// Finds an object by path in the Refs pass; nullptr when absent.
    std::function<SceneObject*(std::string_view path)> resolve;
  };

  FieldReader(const JsonNode& object, Options options);

  /// Reads the fields `visitFields` declares on `record`. Throws FieldError.
  void read(void* record, void (*visitFields)(void*, FieldVisitor&));
  void read(Component& c);

  void visit(std::string_view name, bool& v) override;
  void visit(std::string_view name, int& v) override;
  void visit(std::string_view name, float& v) override;
  void visit(std::string_view name, double& v) override;
  void visit(std::string_view name, std::string& v) override;
  void visit(std::string_view name, Vec2& v) override;
  void visit(std::string_view name, Vec3& v) override;
  void visit(std::string_view name, Vec4& v) override;
  void visit(std::string_view name, Quat& v) override;
  void visit(std::string_view name, Color& v) override;
  void visit(std::string_view name, EventList& v) override;
  void visit(std::string_view name, Curve& v) override;
  void visit(std::string_view name, AssetRefBase& v) override;
  void visitRef(std::string_view name, RefSlot& ref) override;
  void visitEnum(std::string_view name, int& value, const std::vector<std::string_view>& names) override;
  void visitList(std::string_view name, ListSlot& list) override;
  void visitRecord(std::string_view name, void* record, void (*visitFields)(void*, FieldVisitor&)) override;

 private:
  struct Frame {
    const JsonNode* object = nullptr;   // named fields come from here
    const JsonNode* element = nullptr;  // the unnamed field of a list element
    std::string prefix;
    std::vector<bool> used;
  };

  /// The value for a field, or nullptr when the file leaves it out.
  const JsonNode* take(std::string_view name);
  std::string path(std::string_view name) const;
  [[noreturn]] void fail(const JsonNode& at, std::string_view name, std::string message) const;
  bool writing() const { return options_.pass == Pass::Values && !options_.dryRun; }
  bool values() const { return options_.pass == Pass::Values; }
  void checkUnused(const Frame& f, bool top) const;
  void readRecordFrame(const JsonNode& object, std::string prefix, void* record,
                       void (*visitFields)(void*, FieldVisitor&), bool top);

  void readEventValues(const JsonNode& n, std::string_view name, EventList& list);
  void readEventRefs(const JsonNode& n, std::string_view name, EventList& list);
  SceneObject* resolve(const JsonNode& n, std::string_view name);

  /// Vec2, Vec3 or Vec4: [x, y, ...] or {"x": .., "y": ..}.
  template <class V>
  void vectorField(std::string_view name, V& v);
  float number(const JsonNode& n, std::string_view name) const;
  std::vector<float> numbers(const JsonNode& n, std::string_view name, std::size_t minCount, std::size_t maxCount,
                             std::string_view what) const;

  const JsonNode& top_;
  Options options_;
  std::vector<Frame> frames_;
};

}  // namespace eng
