/*
 * Compiles a text file of tip groups into fixed-size binary records. ReadGroups first parses the
 * whole input into memory, turning each group's tip words into one bit mask, and stops at the
 * first error. Only then does BuildDatabase create the output and write the records in input
 * order. That order matters: a record's position, counted from 0, is the number LookupRecord later
 * seeks by.
 */
#include "tips/tipbuild.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "platform/dos/textfile.h"
#include "tips/tipdb.h"
#include "tips/tiptable.h"

namespace {

constexpr size_t kMaxLine = 255;

// The words of a line, split at blanks.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    // Leading and repeated blanks are skipped here, so no empty word is stored and a blank line
    // gives an empty list.
    i = line.find_first_not_of(" \t\r\n", i);
    if (i == std::string::npos) break;
    size_t end = line.find_first_of(" \t\r\n", i);
    if (end == std::string::npos) end = line.size();
    words.push_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

enum class LineResult { kLine, kEnd, kTooLong };

// The next line of the data file, counted in `line_number`. A line longer than the
// format allows is refused rather than read as two lines, which would shift every
// following group.
LineResult ReadDataLine(dos::TextReader& in, std::string& line, int& line_number) {
  // Asking for one character more than the limit tells a full line of 255, which is accepted, from
  // a longer one.
  if (!in.read_line(line, kMaxLine + 1)) return LineResult::kEnd;
  ++line_number;
  if (line.size() > kMaxLine) {
    std::printf("Error: Line longer than %d characters. File line #%d.\n",
                static_cast<int>(kMaxLine), line_number);
    return LineResult::kTooLong;
  }
  return LineResult::kLine;
}

// Reads every group into `records`; 0, or 1 after the error message.
int ReadGroups(dos::TextReader& in, std::vector<db_record>& records) {
  std::string line;
  int line_number = 0;
  for (;;) {
    LineResult got = ReadDataLine(in, line, line_number);
    // The end of the file is normal only here, between groups; once an objective line has been
    // read, a missing tip line is an error.
    if (got == LineResult::kEnd) return 0;
    if (got == LineResult::kTooLong) return 1;
    const std::vector<std::string> head = Words(line);
    if (head.size() < 2) {
      std::printf("Error: Invalid file format on objective name line. File line #%d.\n",
                  line_number);
      return 1;
    }
    const std::string& name = head[1];
    if (name.size() > static_cast<size_t>(kTipMaxName)) {
      // A cut name would never match the objective the menu program asks for.
      std::printf("Error: Objective name %s is longer than %d characters. File line #%d.\n",
                  name.c_str(), kTipMaxName, line_number);
      return 1;
    }
    db_record record;
    // Only the name's own characters are copied, without a terminator; the length check above
    // bounds the copy.
    std::memcpy(record.name, name.data(), name.size());

    got = ReadDataLine(in, line, line_number);
    if (got == LineResult::kEnd) {
      std::printf("Error: Early end of file. Expecting tip line.\n");
      return 1;
    }
    if (got == LineResult::kTooLong) return 1;
    const std::vector<std::string> tips = Words(line);
    if (tips.empty()) {
      std::printf("Error: Invalid file format: empty line on tip line. File line #%d\n",
                  line_number);
      return 1;
    }
    for (const std::string& word : tips) {
      // Zero means the word has no tip bit, and one such word fails the whole build.
      const uint32_t bit = LookupTipName(word.c_str(), line_number);
      if (bit == 0) return 1;
      // Bits are merged with OR, so word order and repeats do not matter: bits 1 and 4 give 5, and
      // a second 4 leaves it at 5.
      record.tips |= bit;
    }
    // The record is stored before the separator is read, so a last group without one still counts;
    // the next pass then meets the end of the file.
    records.push_back(record);

    // The separator: its content, and its length, do not matter.
    if (in.read_line(line, kMaxLine)) ++line_number;
  }
}

}  // namespace

int BuildDatabase(const char* data_file, const char* database) {
  dos::TextReader in;
  if (in.open(data_file) != dos::kOk) {
    std::printf("Error: Unable to open tip data file %s\n", data_file);
    return 1;
  }
  std::vector<db_record> records;
  const int rc = ReadGroups(in, records);
  in.close();
  if (rc != 0) return rc;

  int handle = -1;
  if (dos::create(database, 0, dos::kDenyWrite, &handle) != dos::kOk) {
    std::printf("Error: Unable to open database file %s\n", database);
    return 1;
  }
  int result = 0;
  for (size_t k = 0; k < records.size(); ++k) {
    uint8_t bytes[kTipRecordSize];
    EncodeTipRecord(records[k], bytes);
    uint32_t done = 0;
    // A write can succeed yet store fewer bytes than asked, so the count is checked as well. A
    // short record would shift the position of those after it.
    if (dos::write(handle, bytes, kTipRecordSize, &done) != dos::kOk || done != kTipRecordSize) {
      std::printf("Error: Unable to write full db_record. record #%d wrote %d(%d) bytes.\n",
                  static_cast<int>(k), static_cast<int>(done), kTipRecordSize);
      result = 1;
      break;
    }
  }
  dos::close(handle);
  return result;
}
