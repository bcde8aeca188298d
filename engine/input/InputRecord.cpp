/*
 * Turns input states into lines of text and back, each line holding only the difference from the
 * frame before. Writing and reading both start from a default InputState and carry a running state
 * forward, so a frame's line has meaning only after all lines before it were applied in order.
 * Encoding and decoding must therefore agree on every token and on which fields persist between
 * frames. The file functions wrap the text functions and add the file name to the message.
 */
#include "engine/input/InputRecord.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace eng {

namespace {

// The space goes in only between tokens, so a frame without changes stays an empty line.
void add(std::string& line, std::string_view token) {
  if (!line.empty()) line += ' ';
  line += token;
}

}  // namespace

// Escapes quotes and backslashes, so a name such as a"b becomes "a\"b" and comes back unchanged.
// Names need this because they can contain spaces, as "Mouse X" does.
std::string quoteInputToken(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

// Appends to `out` without clearing it, and tokens found before an unclosed quote stay there. A
// quote is special only at the start of a token; inside an unquoted one it is an ordinary
// character.
bool splitInputLine(std::string_view line, std::vector<std::string>& out) {
  std::size_t i = 0;
  while (i < line.size()) {
    // Carriage returns count as blanks, so frame lines with CRLF endings read the same.
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') { ++i; continue; }
    std::string tok;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        // An escaped character is taken literally, whatever it is. This must come before the quote
        // test, or \" would end the token.
        if (c == '\\' && i < line.size()) { tok += line[i++]; continue; }
        if (c == '"') { closed = true; break; }
        tok += c;
      }
      if (!closed) return false;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') tok += line[i++];
    }
    out.push_back(std::move(tok));
  }
  return true;
}

namespace {

// A finite number within the bound every recorded value keeps to; a tape of NaN, infinities
// or huge values would reach the screen and the clock as undefined casts.
bool toFloat(const std::string& s, float& v) {
  char* end = nullptr;
  v = std::strtof(s.c_str(), &end);
  // The end pointer must reach the end of the token, so 1.5x is refused instead of being read as
  // 1.5.
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(v) && std::fabs(v) <= kMaxInputRecordValue;
}

// The whole token must be a decimal integer; a value too large for int is reported through `ec`
// and refused as well.
bool toInt(const std::string& s, int& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

// Most fields persist and are written only when they differ from `before`. Mouse motion and wheel
// belong to a single frame, so they are compared with zero instead: two frames that each move by 5
// 0 both write "d 5 0".
std::string encodeInputFrame(const InputState& before, const InputState& after) {
  std::string line;
  if (after.frameDelta != before.frameDelta) add(line, fmt::format("t {}", after.frameDelta));
  if (after.screenSize != before.screenSize)
    add(line, fmt::format("s {} {}", after.screenSize.x, after.screenSize.y));
  if (after.mouseIsTouch != before.mouseIsTouch) add(line, after.mouseIsTouch ? "M 1" : "M 0");
  for (int i = 1; i < kKeyCount; ++i)
    if (after.keys.test(i) != before.keys.test(i))
      add(line, fmt::format("k{}{}", after.keys.test(i) ? '+' : '-', keyCodeName(static_cast<Key>(i))));
  for (int i = 0; i < kPadButtonCount; ++i)
    if (after.padButtons.test(i) != before.padButtons.test(i))
      add(line, fmt::format("p{}{}", after.padButtons.test(i) ? '+' : '-', padButtonName(static_cast<PadButton>(i))));
  for (int i = 0; i < kPadAxisCount; ++i)
    if (after.padAxes[i] != before.padAxes[i]) add(line, fmt::format("a{} {}", i, after.padAxes[i]));
  if (after.mousePosition != before.mousePosition)
    add(line, fmt::format("m {} {}", after.mousePosition.x, after.mousePosition.y));
  if (after.mouseDelta != Vec2{0}) add(line, fmt::format("d {} {}", after.mouseDelta.x, after.mouseDelta.y));
  if (after.scroll != 0) add(line, fmt::format("w {}", after.scroll));
  // Lifted fingers are written before the ones that are down, and cleared overrides before set
  // ones, so removals are applied first.
  for (const TouchPoint& t : before.touches)
    if (!after.findTouch(t.id)) add(line, fmt::format("u {}", t.id));
  for (const TouchPoint& t : after.touches) {
    const TouchPoint* old = before.findTouch(t.id);
    // A finger held still writes nothing; a new one and a moved one use the same token, and the
    // reader tells them apart by whether the id is already down.
    if (!old || old->position != t.position) add(line, fmt::format("f {} {} {}", t.id, t.position.x, t.position.y));
  }
  for (const auto& [name, value] : before.overrides)
    if (!after.overrides.contains(name)) add(line, "x " + quoteInputToken(name));
  for (const auto& [name, value] : after.overrides) {
    auto it = before.overrides.find(name);
    if (it == before.overrides.end() || it->second != value) add(line, fmt::format("o {} {}", quoteInputToken(name), value));
  }
  return line;
}

// Tokens are applied to `s` as they are read, so after a failure the state can hold part of the
// line and should not be used further.
bool decodeInputFrame(std::string_view line, InputState& s, std::string* error) {
  auto fail = [&](std::string_view why) {
    if (error) *error = std::string(why);
    return false;
  };
  std::vector<std::string> tok;
  if (!splitInputLine(line, tok)) return fail("unclosed quote");
  // Motion and wheel do not carry over from the previous frame, matching the encoder, which omits
  // them when they are zero.
  s.mouseDelta = Vec2{0};
  s.scroll = 0;
  std::size_t i = 0;
  // Reads the next n tokens as numbers and moves `i` past them. The count is checked first: for "m
  // 640", i is 1 and n is 2, and 3 > 2 tokens refuses the line.
  auto floats = [&](int n, float* out) {
    if (i + n > tok.size()) return false;
    for (int k = 0; k < n; ++k)
      if (!toFloat(tok[i++], out[k])) return false;
    return true;
  };
  while (i < tok.size()) {
    const std::string t = tok[i++];
    float f[3];
    if (t == "t") {
      if (!floats(1, f) || f[0] < 0 || f[0] > kMaxInputRecordFrameSeconds)
        return fail(fmt::format("bad frame time (a frame lasts 0 to {} s)", kMaxInputRecordFrameSeconds));
      s.frameDelta = f[0];
    } else if (t == "s") {
      if (!floats(2, f) || f[0] < 1 || f[1] < 1 || f[0] > kMaxInputRecordScreenSide || f[1] > kMaxInputRecordScreenSide)
        return fail(fmt::format("bad screen size (each side 1 to {} pixels)", kMaxInputRecordScreenSide));
      s.screenSize = {f[0], f[1]};
    } else if (t == "M") {
      if (!floats(1, f)) return fail("bad mouse-as-touch flag");
      s.mouseIsTouch = f[0] != 0;
    } else if (t.size() > 2 && t[0] == 'k' && (t[1] == '+' || t[1] == '-')) {
      const Key k = keyFromName(std::string_view(t).substr(2));
      if (k == Key::None) return fail("unknown key " + t.substr(2));
      s.keys.set(static_cast<int>(k), t[1] == '+');
    } else if (t.size() > 2 && t[0] == 'p' && (t[1] == '+' || t[1] == '-')) {
      const PadButton b = padButtonFromName(std::string_view(t).substr(2));
      if (b == PadButton::Count) return fail("unknown gamepad button " + t.substr(2));
      s.padButtons.set(static_cast<int>(b), t[1] == '+');
    } else if (t.size() > 1 && t[0] == 'a') {
      int axis = -1;
      // The index is checked before it is used on the array. For "a2 0.5" the digits after the
      // letter give axis 2, and the next token gives its value.
      if (!toInt(t.substr(1), axis) || axis < 0 || axis >= kPadAxisCount || !floats(1, f))
        return fail("bad gamepad axis " + t);
      s.padAxes[axis] = f[0];
    } else if (t == "m") {
      if (!floats(2, f)) return fail("bad mouse position");
      s.mousePosition = {f[0], f[1]};
    } else if (t == "d") {
      if (!floats(2, f)) return fail("bad mouse motion");
      s.mouseDelta = {f[0], f[1]};
    } else if (t == "w") {
      if (!floats(1, f)) return fail("bad wheel");
      s.scroll = f[0];
    } else if (t == "u" || t == "f") {
      int id = 0;
      if (i >= tok.size() || !toInt(tok[i++], id)) return fail("bad finger id");
      if (t == "u") {
        std::erase_if(s.touches, [id](const TouchPoint& p) { return p.id == id; });
        continue;
      }
      if (!floats(2, f)) return fail("bad finger position");
      bool found = false;
      // A known finger is moved in place, which keeps `touches` in the order the fingers went
      // down; a new one goes to the end.
      for (TouchPoint& p : s.touches)
        if (p.id == id) { p.position = {f[0], f[1]}; found = true; }
      if (!found) s.touches.push_back({id, {f[0], f[1]}});
    } else if (t == "o" || t == "x") {
      if (i >= tok.size()) return fail("missing name");
      const std::string name = tok[i++];
      if (t == "x") {
        s.overrides.erase(name);
        continue;
      }
      if (!floats(1, f)) return fail("bad value for " + name);
      s.overrides[name] = f[0];
    } else {
      return fail("unknown token " + t);
    }
  }
  return true;
}

std::string InputRecord::toText() const {
  std::string out(kInputRecordHeader);
  out += '\n';
  for (const std::string& line : header) out += '@' + line + '\n';
  InputState last;
  for (const InputState& s : frames) {
    out += encodeInputFrame(last, s);
    out += '\n';
    last = s;
  }
  return out;
}

// `out` is cleared first, and on failure it keeps the lines parsed up to the bad one. Line numbers
// in messages start at 1 and count the first line and the '@' lines too.
bool InputRecord::fromText(std::string_view text, InputRecord& out, std::string* error) {
  out.frames.clear();
  out.header.clear();
  std::size_t pos = 0;
  int lineNo = 0;
  InputState state;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    const bool last = end == text.size();
    pos = end + 1;
    ++lineNo;
    if (lineNo == 1) {
      if (line.substr(0, kInputRecordHeader.size()) != kInputRecordHeader) {
        if (error) *error = "line 1: not an input recording";
        return false;
      }
      continue;
    }
    // An empty line is normally a frame without changes. Only the empty piece after the final
    // newline is skipped; otherwise each round trip would add a frame.
    if (last && line.empty()) break;
    // Header lines are accepted only before the first frame; a later '@' line goes to the decoder
    // and is refused as an unknown token.
    if (out.frames.empty() && !line.empty() && line.front() == '@') {
      out.header.emplace_back(line.substr(1));
      continue;
    }
    std::string why;
    if (!decodeInputFrame(line, state, &why)) {
      if (error) *error = fmt::format("line {}: {}", lineNo, why);
      return false;
    }
    // Stores a full copy of the running state, so frames can be used without replaying the earlier
    // ones.
    out.frames.push_back(state);
  }
  return true;
}

// Binary mode keeps the newlines as written on every platform. The test after writing covers a
// failed open too.
bool InputRecord::save(const std::filesystem::path& file, std::string* error) const {
  std::ofstream f(file, std::ios::binary);
  if (f) f << toText();
  if (!f) {
    if (error) *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

bool InputRecord::load(const std::filesystem::path& file, InputRecord& out, std::string* error) {
  std::ifstream f(file, std::ios::binary);
  if (!f) {
    if (error) *error = "cannot read " + file.string();
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  std::string why;
  if (!fromText(ss.str(), out, &why)) {
    if (error) *error = file.string() + ": " + why;
    return false;
  }
  return true;
}

}  // namespace eng
