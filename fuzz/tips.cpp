// The tip database and its tools: a database from outside listed and looked up, and the
// same bytes taken as a tip data file for the builder. A database the builder wrote lists
// whole and finds every record by its own name and number; a data file it refuses leaves
// the database that was there as it was.
#include "fuzz/support.h"
#include "tips/tipbuild.h"
#include "tips/tipdb.h"
#include "tips/tipdump.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  fuzz::Input in(data, size);
  const int32_t record = static_cast<int16_t>(in.Word());
  const std::string objective = in.Part();
  const std::string rest = in.Rest();

  const std::string database = fuzz::PutFile("DATA/TIPS.DB", rest);
  DumpDatabase(database.c_str());
  LookupRecord(database.c_str(), record, objective.c_str());

  const std::string text = fuzz::PutFile("DATA/TIPS.DAT", rest);
  const std::string old = "an older database";
  const std::string built = fuzz::PutFile("DATA/NEW.DB", old);
  if (BuildDatabase(text.c_str(), built.c_str()) != 0) {
    if (fuzz::GetFile("DATA/NEW.DB") != old) fuzz::Fail("a refused data file changed the database");
    return 0;
  }
  const std::string bytes = fuzz::GetFile("DATA/NEW.DB");
  if (bytes.size() % kTipRecordSize != 0) fuzz::Fail("the builder wrote a part of a record");
  if (DumpDatabase(built.c_str()) != 0) fuzz::Fail("a built database does not list");
  for (size_t k = 0; k * kTipRecordSize < bytes.size(); ++k) {
    const db_record r = DecodeTipRecord(reinterpret_cast<const uint8_t*>(bytes.data()) + k * kTipRecordSize);
    if (r.tips == 0 || LookupRecord(built.c_str(), static_cast<int32_t>(k), r.Name().c_str()) != r.tips)
      fuzz::Fail("a built record is not found by its name and number");
  }
  return 0;
}
