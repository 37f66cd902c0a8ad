#include "tools/timelimit/tempofix.h"

#include <cctype>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "objective/dostext.h"
#include "objective/fdpfile.h"
#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "tools/timelimit/replace.h"
#include "tools/timelimit/seqrecord.h"

namespace {

constexpr double kTicksPerSecond = 18.2;
// The time allowed per problem is the speed standard plus two seconds.
constexpr double kTwoSecondsOfTicks = 36.4;

const char* const kUsage[] = {
    "Usage:",
    "  Tempofix <Sequence database> <Percentage change>",
    "",
    "Function:",
    "  Modifies the time allowance per problem for the specified sequence",
    "  database.  The time allowance for each objective will be multiplied ",
    "  by the percentage specified.",
    "",
    "  The names of the sequence databases are as follows:",
    "    Quick Tally    -  QTOBJ.DTA",
    "    Recap Drill    -  RDLOBJ.DTA",
    "    Noggin Stacks  -  TSRAOBJ.DTA",
    "",
    "  To modify the \"Slices & Shares\" sequence, use the Paceset batch",
    "  file.  Refer to your manual for more information",
    "",
    "  For example, the default time per problem for objective 1, in the",
    "  Quick Tally sequence, is 2.9 seconds.  Changing the time by 200% would",
    "  give a time limit of 5.8 seconds per problem.  The command",
    "  to make this change is as follows:",
    "",
    "  tempofix qtobj.dta 200",
};

// A new 16-bit time from an old one; false when it does not fit.
bool Scaled(int old_time, float factor, double add, int16_t* out) {
  double v = std::trunc(std::trunc(static_cast<double>(old_time) * factor) + add);
  if (!(v >= INT16_MIN && v <= INT16_MAX)) return false;
  *out = static_cast<int16_t>(v);
  return true;
}

// printf into a string.
std::string Format(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

std::string Upper(const char* s) {
  std::string u = s;
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// Reads up to n bytes, as many as the file still holds.
int ReadFull(int handle, uint8_t* buf, uint32_t n, uint32_t* got) {
  *got = 0;
  while (*got < n) {
    uint32_t done = 0;
    if (int rc = dos::read(handle, buf + *got, n - *got, &done)) return rc;
    if (done == 0) break;
    *got += done;
  }
  return dos::kOk;
}

// Puts the temporary file in place of the file, keeping the old one as the backup; on a
// failure the temporary file is removed. Returns 0 or the DOS error; *backup_step tells
// whether it was the move of the old file to its backup name that failed.
int Commit(const std::string& file, const std::string& temp, const std::string& backup,
           bool* backup_step) {
  const char* step = "";
  int rc = ReplaceKeepingBackup(file, temp, backup, &step);
  *backup_step = rc != dos::kOk && std::strcmp(step, "backup") == 0;
  if (rc != dos::kOk) dos::remove(temp.c_str());
  return rc;
}

// One record's progress line.
struct Progress {
  int number;
  double old_time;
  double new_time;
};

// The records' progress lines, then the line of the objective after the last record read
// and what ended the run. A new time is shown only when the new database is in place: a
// failure keeps the old database whole, so no record has its new time.
void PrintProgress(const std::vector<Progress>& records, int next, bool kept, const std::string& tail) {
  for (const Progress& p : records) {
    std::printf("\tProcessing objective %3d ", p.number);
    std::printf("Old Time: %3.1f ", p.old_time);
    if (kept) {
      std::printf("New Time: %3.1f\r", p.new_time);
    } else {
      std::printf("\r");
    }
  }
  std::printf("\tProcessing objective %3d ", next);
  std::fputs(tail.c_str(), stdout);
}

int FixDatabase(const std::string& file, const std::string& upper, const std::string& backup,
                float factor) {
  int in = -1;
  if (int rc = dos::open(file.c_str(), dos::kAccessRead | dos::kDenyWrite, &in)) {
    return usage(dos_error_text(rc));
  }
  std::string temp;
  int out = -1;
  if (int rc = CreateTempBeside(PathFolder(file), &temp, &out)) {
    dos::close(in);
    return usage(dos_error_text(rc));
  }
  int start = GetSequenceStart(upper.c_str());
  std::printf("Tempofix:  Mastery time limit modifier.\n");
  std::printf("Version %s\n", "1.00.02");

  // Records are read and written a block at a time; the output is the same as record by
  // record.
  constexpr uint32_t kBlockRecords = 256;
  std::vector<uint8_t> block(kBlockRecords * kMathParmsDescSize);
  uint32_t have = 0, used = 0;  // bytes in the block, bytes of it processed
  int status = kTempofixOk;
  std::vector<Progress> records;
  std::string tail;  // what follows the last "Processing objective"
  MathParmsDesc mobj;
  auto flush = [&]() {
    uint32_t done = 0;
    int rc = used ? dos::write(out, block.data(), used, &done) : dos::kOk;
    if (rc == dos::kOk && done < used) rc = dos::kErrWriteFault;
    if (rc != dos::kOk) tail += Format("Error: %s\n", dos_error_text(rc));
    return rc == dos::kOk;
  };
  int k = 0;
  for (;; ++k) {
    if (have - used < kMathParmsDescSize) {
      if (!flush()) {
        status = kTempofixFailed;
        break;
      }
      std::memmove(block.data(), block.data() + used, have - used);
      have -= used;
      used = 0;
      uint32_t got = 0;
      if (int rc = ReadFull(in, block.data() + have, static_cast<uint32_t>(block.size()) - have, &got)) {
        tail += Format("\nError: %s\n", dos_error_text(rc));
        status = kTempofixFailed;
        break;
      }
      have += got;
      if (have < kMathParmsDescSize) break;
    }
    uint8_t* bytes = block.data() + used;
    MathParmsDescFromBytes(bytes, &mobj);
    MathParms& p = mobj.parms;
    const double old_time = p.TimeMast / kTicksPerSecond;
    int16_t mast, limit;
    if (!Scaled(p.TimeMast, factor, 0, &mast) || !Scaled(mast, 1.0f, kTwoSecondsOfTicks, &limit)) {
      tail += Format("Old Time: %3.1f ", old_time);
      tail += Format("\nError: The new time of objective %d does not fit its field.\n", start + k);
      status = kTempofixFailed;
      break;
    }
    p.TimeMast = mast;
    p.TimeLimit = limit;
    MathParmsDescToBytes(mobj, bytes);
    used += kMathParmsDescSize;
    records.push_back({start + k, old_time, p.TimeMast / kTicksPerSecond});
  }
  if (status == kTempofixOk && !flush()) status = kTempofixFailed;
  dos::close(in);
  int rc = dos::commit(out);
  int close_rc = dos::close(out);
  if (status == kTempofixOk && (rc != dos::kOk || close_rc != dos::kOk)) {
    tail += Format("Error: %s\n", dos_error_text(rc != dos::kOk ? rc : close_rc));
    status = kTempofixFailed;
  }
  bool backup_step = false;
  int commit_rc = dos::kOk;
  if (status != kTempofixOk) {
    dos::remove(temp.c_str());
  } else if ((commit_rc = Commit(file, temp, backup, &backup_step)) != dos::kOk) {
    if (!backup_step) tail += Format("Error: %s\n", dos_error_text(commit_rc));
    status = kTempofixFailed;
  }
  PrintProgress(records, start + k, status == kTempofixOk, tail);
  if (backup_step) return usage(dos_error_text(commit_rc));
  return status;
}

int FixObjective(const std::string& file, const std::string& backup, float factor) {
  std::printf("Tempofix:  Mastery time limit modifier.\n");
  std::printf("Version %s\n", "1.00.02");
  Objective* obj = read_objective(file.c_str());
  if (!obj) return kTempofixFailed;  // the reader has reported why
  std::printf("\tProcessing objective %8s ", obj->Name);
  std::printf("Old Time: %3.1f ", static_cast<double>(obj->TimeLimit));
  int16_t limit;
  if (!Scaled(obj->TimeLimit, factor, 0, &limit)) {
    std::printf("\nError: The new time of objective %s does not fit its field.\n", obj->Name);
    return kTempofixFailed;
  }
  obj->TimeLimit = limit;
  std::string temp;
  int handle = -1;
  if (int rc = CreateTempBeside(PathFolder(file), &temp, &handle)) {
    std::printf("\nError: %s\n", dos_error_text(rc));
    return kTempofixFailed;
  }
  dos::close(handle);
  if (write_objective(obj, temp.c_str()) != dos::kOk) {  // the writer has reported why
    dos::remove(temp.c_str());
    return kTempofixFailed;
  }
  bool backup_step = false;
  if (int rc = Commit(file, temp, backup, &backup_step)) {
    if (backup_step) return usage(dos_error_text(rc));
    std::printf("Error: %s\n", dos_error_text(rc));
    return kTempofixFailed;
  }
  std::printf("New Time: %3.1f\n\n", static_cast<double>(obj->TimeLimit));
  return kTempofixOk;
}

// The path with its last component as the file that it names is called, when it names
// one; otherwise the path as given.
std::string ExistingName(const std::string& path) {
  std::string host;
  if (dos::resolve_existing(path.c_str(), host) != dos::kOk) return path;
  const size_t cut = host.find_last_of('/');
  return PathFolder(path) + host.substr(cut == std::string::npos ? 0 : cut + 1);
}

}  // namespace

int usage(const char* text) {
  if (text && *text) std::printf("%s\n", text);
  for (const char* line : kUsage) std::printf("%s\n", line);
  return kTempofixUsage;
}

float ConvertPercent(const char* percentage) {
  float v = static_cast<float>(std::atof(percentage));
  if (!(v > 0) || !std::isfinite(v)) return 0;
  if (v < 1) return v;
  return v / 100;
}

int GetSequenceStart(const char* fname) {
  if (std::strstr(fname, "RDLOBJ")) return 356;
  if (std::strstr(fname, "QTOBJ")) return 1;
  if (std::strstr(fname, "TSRAOBJ")) return 494;
  return 1;
}

void GetBackupName(const char* fname, char* NewName, int size) {
  std::string name = fname;
  std::string folder = PathFolder(name);
  std::string last = name.substr(folder.size());
  size_t dot = last.find('.');
  if (dot != std::string::npos) last.erase(dot);
  std::snprintf(NewName, static_cast<size_t>(size), "%s%s.BAK", folder.c_str(), last.c_str());
}

int Tempofix(int argc, char** argv) {
  if (argc < 3) return usage("");
  float factor = ConvertPercent(argv[2]);
  if (factor == 0) return usage("");
  // A name typed in another case finds the file; the new contents go back under the name
  // the file has.
  std::string file = ExistingName(argv[1]);
  std::string upper = Upper(argv[1]);
  // The backup keeps the upper-cased name in the folder that was named.
  std::string folder = PathFolder(file);
  char backup[256];
  GetBackupName((folder + upper.substr(folder.size())).c_str(), backup, sizeof backup);
  if (Upper(backup) == upper) return usage("Error: The file has the name of its own backup.");
  int status = upper.find("FDP") != std::string::npos ? FixObjective(file, backup, factor)
                                                     : FixDatabase(file, upper, backup, factor);
  std::fflush(stdout);
  return status;
}
