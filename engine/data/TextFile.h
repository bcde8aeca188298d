#pragma once
// Whole-file reads for the content loaders.
#include <filesystem>
#include <string>

namespace eng {

/// Reads the bytes of `file` into `out`; false (and `out` untouched) when it cannot be opened.
bool readTextFile(const std::filesystem::path& file, std::string& out);

}  // namespace eng
