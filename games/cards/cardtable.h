// The card table at the start of a game file: the 20 board cards, 82 bytes each,
// row-major. Only a card's problem data is taken from a table; the references into the
// writer's memory and the face state are not.
#pragma once
#include <cstdint>

#include "games/cards/card.h"

constexpr int kStoredCardSize = 82;
constexpr int kCardTableSize = kCardCount * kStoredCardSize;  // 1640
// Where the first GameRecord of a game file starts, and the size of a waiting game.
constexpr int kFirstRecordOffset = kCardTableSize;
constexpr int kWaitingGameSize = kCardTableSize + 52;  // 1692
// The highest game number.
constexpr int kLastGameNumber = 50;

// Writes one card as stored (82 bytes); the writer's references are stored as 0.
void CardToBytes(const Card& card, uint8_t* bytes);
// Takes the problem data of one stored card (the bytes marked as taken).
void CardFromBytes(const uint8_t* bytes, Card* card);

// Writes the 20 board cards as a table of 1640 bytes.
void WriteCardTable(uint8_t* table);
// Reads a table into the board: its problem data replaces the board's deal, then every
// board card is bound again to the group and font (typed count 0, typed value -1).
void ReadCardTable(const uint8_t* table, Fields& group, Font* font);

// "TWINGAME\TWIN%04d.BAF" for the game number, into path (at least 22 bytes).
void GameFilePath(int number, char* path, int size);
