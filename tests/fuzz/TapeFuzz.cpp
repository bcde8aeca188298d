// Input tapes and the run header they carry.
#include <string>

#include "FuzzSupport.h"
#include "app/RunRecord.h"
#include "engine/input/InputRecord.h"

// Reads the bytes as a tape and stops if they do not parse. A parsed tape has its run header read,
// written out and read again, then its own text goes through the parser.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::InputRecord record;
  std::string error;
  if (!eng::InputRecord::fromText(fuzz::text(data, size), record, &error)) return 0;
  zedline::RunRecord run;
  if (zedline::RunRecord::fromHeader(record.header, run, error)) {
    zedline::RunRecord again;
    zedline::RunRecord::fromHeader(run.toHeader(), again, error);
  }
  eng::InputRecord::fromText(record.toText(), record, &error);
  return 0;
}
