// The card game's game file as a joining station reads it: the host's card table taken
// into the board and every card drawn face up, then the partner's records replayed by the
// watching station until a last record of this harness ends the game. The cards, the
// hidden picture under them and the Enter key are the sample tree's pictures.
#include <cstring>
#include <new>

#include "fuzz/support.h"
#include "games/cards/board.h"
#include "games/cards/card.h"
#include "games/cards/cardart.h"
#include "games/cards/cardtable.h"
#include "games/cards/gameobjects.h"
#include "games/cards/gamerecord.h"
#include "games/cards/hidden.h"
#include "games/cards/protocol.h"
#include "games/cards/station.h"
#include "kit/fields.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/tempbuffer.h"

namespace {

void MakeGameObjects() {
  fuzz::WithSamplePictures();
  Game.group = new Fields(kFieldsStandard);
  Game.small = new Font(FindFont("smt13.gft", kLayoutMath));
  Game.large = new Font(FindFont("smt18.gft", kLayoutMath));
  if (Game.small->Valid != kFontLoaded || Game.large->Valid != kFontLoaded) fuzz::Fail("no sample fonts");
  Game.enter = new TempBuffer(FindImage("enterkey.pcc", kLayoutMath));
  Game.hidden = new TempBuffer();
  if (LoadCardArt() != 0 || Game.enter->ptr == nullptr) fuzz::Fail("no sample card pictures");
  SetPictureNumber(0);
  setup_picture();
  BindCards(*Game.group, Game.small);
  std::memcpy(Game.first_name, "Sam", 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  static const bool made = (MakeGameObjects(), true);
  (void)made;
  fuzz::Input in(data, size);
  std::string table = in.Take(kCardTableSize);
  table.resize(kCardTableSize, '\0');
  std::string records = in.Rest();
  records.resize(records.size() - records.size() % kGameRecordSize);

  for (Card& c : BoardCards) {
    c.state = kCardDown;
    c.answered = 0;
  }
  ReadCardTable(reinterpret_cast<const uint8_t*>(table.data()), *Game.group, Game.small);
  sending = 0;
  for (int i = 0; i < kCardCount; ++i) {
    BoardCards[i].state = kCardUp;
    draw_card(i / kCardCols, i % kCardCols);
  }

  GameRecord over;
  over.phase = kPhaseOver;
  uint8_t last[kGameRecordSize];
  GameRecordToBytes(over, last);
  char path[32];
  GameFilePath(0, path, sizeof path);
  fuzz::PutFile("TWINGAME/TWIN0000.BAF", table + records + std::string(reinterpret_cast<char*>(last), sizeof last));
  std::snprintf(Twin.path, sizeof Twin.path, "%s", path);
  Twin.player = 1;
  Twin.read_offset = kFirstRecordOffset;
  Twin.next_poll = 0;
  Twin.partner_left = 0;
  LiveRecord = GameRecord{};
  LiveRecord.connection = kJoined;
  CursorRow = CursorCol = 0;
  watching = 1;
  watch_partner();
  watching = 0;
  Twin.path[0] = 0;
  return 0;
}
