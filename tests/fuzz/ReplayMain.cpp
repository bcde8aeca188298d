// Feeds every file named on the command line, and every file under the folders named there, to the fuzz target once: the
// corpora and the saved crash inputs become a plain regression test, with no fuzzing. A folder
// that is missing counts as empty; no input at all is a failure (the test would check nothing).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzSupport.h"

int main(int argc, char** argv) {
  std::size_t inputs = 0;
  for (int i = 1; i < argc; ++i) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (std::filesystem::is_regular_file(argv[i], ec)) files.emplace_back(argv[i]);
    if (std::filesystem::is_directory(argv[i], ec))
      for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[i]))
        if (entry.is_regular_file() && entry.path().filename() != ".keep") files.push_back(entry.path());
    for (const auto& file : files) {
      std::ifstream in(file, std::ios::binary);
      const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
      LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      ++inputs;
    }
  }
  std::printf("%zu inputs replayed\n", inputs);
  std::error_code ec;
  std::filesystem::remove_all(fuzz::scratchFolder().parent_path(), ec);
  return inputs > 0 ? 0 : 1;
}
