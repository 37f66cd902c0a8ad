/*
 * Gives a test two stations out of one set of globals, plus the files they meet through. SetUp
 * makes and enters a fresh temp folder, then builds the shared fields and font, binds and deals
 * the board and resets the protocol state. From there Save and Load swap a station's state in and
 * out, while the file helpers build and read game files by relative path, so they depend on that
 * current directory. TearDown undoes it all.
 */
#include "tests/twinlock/twin_fixture.h"

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "drill/probdef.h"
#include "games/cards/board.h"
#include "games/cards/card.h"
#include "games/cards/cardtable.h"
#include "games/cards/gameobjects.h"
#include "games/cards/station.h"
#include "kit/fields.h"
#include "kit/findfile.h"
#include "kit/font.h"

namespace twintest {

// A global added to StationCopy must be copied both here and in Load, or one station's value leaks
// into the other's turn.
StationCopy Save() {
  StationCopy s;
  s.live = LiveRecord;
  s.sending = sending;
  s.watching = watching;
  s.twin = ::Twin;
  s.row = CursorRow;
  s.col = CursorCol;
  return s;
}

void Load(const StationCopy& s) {
  LiveRecord = s.live;
  sending = s.sending;
  watching = s.watching;
  ::Twin = s.twin;
  CursorRow = s.row;
  CursorCol = s.col;
}

std::string GameFile(int n) {
  char name[32];
  // Four digits are a minimum width: 7 gives TWINGAME/TWIN0007.BAF. Even the longest int needs
  // only 29 bytes with the terminator.
  std::snprintf(name, sizeof name, "TWINGAME/TWIN%04d.BAF", n);
  return name;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty vector, the same as an empty file.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

GameRecord RecordAt(const std::vector<uint8_t>& file, int offset) {
  GameRecord r;
  // A record that would run past the end of the file is not decoded; the caller gets a default
  // GameRecord instead.
  if (offset + kGameRecordSize <= static_cast<int>(file.size())) {
    GameRecordFromBytes(file.data() + offset, &r);
  }
  return r;
}

std::vector<uint8_t> WaitingGame(const char* host_name, int turn) {
  std::vector<uint8_t> bytes(kWaitingGameSize);
  WriteCardTable(bytes.data());
  GameRecord r;
  r.turn = static_cast<int16_t>(turn);
  r.connection = kAloneOrWaiting;
  std::snprintf(r.names[0], kPlayerNameSize, "%s", host_name);
  GameRecordToBytes(r, bytes.data() + kFirstRecordOffset);
  return bytes;
}

void SetFileTime(const std::string& path, int64_t seconds) {
  timeval times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
  utimes(path.c_str(), times);
}

void DealKnownBoard() {
  for (int i = 0; i < kCardCount; ++i) {
    Card& c = BoardCards[i];
    c.Prob = ProbDef();
    // Number[0] is the sum of the other two: card 3 and card 13 both get 7 + 6 = 13. Sums run from
    // 10 to 19, hence two digits.
    c.Prob.Number[0] = 10 + i % 10;
    c.Prob.Number[1] = 4 + i % 10;
    c.Prob.Number[2] = 6;
    c.Prob.Operator[0] = kMathAdd;
    c.Prob.Orientation = kProbVertical;
    c.Prob.MaxDig = 2;
    c.state = kCardDown;
    c.answered = 0;
  }
}

void Twin::SetUp() {
  fieldtest::Screen::SetUp();
  char buf[PATH_MAX];
  old_cwd = getcwd(buf, sizeof buf) ? buf : "/tmp";
  // mkdtemp overwrites the six X's in place, so this must be a writable array.
  char tmpl[] = "/tmp/twinlockXXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  folder = tmpl;
  ASSERT_EQ(chdir(folder.c_str()), 0);
  mkdir("TWINGAME", 0755);

  Game.group = new Fields(kFieldsStandard);
  font = new Font(FindFont("bit5x4.gft"));
  Game.small = font;
  Game.large = font;
  std::snprintf(Game.first_name, sizeof Game.first_name, "Bob");
  for (Card& c : BoardCards) {
    c.fields = nullptr;
    c.next = nullptr;
    BindCard(c, *Game.group, font);
  }
  DealKnownBoard();
  ::Twin = ProtocolState();
  LiveRecord = GameRecord();
  sending = watching = 0;
  CursorRow = CursorCol = 0;
  InstallRecordSender();
}

void Twin::TearDown() {
  // The sender goes first, and the cards drop their pointers before the group they were bound to
  // is deleted.
  SetRecordSender(nullptr);
  for (Card& c : BoardCards) {
    c.fields = nullptr;
    c.next = nullptr;
  }
  delete Game.group;
  Game.group = nullptr;
  Game.small = Game.large = nullptr;
  // Game.small and Game.large were aliases of this one font, so it is deleted once.
  delete font;
  (void)chdir(old_cwd.c_str());
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  fieldtest::Screen::TearDown();
}

}  // namespace twintest
