// The preference store's file: any bytes either open as a usable store or are set aside for a
// fresh one; the store that opens takes a read and a write.
#include "FuzzSupport.h"
#include "engine/services/SqlitePrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet();
  const std::filesystem::path folder = fuzz::scratchFolder();
  {
    std::filesystem::path file = folder / "prefs.sqlite3";
    std::filesystem::rename(fuzz::scratchFile(data, size, ".sqlite3"), file);
    if (auto store = eng::SqlitePrefs::open(file)) {
      store->setInt("TotalPrice", store->getInt("TotalPrice") + 1);
      store->getString("GetReward");
    }
  }
  return 0;
}
