#pragma once
// Shared by the fuzz targets: the entry point libFuzzer calls, and a scratch file for loaders that
// read from disk.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

/// The input as text.
inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
/// Writes the input to this process's scratch file with `extension` (".wav", ".png") and
/// returns its path; the file is replaced by the next call.
std::filesystem::path scratchFile(const std::uint8_t* data, std::size_t size, std::string_view extension);
/// A folder of this process's own, emptied on each call.
std::filesystem::path scratchFolder();
/// Silences the engine log once (loaders report every bad input).
void quiet();

}  // namespace fuzz
