// The help data file reader: text, comments, commands and long lines, on files made here.
#include "services/helpdata.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "kit/findfile.h"
#include "platform/dos/process.h"

namespace {

// Writes each call as one string in a single list, so a test compares the order of texts, images
// and margins as well as their values.
class Recorder : public HelpDataTarget {
 public:
  void AddText(const char* text) override { calls.push_back(std::string("text:") + text); }
  void AddImage(const char* path) override { calls.push_back(std::string("image:") + path); }
  void SetMargins(int left, int right) override {
    calls.push_back("margins:" + std::to_string(left) + "," + std::to_string(right));
  }
  std::vector<std::string> calls;
};

// Each test gets a temp folder of its own, handed to the DOS layer as the program's "PC:"
// argument.
class HelpData : public testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/helpdataXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    const std::string root = "PC:" + dir_;
    char prog[] = "help_data_test";
    std::string arg = root;
    char* argv[] = {prog, arg.data(), nullptr};
    dos::startup(2, argv);
    ResetBasePath();
  }
  void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }

  // Writes `content` to a file of the folder and returns its DOS path.
  std::string File(const std::string& content) {
    // The unnamed stream closes at the end of the statement, so the content is on disk before the
    // reader opens it. Binary mode keeps "\r\n" as given.
    std::ofstream(dir_ + "/h.txt", std::ios::binary) << content;
    return "C:" + dir_ + "/h.txt";
  }
  std::vector<std::string> Read(const std::string& content) {
    Recorder r;
    const std::string path = File(content);
    EXPECT_EQ(ReadHelpData(path.c_str(), 2, r), 0);
    return r.calls;
  }

  std::string dir_;
};

using Calls = std::vector<std::string>;

// The blank before "\r\n" stays, an empty line still gives an empty text, and a last line needs no
// line end. A comment line gives no call. Two backslashes at the start make a text line that keeps
// both, and a backslash further on starts no command.
TEST_F(HelpData, TextLinesLoseTheirLineEndOnly) {
  EXPECT_EQ(Read("Hello\nworld\n"), (Calls{"text:Hello", "text:world"}));
  EXPECT_EQ(Read("Hello \r\n\r\nworld"), (Calls{"text:Hello ", "text:", "text:world"}));
  EXPECT_EQ(Read("# a comment\n\\\\text\nplain\\\n"), (Calls{"text:\\\\text", "text:plain\\"}));
}

// Command names match in any case. Each margins command makes two calls, the margins and then a
// "%n" text, so two images and three margins commands give 2 + 3 * 2 = 8 calls. A number left out
// arrives as -1.
TEST_F(HelpData, CommandsAndTheirArguments) {
  const Calls calls = Read(
      "\\IMAGE pic.pcx\n"
      "\\image_abs C:\\PICS\\X.PCX\n"
      "\\Set_Margins 20\n"
      "\\set_margins\n"
      "\\set_margins 7 9\n");
  ASSERT_EQ(calls.size(), 8u);
  EXPECT_EQ(calls[0].rfind("image:", 0), 0u);
  EXPECT_NE(calls[0].find("MATH\\IMAGES\\pic.pcx"), std::string::npos) << calls[0];
  EXPECT_EQ(calls[1], "image:C:\\PICS\\X.PCX");
  EXPECT_EQ(calls[2], "margins:20,-1");
  EXPECT_EQ(calls[3], "text:%n");
  EXPECT_EQ(calls[4], "margins:-1,-1");
  EXPECT_EQ(calls[6], "margins:7,9");
}

TEST_F(HelpData, InvalidCommandsAreReportedWithTheirLineNumber) {
  Recorder r;
  const std::string path = File("# one\ntext\n\\foo bar\n\\\n\\image\n");
  testing::internal::CaptureStdout();
  ReadHelpData(path.c_str(), 2, r);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(r.calls, (Calls{"text:text"}));
  EXPECT_NE(out.find("Error: Invalid command foo on line number 3 of file " + path + "\n"),
            std::string::npos) << out;
  EXPECT_NE(out.find("Error: Invalid command  on line number 4 of file"), std::string::npos);
  EXPECT_NE(out.find("Error: Invalid command image on line number 5 of file"), std::string::npos);
}

// 300 characters come as 255 and 45, each piece a text call of its own; the line end is dropped
// from the last piece only.
TEST_F(HelpData, LongLinesAreReadInPiecesOf255) {
  const std::string long_line(300, 'a');
  EXPECT_EQ(Read(long_line + "\nb"),
            (Calls{"text:" + std::string(255, 'a'), "text:" + std::string(45, 'a'), "text:b"}));
}

// The message goes to standard output with the path as the caller gave it, and the target gets no
// call.
TEST_F(HelpData, MissingFileIsReported) {
  Recorder r;
  testing::internal::CaptureStdout();
  EXPECT_EQ(ReadHelpData("C:\\NO\\SUCH.TXT", 2, r), -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Error: Unable to open file C:\\NO\\SUCH.TXT in Help::ReadDataFile\n");
  EXPECT_TRUE(r.calls.empty());
}

}  // namespace
