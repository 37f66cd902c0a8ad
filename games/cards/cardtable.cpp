/*
 * Converts cards to and from fixed-size little-endian records and builds the name of a game file.
 * A table is the board's cards in order, one record each.
 */
#include "games/cards/cardtable.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "drill/lebytes.h"
#include "drill/probdef.h"

namespace {

// The three colour and position words and the 32-bit number take 10 bytes from 53, so the text
// starts at 63. Writer and reader must keep to the same offsets.
constexpr int kProbDefOffset = 18;
constexpr int kColoursOffset = 53;
constexpr int kTextOffset = 63;
constexpr int kTextSize = 15;

}  // namespace

void CardToBytes(const Card& card, uint8_t* bytes) {
  // Bytes that no field covers, such as the first six, are thus stored as 0.
  std::memset(bytes, 0, kStoredCardSize);
  drill_bytes::LeWriter head(bytes + 6);
  head.s16(card.hit.r.x);
  head.s16(card.hit.r.y);
  head.s16(card.hit.r.w);
  head.s16(card.hit.r.h);
  ProbDefToBytes(card.Prob, bytes + kProbDefOffset);
  drill_bytes::LeWriter tail(bytes + kColoursOffset);
  tail.s16(card.fgcolor);
  tail.s16(card.bgcolor);
  tail.s16(card.pos);
  tail.s32(card.num);
  for (int i = 0; i < kTextSize; ++i) tail.s8(static_cast<int8_t>(card.buf[i]));
  tail.s16(card.state);
  tail.s16(card.answered);
}

// The stored state and answered are not read, so the card keeps its own values.
void CardFromBytes(const uint8_t* bytes, Card* card) {
  drill_bytes::LeReader head(bytes + 6);
  card->hit.r.x = head.s16();
  card->hit.r.y = head.s16();
  card->hit.r.w = head.s16();
  card->hit.r.h = head.s16();
  ProbDefFromBytes(bytes + kProbDefOffset, &card->Prob);
  drill_bytes::LeReader tail(bytes + kColoursOffset);
  card->fgcolor = tail.s16();
  card->bgcolor = tail.s16();
  card->pos = tail.s16();
  card->num = tail.s32();
  std::memcpy(card->buf, bytes + kTextOffset, kTextSize);
  // The text is drawn as a C string: it ends within its field whatever the writer stored.
  card->buf[kTextSize - 1] = '\0';
}

void WriteCardTable(uint8_t* table) {
  for (int i = 0; i < kCardCount; ++i) CardToBytes(BoardCards[i], table + i * kStoredCardSize);
}

void ReadCardTable(const uint8_t* table, Fields& group, Font* font) {
  // Records are decoded into temporary cards, so that only problem data reaches the board and its
  // fonts and links survive.
  auto stored = std::make_unique<Card[]>(kCardCount);
  for (int i = 0; i < kCardCount; ++i) CardFromBytes(table + i * kStoredCardSize, &stored[i]);
  for (int i = 0; i < kCardCount; ++i) {
    CopyProblemData(stored[i], BoardCards[i]);
    BindCard(BoardCards[i], group, font);
  }
}

void GameFilePath(int number, char* path, int size) {
  // The number is padded to four digits: 7 gives TWIN0007.BAF. A path longer than size is cut but
  // still terminated.
  std::snprintf(path, static_cast<size_t>(size), "TWINGAME\\TWIN%04d.BAF", number);
}
