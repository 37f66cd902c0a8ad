// Writes the crafted seeds of the harnesses whose kind of file the sample tree does not
// hold: card-game files, MIDI music, settings files, headless scripts, drill records,
// shared-clock group files and a help file with pictures.
// Also writes sample files for the harnesses that read a few choices before the file,
// with those choices in front. Usage: fuzz_seeds <corpus folder> <sample tree>; each
// seed goes to <corpus folder>/<harness>/.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "drill/aparms.h"
#include "games/cards/card.h"
#include "games/cards/cardtable.h"
#include "games/cards/deck.h"
#include "games/cards/gamerecord.h"
#include "platform/pc/shared_clock.h"

void abt(int, int) {}
int instructions() { return 0; }

namespace {

std::string g_out, g_tree;

std::string SampleFile(const std::string& rel) {
  std::ifstream in(g_tree + "/" + rel, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A seed named "seed-<name>", apart from the sample files copied beside it.
void Seed(const std::string& harness, const std::string& name, const std::string& bytes) {
  std::filesystem::create_directories(g_out + "/" + harness);
  std::ofstream(g_out + "/" + harness + "/seed-" + name, std::ios::binary) << bytes;
}

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(v);
  return s;
}

std::string Record(const GameRecord& r) {
  uint8_t bytes[kGameRecordSize];
  GameRecordToBytes(r, bytes);
  return std::string(reinterpret_cast<char*>(bytes), sizeof bytes);
}

// A dealt board as a host writes it, then the host's turn of two cards and a quit.
void CardSeeds() {
  const MathParms groups[] = {MathParmsDefaults()};
  deal_cards(groups, 1);
  uint8_t table[kCardTableSize];
  WriteCardTable(table);
  GameRecord r;
  r.connection = kJoined;
  std::snprintf(r.names[0], kPlayerNameSize, "Ann");
  std::snprintf(r.names[1], kPlayerNameSize, "Sam");
  std::string game(reinterpret_cast<char*>(table), sizeof table);
  game += Record(r);
  r.row = 1;
  r.col = 2;
  r.card_state = kCardUp;
  r.phase = kPhaseAnswering;
  game += Record(r);
  r.row = 3;
  r.card_answered = 1;
  game += Record(r);
  r.phase = kPhaseQuit;
  Seed("cards", "twin0000.baf", game + Record(r));
}

void MusicSeeds() {
  const std::string header = Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0, 96});
  const std::string tempo = Bytes({0, 0xFF, 0x51, 3, 7, 0xA1, 0x20, 0, 0xFF, 0x2F, 0});
  const std::string notes = Bytes({0, 0xC0, 5, 0, 0x90, 60, 100, 0x60, 60, 0, 0, 0xF0, 3, 0x7E, 9, 0xF7,
                                   0x81, 0x00, 0x80, 64, 0, 0, 0xFF, 0x2F, 0});
  auto track = [](const std::string& t) {
    return std::string("MTrk") + Bytes({0, 0, 0, static_cast<int>(t.size())}) + t;
  };
  Seed("music", "two_tracks.mid", header + track(tempo) + track(notes));
}

void TextSeeds() {
  Seed("profile", "zump.ini",
       Bytes({0, 'S', 'o', 'u', 'n', 'd', 0, 'M', 'u', 's', 'i', 'c', 0, '1', 0}) +
           "[Dirs]\r\nQuillmoor=C:\\QUILL\r\n\r\n[Sound]\r\nEffects=1\r\nInstructional=0\r\n"
           "MusicVolume=15\r\n\r\n; a comment\r\n[Other]\nKey=" + std::string(300, 'v') + "\n");
  Seed("script", "play.txt",
       "mouse none\n# a comment\nkey Enter\ntype 7+5 = 12\nwait 250ms\nwait 3 ticks\nidle\n"
       "down Shift\nkey Tab\nup Shift\nkey Ctrl-Break\nkey Alt-X\nmove 10 20\nclick 319 199 right\n"
       "press middle\nrelease middle\nshot out.png pointer\nend\n");
  Seed("drill", "groups.txt",
       Bytes({0}) + std::string("P20 L180 WA90 WT90") + Bytes({0}) +
           "O1+ M10 X19 M20 X29 MA0 XA99 F0x41" + Bytes({0}) + "O1* O2- M11 X912 M31 X99 I15 YM11 YX13 B-1 F0x1d0" +
           Bytes({0}) + "O1/ M1 X100 M21 X12 B2 F8");
  Seed("help", "pictures.txt",
       "Pictures between the lines\n\\image tipten.pcx\n\\set_margins 20 30\n"
       "Text %F012beside%F016 them, %Uunderlined%U.\n\\image_abs F:\\MATH\\IMAGES\\fcard.pcc\n"
       "\\image ^03.pcc\n\\image congrat0.pcx\nThe end.\n");
  Seed("tips", "lookup.db", Bytes({3, 0}) + "MUL81" + Bytes({0}) + std::string(5 * 16, 'x'));
}

// The sample attempt log as another program might leave it: with a trigger of its own,
// and with its definition table turned into a view over an endless query.
void ForeignRecordFiles() {
  const std::string log = SampleFile("DATA/MATHLOG.BTR");
  const char* const changes[][2] = {
      {"trigger.btr", "CREATE TRIGGER rm_more AFTER INSERT ON rm_records BEGIN "
                      "UPDATE rm_records SET data = x'00' WHERE id = new.id; END;"},
      {"view.btr", "ALTER TABLE rm_file RENAME TO rm_old; CREATE VIEW rm_file AS "
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                   "SELECT 64 AS record_length FROM n WHERE i < 0;"},
  };
  for (const auto& c : changes) {
    Seed("records", c[0], log);
    sqlite3* db = nullptr;
    const std::string path = g_out + "/records/seed-" + c[0];
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) sqlite3_exec(db, c[1], nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
}

// Sample files behind the choices their harness reads first.
void PrefixedSeeds() {
  for (const char* db : {"QTOBJ.DTA", "RDLOBJ.DTA", "TSRAOBJ.DTA"})
    Seed("tempofix", db, Bytes({0, 0}) + SampleFile(std::string("DATA/") + db));
  for (const char* obj : {"fdp04_01.obj", "fdp12_01.obj", "fdp18_07.obj"})
    Seed("tempofix", obj, Bytes({3, 0}) + SampleFile(std::string("DATA/") + obj));
  const std::string lookup = Bytes({1, 0}) + "18_07" + Bytes({0});
  Seed("tips", "tips.db", lookup + SampleFile("DATA/TIPS.DB"));
  Seed("tips", "tips.dat", lookup + SampleFile("DATA/TIPS.DAT"));
  Seed("alpha", "1.alf", "SOUND_STATUS" + Bytes({0}) + "f7" + Bytes({0, 0}) + SampleFile("ALPHA/1.alf"));
  // The sample pupil's current objective and its groups, as the drill harness takes them.
  const std::string pupil = SampleFile("ALPHA/0.alf");
  std::string entry, groups;
  for (size_t at = 0; at + 160 <= pupil.size(); at += 160) {
    const std::string key = pupil.substr(at, pupil.find('\0', at) - at);
    const std::string value = pupil.substr(at + 30, pupil.find('\0', at + 30) - at - 30);
    if (key == "CURRENTOBJ") entry = value;
    if (key.rfind("CGROUP", 0) == 0) groups += value + Bytes({0});
  }
  Seed("drill", "0.alf", Bytes({0}) + entry + Bytes({0}) + groups);
  Seed("alpha", "0.alf", "CGROUP2" + Bytes({0}) + "O1- M10 X20" + Bytes({0, 0xEE}) + SampleFile("ALPHA/0.alf"));
}

// Group files of the shared clock as stations leave them: one station of two that gave up
// waiting, one of three, and a lone station's group that ran for five seconds.
void ClockSeeds() {
  std::filesystem::create_directories(g_out + "/clockfile");
  std::string error;
  const int groups[][2] = {{2, 1}, {3, 1}, {1, 1}};
  for (const auto& g : groups) {
    const std::string path =
        g_out + "/clockfile/seed-" + std::to_string(g[0]) + "-stations-" + std::to_string(g[1]) + "-joined";
    auto clock = pc::SharedClock::Join(path, g[0], g[1], &error, 0);
    if (clock) clock->advance_to(5 * 1000000);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  g_out = argv[1];
  g_tree = argv[2];
  CardSeeds();
  MusicSeeds();
  TextSeeds();
  PrefixedSeeds();
  ForeignRecordFiles();
  ClockSeeds();
  return 0;
}
