// The theme file: sliced sprites' borders and the type scale, its errors, and the geometry of
// nine slices.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/FieldReader.h"
#include "engine/data/JsonNode.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTheme.h"

namespace {

// Covers both forms of a border, one number for all sides and four separate ones, and lists the
// type scale out of order so that the sorting shows.
constexpr const char* kTheme = R"({
  // comments are allowed
  "sprites": { "RoundedRect": { "border": 16, "sliced": true }, "Panel": { "border": [4, 8, 12, 16] } },
  "typeScale": { "body": 28, "caption": 24, "title": 56 }
})";

TEST(Theme, ReadsBordersAndTheTypeScaleAndDressesTheSprites) {
  eng::UiTheme t;
  ASSERT_EQ(eng::UiTheme::parse(kTheme, "theme.json", t), "");
  EXPECT_EQ(t.sprites.at("RoundedRect").border, eng::Vec4(16));
  EXPECT_TRUE(t.sprites.at("RoundedRect").sliced);
  EXPECT_EQ(t.sprites.at("Panel").border, eng::Vec4(4, 8, 12, 16));
  EXPECT_FALSE(t.sprites.at("Panel").sliced);
  ASSERT_EQ(t.typeScale.size(), 3u);
  EXPECT_EQ(t.typeScale.front().name, "caption") << "steps are kept from the smallest up";

  // Installs the theme for the whole process; parsing alone only fills t. The sprite lookup and
  // the images below depend on this call.
  eng::UiTheme::set(t);
  const auto rounded = eng::Sprite::find("RoundedRect");
  ASSERT_TRUE(rounded);
  EXPECT_EQ(rounded->border, eng::Vec4(16));
  eng::Image image;
  image.sprite = "RoundedRect";
  EXPECT_TRUE(image.drawsSliced()) << "a plain image of a sliced sprite";
  image.sprite = "Circle";
  EXPECT_FALSE(image.drawsSliced()) << "a sprite without borders";
  image.sprite = "RoundedRect";
  image.type = eng::Image::Type::Filled;
  EXPECT_FALSE(image.drawsSliced()) << "filled images keep their fill";

  // The sprite found earlier is not looked up again, so this also shows that changing the theme
  // updates sprites already held. It leaves no theme behind for later tests, which share the same
  // global one.
  eng::UiTheme::set({});
  EXPECT_EQ(rounded->border, eng::Vec4(0)) << "an empty theme takes the borders away again";
}

TEST(Theme, TextsAreDrawnAtTheNearestStepAndNeverBelowTheSmallest) {
  eng::UiTheme t;
  ASSERT_EQ(eng::UiTheme::parse(kTheme, "theme.json", t), "");
  // The steps are 24, 28 and 56. A size of 26 is 2 away from both 24 and 28 and takes 28; 44 is 16
  // from 28 but 12 from 56, so it takes 56. The largest step is also the ceiling, as 200 shows.
  struct Case {
    float fontSize;
    const char* style;
    float drawn;
  } cases[] = {
      {14, "", 24},        // the smallest step is the floor
      {26, "", 28},        // a tie goes to the larger step
      {30, "", 28},
      {44, "", 56},
      {200, "", 56},
      {14, "title", 56},   // a named step wins over the size
      {30, "missing", 28}, // an unknown name falls back to the size
  };
  for (const Case& c : cases) {
    // The theme is asked directly and never installed, so these cases leave the global theme
    // alone.
    SCOPED_TRACE(testing::Message() << c.fontSize << " " << c.style);
    EXPECT_EQ(t.textSize(c.fontSize, c.style), c.drawn);
  }
  EXPECT_EQ(eng::UiTheme{}.textSize(13, ""), 13) << "without a scale a size stays as written";
}

// Content names the palette's colours; an unknown name is an error on the file's line.
TEST(Theme, ScenesNameThePalettesColours) {
  eng::UiTheme t;
  ASSERT_EQ(eng::UiTheme::parse(R"({"colors": {"accept": [0.3, 0.5, 0.2], "shade": [0, 0, 0, 0.5]}})", "theme.json", t), "");
  eng::UiTheme::set(t);
  // Reads the JSON into the image and returns an empty string, or the line and message of the
  // field error that was thrown. The same image is passed to several reads, so the colour checks
  // below see the result of the latest one.
  const auto read = [](const char* json, eng::Image& image) -> std::string {
    const eng::JsonParseResult parsed = eng::parseJson(json);
    eng::FieldReader::Options options;
    options.strictMembers = false;
    try {
      eng::FieldReader(parsed.root, options).read(image);
    } catch (const eng::FieldError& e) {
      return std::to_string(e.line) + ": " + e.message;
    }
    return "";
  };
  eng::Image image;
  EXPECT_EQ(read(R"({"color": "shade"})", image), "");
  EXPECT_EQ(image.color, eng::Color(0, 0, 0, 0.5f));
  EXPECT_EQ(read(R"({"color": "#ff000080"})", image), "") << "hex colours still read";
  // The last two hex digits are the alpha: 80 in hex is 128 of 255.
  EXPECT_NEAR(image.color.a, 128 / 255.0f, 1e-6);
  EXPECT_NE(read("{\n\"color\": \"nope\"}", image), "");
  EXPECT_EQ(read("{\n\"color\": \"nope\"}", image).substr(0, 3), "2: ");
  eng::UiTheme::set({});
  // Names are resolved against the theme installed at the time of reading, so a name of the former
  // palette fails once the theme is cleared.
  EXPECT_NE(read(R"({"color": "accept"})", image), "") << "without the theme the name is unknown";
}

TEST(Theme, BadFilesNameTheLineAndWhatIsWrong) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"{\n\"colours\": {}}", "theme.json:2: unknown field \"colours\""},
      {"{\"sprites\": {\"A\":\n{\"border\": -1}}}", "theme.json:2: border: expected a number of 0 or more, got -1"},
      {"{\"sprites\": {\"A\": {\"border\": [1, 2]}}}", "theme.json:1: border: expected a number or [left, bottom, right, top], got an array"},
      {"{\"typeScale\": {\"body\": 0}}", "theme.json:1: typeScale \"body\": a size must be above 0"},
      {"{\"typeScale\": {}}", "theme.json:1: typeScale: expected an object of named sizes, got an object"},
      {"[1]", "theme.json:1: expected an object, got an array"},
      {"{\"colors\": {\"x\": [1, 2, 0]}}", "theme.json:1: colour \"x\": expected [r, g, b] or [r, g, b, a] of 0 to 1, got 2"},
  };
  for (const Case& c : cases) {
    eng::UiTheme t;
    // A step set beforehand shows that a failed parse neither clears nor partly overwrites the
    // theme it was given.
    t.typeScale = {{"kept", 20}};
    EXPECT_EQ(eng::UiTheme::parse(c.text, "theme.json", t), c.message);
    EXPECT_EQ(t.typeScale.size(), 1u) << "a failed parse leaves the theme alone";
  }
}

TEST(Theme, SlicesKeepTheBorderAndShrinkItWhenTheRectangleIsTooSmall) {
  const eng::Vec2 uv0{0.5f, 0.25f}, uv1{0.75f, 0.5f};
  // 400 x 64 units with 16-unit borders of a 64-pixel sprite.
  eng::SliceGrid wide = eng::sliceGrid({400, 64}, eng::Vec4(16), eng::Vec4(16), {64, 64}, uv0, uv1);
  // u and v hold the cuts as fractions of the rectangle: the left cut is 16 / 400 = 0.04 and the
  // right one 0.96. uv holds the matching points in the texture, between uv0 and uv1.
  EXPECT_FLOAT_EQ(wide.u[1] * 400, 16);
  EXPECT_FLOAT_EQ((1 - wide.u[2]) * 400, 16);
  EXPECT_FLOAT_EQ(wide.v[1] * 64, 16);
  EXPECT_FLOAT_EQ(wide.uv[0][1].x, 0.5f + 0.25f * 0.25f) << "the corner takes a quarter of the sprite";
  EXPECT_FLOAT_EQ(wide.uv[3][3].x, 0.75f);
  EXPECT_FLOAT_EQ(wide.uv[3][3].y, 0.5f);
  // 20 units wide: the two 16-unit side borders shrink to 10 each; heights keep theirs.
  eng::SliceGrid narrow = eng::sliceGrid({20, 64}, eng::Vec4(16), eng::Vec4(16), {64, 64}, uv0, uv1);
  // Both cuts fall at 10 / 20 = 0.5, so the middle column has no width and the borders meet
  // without overlapping.
  EXPECT_FLOAT_EQ(narrow.u[1], 0.5f);
  EXPECT_FLOAT_EQ(narrow.u[2], 0.5f);
  EXPECT_FLOAT_EQ(narrow.v[1] * 64, 16);
  EXPECT_FLOAT_EQ(narrow.uv[0][1].x, wide.uv[0][1].x) << "the picture's slices stay where they are";
  // Drawn at half size (8-unit borders), the texture still cuts at the sprite's 16 pixels.
  eng::SliceGrid half = eng::sliceGrid({400, 64}, eng::Vec4(8), eng::Vec4(16), {64, 64}, uv0, uv1);
  // The first border sets the cuts in the rectangle, here 8 / 400 = 0.02, and the second those in
  // the texture, which stay at 16 of 64 pixels.
  EXPECT_FLOAT_EQ(half.u[1] * 400, 8);
  EXPECT_FLOAT_EQ(half.uv[0][1].x, wide.uv[0][1].x);
}

}  // namespace
