// The JSON reader behind content files: comments, line numbers, nesting limit.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/JsonNode.h"

namespace {

TEST(JsonNode, ValuesKnowTheLineTheyStartOn) {
  const char* text =
      "// heading\n"
      "{\n"
      "  \"a\": 12,\n"
      "  /* block\n"
      "     comment */ \"b\": [\n"
      "    true,\n"
      "    \"x\"\n"
      "  ],\n"
      "  \"c\": {\"d\": -1.5}\n"
      "}\n";
  const eng::JsonParseResult r = eng::parseJson(text);
  ASSERT_TRUE(r.ok) << r.error;
  const eng::JsonNode& root = r.root;
  EXPECT_EQ(root.line, 2);
  EXPECT_EQ(root.member("a")->line, 3);
  EXPECT_EQ(root.member("a")->i, 12);
  EXPECT_EQ(root.member("b")->line, 5);
  EXPECT_EQ(root.member("b")->items[0].line, 6);
  EXPECT_EQ(root.member("b")->items[1].line, 7);
  EXPECT_EQ(root.member("b")->items[1].s, "x");
  EXPECT_EQ(root.member("c")->member("d")->line, 9);
  EXPECT_EQ(root.member("c")->member("d")->f, -1.5);
}

// The repeat overwrites in place, so two members remain instead of three.
TEST(JsonNode, ARepeatedMemberReplacesTheEarlierOne) {
  const eng::JsonParseResult r = eng::parseJson(R"({"a": 1, "b": 2, "a": 3})");
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.root.items.size(), 2u);
  EXPECT_EQ(r.root.member("a")->i, 3);
}

TEST(JsonNode, DeepNestingIsAnErrorNotACrash) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const eng::JsonParseResult r = eng::parseJson(deep);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "nesting deeper than 200 levels");
  EXPECT_EQ(r.errorLine, 1);
}

}  // namespace
