/*
 * Splits styled runs into words, stretches of spaces and newlines, and appends them to the last
 * line of a LineBuilder. A word that does not fit opens a new line first. Closing a line trims its
 * trailing spaces, so line widths count visible text only.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace eng {

namespace {

struct LineBuilder {
  std::vector<TextLine> lines{TextLine{}};
  // Only a reference: the caller's function has to outlive the builder.
  const TextMeasure& measure;

  TextLine& line() { return lines.back(); }

  void append(std::string_view s, const TextRun& run) {
    TextLine& l = line();
    l.height = std::max(l.height, run.size);
    const float w = measure(s, run.size);
    // Neighbouring tokens of one style join into a single piece.
    if (!l.pieces.empty() && l.pieces.back().size == run.size && l.pieces.back().color == run.color) {
      l.pieces.back().text += s;
      l.pieces.back().width += w;
    } else {
      // l.width does not include this token yet, so it is the offset at which the new piece
      // starts.
      l.pieces.push_back({std::string(s), run.size, run.color, l.width, w});
    }
    l.width += w;
  }

  void trimTrailingSpaces() {
    TextLine& l = line();
    while (!l.pieces.empty()) {
      TextPiece& p = l.pieces.back();
      const std::size_t end = p.text.find_last_not_of(' ');
      // A piece of nothing but spaces goes entirely, and the loop looks at the one before, as
      // trailing spaces can span several styles.
      if (end == std::string::npos) {
        l.width -= p.width;
        l.pieces.pop_back();
        continue;
      }
      if (end + 1 < p.text.size()) {
        const float cut = measure(std::string_view(p.text).substr(end + 1), p.size);
        p.text.resize(end + 1);
        p.width -= cut;
        l.width -= cut;
      }
      break;
    }
  }

  void newLine(float size) {
    trimTrailingSpaces();
    lines.push_back(TextLine{});
    // Gives an empty line its height; append can only raise it.
    line().height = size;
  }
};

}  // namespace

std::vector<TextLine> layoutText(const std::vector<TextRun>& runs, float maxWidth, const TextMeasure& measure) {
  LineBuilder b{{TextLine{}}, measure};
  if (!runs.empty()) b.line().height = runs.front().size;
  bool lineHasWord = false;
  bool afterWrap = false;  // spaces at a wrap are dropped, typed leading spaces are kept
  for (const TextRun& run : runs) {
    std::string_view s = run.text;
    std::size_t i = 0;
    while (i < s.size()) {
      if (s[i] == '\n') {
        b.newLine(run.size);
        lineHasWord = false;
        afterWrap = false;
        ++i;
        continue;
      }
      const bool space = s[i] == ' ';
      std::size_t j = i;
      while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) ++j;
      const std::string_view token = s.substr(i, j - i);
      i = j;
      if (space) {
        if (!afterWrap) b.append(token, run);
        continue;
      }
      // With maxWidth 100, a line at 70 and a word of 40 make 110, so the word wraps. A word too
      // wide by itself stays whole and overhangs, because without lineHasWord no break is made.
      if (maxWidth > 0 && lineHasWord && b.line().width + measure(token, run.size) > maxWidth) {
        b.newLine(run.size);
        afterWrap = true;
      }
      b.append(token, run);
      lineHasWord = true;
      afterWrap = false;
    }
  }
  b.trimTrailingSpaces();
  return b.lines;
}

}  // namespace eng
