// The markup of labels, line breaking, and where aligned text lands in its rectangle.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

using eng::Color;
using eng::TextRun;
using Runs = std::vector<TextRun>;

namespace {

const Color kWhite{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};

// The runs expected when the surrounding text has size 14 and is white, the defaults the test
// passes in.
struct MarkupCase {
  std::string text;
  Runs runs;
};

class Markup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(Markup, SplitsIntoRunsOfOneSizeAndColour) {
  EXPECT_EQ(eng::parseRichText(GetParam().text, 14, kWhite), GetParam().runs);
}

// Closing a tag returns to the enclosing style: in the nested case b is red at 8, and c is back to
// white at 14. Bold and italic tags vanish and the text around them joins into one run. A size
// that is no number, an unknown tag and a closing tag without an opening one stay in the text as
// written.
INSTANTIATE_TEST_SUITE_P(
    Cases, Markup,
    ::testing::Values(MarkupCase{"<size=35>50%</size>", {{"50%", 35, kWhite}}},
                      MarkupCase{"Time <size=20>01:05</size>!", {{"Time ", 14, kWhite}, {"01:05", 20, kWhite}, {"!", 14, kWhite}}},
                      MarkupCase{"<color=#FF0000>A<size=8>b</size></color>c",
                                 {{"A", 14, kRed}, {"b", 8, kRed}, {"c", 14, kWhite}}},
                      MarkupCase{"<b>bold</b> <i>x</i>", {{"bold x", 14, kWhite}}},
                      MarkupCase{"a<size=big>b</size>", {{"a<size=big>b</size>", 14, kWhite}}},
                      MarkupCase{"2 < 3 <wave>", {{"2 < 3 <wave>", 14, kWhite}}},
                      MarkupCase{"</size>x", {{"</size>x", 14, kWhite}}}));

// Ignores the size, so that the width of a line is its character count times 10.
float tenPerChar(std::string_view s, float) { return static_cast<float>(s.size()) * 10; }

// Joins the pieces of each line, so the wrap cases compare text only and not how a line is divided
// into pieces.
std::vector<std::string> lineTexts(const std::vector<eng::TextLine>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) {
    std::string s;
    for (const auto& p : l.pieces) s += p.text;
    out.push_back(s);
  }
  return out;
}

struct WrapCase {
  std::string text;
  float width;
  std::vector<std::string> lines;
};

class Wrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, BreaksAtSpacesToFitTheWidth) {
  const auto lines = eng::layoutText({{GetParam().text, 10, kWhite}}, GetParam().width, tenPerChar);
  EXPECT_EQ(lineTexts(lines), GetParam().lines);
}

// At width 75, "aaa bbb" measures 70 and fits, while adding " ccc" would make 110. Width 0 turns
// wrapping off, a word wider than the line stays whole, a newline breaks even where there is room,
// leading spaces are kept, and empty text still gives one empty line.
INSTANTIATE_TEST_SUITE_P(Cases, Wrap,
                         ::testing::Values(WrapCase{"aaa bbb ccc", 75, {"aaa bbb", "ccc"}},
                                           WrapCase{"aaa bbb ccc", 0, {"aaa bbb ccc"}},
                                           WrapCase{"aaaaaaaaaa b", 50, {"aaaaaaaaaa", "b"}},
                                           WrapCase{"one\ntwo", 500, {"one", "two"}},
                                           WrapCase{"  indented", 500, {"  indented"}},
                                           WrapCase{"", 100, {""}}));

TEST(TextLayout, LineWidthLeavesOutTheSpaceAtTheBreak) {
  const auto lines = eng::layoutText({{"aaa bbb ccc", 10, kWhite}}, 75, tenPerChar);
  ASSERT_EQ(lines.size(), 2u);
  // Seven characters of 10; counting the space at the break would give 80 and shift centred or
  // right-aligned lines.
  EXPECT_EQ(lines[0].width, 70);
  EXPECT_EQ(lines[1].width, 30);
}

// Keeps only where each piece of text is drawn. By its measure "ab" is 20 wide at any size, and a
// line is as high as its font size.
struct CollectingPainter : eng::UiPainter {
  std::vector<eng::Vec2> at;
  void triangles(const std::vector<eng::UiVertex>&, const std::vector<std::uint16_t>&, std::uintptr_t) override {}
  void text(eng::Vec2 topLeft, float, eng::Color, std::string_view) override { at.push_back(topLeft); }
  eng::Vec2 measureText(std::string_view s, float size) const override { return {tenPerChar(s, size), size}; }
  void pushClip(const eng::UiRect&) override {}
  void popClip() override {}
};

struct AlignCase {
  eng::Alignment alignment;
  eng::Vec2 topLeft;
};

class Align : public ::testing::TestWithParam<AlignCase> {};

TEST_P(Align, PlacesTheBlockInItsRectangle) {
  eng::Text t;
  t.text = "ab";
  t.fontSize = 20;
  t.alignment = GetParam().alignment;
  eng::PaintArgs args;  // a 100 x 50 rectangle from (0, 0)
  args.corners[0] = {0, 0};
  args.corners[1] = {0, 50};
  args.corners[2] = {100, 50};
  args.corners[3] = {100, 0};
  CollectingPainter p;
  t.paint(p, args);
  ASSERT_EQ(p.at.size(), 1u);
  EXPECT_EQ(p.at[0], GetParam().topLeft);
}

// The y axis points up and the recorded point is the top left of a 20 x 20 block. Centred, that is
// x = (100 - 20) / 2 = 40 and y = (50 + 20) / 2 = 35; at the lower right the block stands on the
// bottom edge, so its top is at 20.
INSTANTIATE_TEST_SUITE_P(Cases, Align,
                         ::testing::Values(AlignCase{eng::Alignment::UpperLeft, {0, 50}},
                                           AlignCase{eng::Alignment::MiddleCenter, {40, 35}},
                                           AlignCase{eng::Alignment::LowerRight, {80, 20}}));

}  // namespace
