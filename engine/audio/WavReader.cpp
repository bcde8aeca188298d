/*
 * Turns the bytes of a RIFF/WAVE file into an audio clip of float samples. read() first walks the
 * chunks and only notes the format and where the sample data lies, so the two chunks may come in
 * either order. checkFormat() then rejects what sampleAt() cannot decode, and only after that is
 * each sample converted. Failures go through fail(), which accepts a null error pointer.
 */
#include "engine/audio/WavReader.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t u32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

struct Format {
  std::uint16_t tag = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
};

// One sample as a float in [-1, 1].
float sampleAt(const std::uint8_t* p, const Format& f) {
  switch (f.bits) {
    // 8-bit samples are unsigned with silence at 128, so 0 gives -1 and 255 gives about 0.992.
    case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16: return static_cast<std::int16_t>(u16(p)) / 32768.0f;
    case 24: {
      // The three bytes fill the top of the word so that the shift back down copies the sign: FF
      // FF FF becomes 0xFFFFFF00, then -1.
      std::int32_t v = static_cast<std::int32_t>((p[0] << 8) | (p[1] << 16) | (std::uint32_t(p[2]) << 24)) >> 8;
      return static_cast<float>(v) / 8388608.0f;
    }
    default: {
      if (f.tag == kFormatFloat) {
        float v;
        std::uint32_t bits = u32(p);
        std::memcpy(&v, &bits, sizeof v);
        // One NaN or infinity would spread through later mixing, so it becomes silence.
        return std::isfinite(v) ? v : 0.0f;
      }
      return static_cast<float>(static_cast<std::int32_t>(u32(p)) / 2147483648.0);
    }
  }
}

bool fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

bool checkFormat(const Format& f, std::string* error) {
  if (f.tag != kFormatPcm && f.tag != kFormatFloat) return fail(error, "unsupported encoding (only PCM and float)");
  if (f.channels != 1 && f.channels != 2) return fail(error, "only mono and stereo are supported");
  // A stored rate above the int range turns negative in the cast and is refused here too.
  if (f.rate <= 0) return fail(error, "bad sample rate");
  if (f.tag == kFormatFloat && f.bits != 32) return fail(error, "float samples must be 32-bit");
  if (f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32) return fail(error, "unsupported sample size");
  return true;
}

}  // namespace

std::shared_ptr<AudioClip> WavReader::read(std::span<const std::uint8_t> bytes, std::string name, std::string* error) {
  const std::uint8_t* b = bytes.data();
  const std::size_t n = bytes.size();
  if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
    fail(error, "not a RIFF/WAVE file");
    return nullptr;
  }

  // Walk the chunks; only "fmt " and "data" matter.
  Format fmt;
  const std::uint8_t* data = nullptr;
  std::size_t dataSize = 0;
  for (std::size_t pos = 12; pos + 8 <= n;) {
    const std::uint8_t* chunk = b + pos;
    const std::size_t size = u32(chunk + 4);
    // The stored size may claim more than the buffer holds; clamping it keeps reads inside and
    // lets a cut-off data chunk yield the samples it has.
    const std::size_t avail = std::min(size, n - pos - 8);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && avail >= 16) {
      fmt.tag = u16(chunk + 8);
      fmt.channels = u16(chunk + 10);
      fmt.rate = static_cast<int>(u32(chunk + 12));
      fmt.bits = u16(chunk + 22);
      // The extensible tag is only a marker; the real encoding is in the first two bytes of the
      // sub-format, 24 bytes into the chunk body.
      if (fmt.tag == kFormatExtensible && avail >= 26) fmt.tag = u16(chunk + 32);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      dataSize = avail;
    }
    // Chunks start on even offsets, so an odd size is followed by a padding byte: size 5 advances
    // 8 + 5 + 1 = 14.
    pos += 8 + size + (size & 1);
  }
  if (fmt.channels == 0) {
    fail(error, "no format chunk");
    return nullptr;
  }
  if (!checkFormat(fmt, error)) return nullptr;
  if (!data) {
    fail(error, "no data chunk");
    return nullptr;
  }

  const std::size_t bytesPerSample = static_cast<std::size_t>(fmt.bits) / 8;
  // Rounds down to whole frames: 10 bytes of 16-bit stereo give 10 / 4 * 2 = 4 samples and the
  // last two bytes are dropped.
  const std::size_t count = dataSize / (bytesPerSample * fmt.channels) * fmt.channels;
  std::vector<float> samples(count);
  for (std::size_t i = 0; i < count; ++i) samples[i] = sampleAt(data + i * bytesPerSample, fmt);
  return AudioClip::fromFloats(std::move(name), fmt.channels, fmt.rate, samples);
}

}  // namespace eng
