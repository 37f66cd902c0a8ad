/*
 * Checks the translation between DOS paths and host paths in both directions. resolve_existing
 * needs the whole path to be there, while resolve_for_create needs only the folders and lets the
 * last name be new. Both report through a result code and fill a host string, and to_dos goes the
 * other way. The drive's folder comes from the environment variable that TempDrive sets.
 */
#include "platform/dos/path.h"

#include <gtest/gtest.h>

#include "platform/dos/errors.h"
#include "temp_drive.h"

namespace {

struct LookupCase {
  const char* dos;
  int rc;
  const char* host;  // relative to the drive's folder, when found
};

TEST(DosPath, ResolvesExistingPathsWithoutRegardToCase) {
  TempDrive t;
  t.write("fonts/smt13.gft", "x");
  t.write("Math/Images/Sky.PCX", "x");
  // A missing last name gives file-not-found, but a missing folder before it gives path-not-found.
  // "T:FONTS" without a backslash is read from the root, and doubled backslashes count as one.
  const LookupCase cases[] = {
      {"T:\\FONTS\\SMT13.GFT", dos::kOk, "fonts/smt13.gft"},
      {"t:/fonts/Smt13.Gft", dos::kOk, "fonts/smt13.gft"},
      {"T:FONTS\\SMT13.GFT", dos::kOk, "fonts/smt13.gft"},
      {"T:\\\\MATH\\\\IMAGES\\SKY.PCX", dos::kOk, "Math/Images/Sky.PCX"},
      {"T:\\MATH\\..\\FONTS\\SMT13.GFT", dos::kOk, "fonts/smt13.gft"},
      {"T:\\..\\..\\FONTS\\SMT13.GFT", dos::kOk, "fonts/smt13.gft"},  // stops at the root
      {"T:\\MATH\\IMAGES\\", dos::kOk, "Math/Images/"},
      {"T:\\FONTS\\NONE.GFT", dos::kErrFileNotFound, nullptr},
      {"T:\\NOPE\\SMT13.GFT", dos::kErrPathNotFound, nullptr},
      {"T:\\FONTS\\SMT13.GFT\\X", dos::kErrPathNotFound, nullptr},  // a file is no folder
      {"", dos::kErrPathNotFound, nullptr},
  };
  for (const auto& c : cases) {
    std::string host;
    EXPECT_EQ(dos::resolve_existing(c.dos, host), c.rc) << c.dos;
    // A null host marks a failing case, where only the result code is checked and the string is
    // left out of account.
    if (c.host) {
      EXPECT_EQ(host, t.host(c.host)) << c.dos;
    }
  }
}

TEST(DosPath, RefusesPathsLongerThanEightyCharacters) {
  TempDrive t;
  std::string folder(70, 'A');
  t.mkdir(folder);
  // "T:\", 70 letters and a backslash make 74 characters, so six more reach the limit of 80
  // exactly.
  std::string ok = "T:\\" + folder + "\\" + std::string(80 - 74, 'B');  // 80 characters
  std::string too_long = ok + "C";
  ASSERT_EQ(ok.size(), 80u);
  std::string host;
  EXPECT_EQ(dos::resolve_for_create(ok.c_str(), host), dos::kOk);
  EXPECT_EQ(dos::resolve_for_create(too_long.c_str(), host), dos::kErrPathNotFound);
  EXPECT_EQ(dos::resolve_existing(too_long.c_str(), host), dos::kErrPathNotFound);
}

TEST(DosPath, CreatePathKeepsNewNamesAndMatchesExistingOnes) {
  TempDrive t;
  t.write("alpha/0.alf", "");
  std::string host;
  EXPECT_EQ(dos::resolve_for_create("T:\\ALPHA\\New.Alf", host), dos::kOk);
  EXPECT_EQ(host, t.host("alpha/New.Alf"));
  EXPECT_EQ(dos::resolve_for_create("T:\\ALPHA\\0.ALF", host), dos::kOk);
  EXPECT_EQ(host, t.host("alpha/0.alf"));
  EXPECT_EQ(dos::resolve_for_create("T:\\BETA\\0.ALF", host), dos::kErrPathNotFound);
  // The trailing backslash leaves no file name to create, so this fails although the folder
  // exists.
  EXPECT_EQ(dos::resolve_for_create("T:\\ALPHA\\", host), dos::kErrPathNotFound);
}

TEST(DosPath, HostPathsTurnBackIntoDosForm) {
  TempDrive t;
  // The file was never made: turning a host path back does not need it to exist.
  EXPECT_EQ(dos::to_dos(t.host("games/x.exe")), "T:\\GAMES\\X.EXE");
  ::unsetenv("DOSDRIVE_T");
  EXPECT_EQ(dos::to_dos("/usr/bin/vestry"), "C:\\USR\\BIN\\VESTRY");
}

}  // namespace
