// What one station of the card game knows of the shared game: the live record, whether
// its steps are sent to a partner, the cursor and a stored failure.
#pragma once
#include <cstdint>

#include "games/cards/gamerecord.h"

extern GameRecord LiveRecord;
// 1 while this station is the active player of a two-station game.
extern int16_t sending;
// 1 while this station follows the partner's turn.
extern int16_t watching;
// A stored failure; a negative pending_error leaves through abt at the next check.
extern int16_t pending_error;
extern int16_t pending_line;
// The cursor of choosing and replaying; it keeps its place from turn to turn.
extern int16_t CursorRow;
extern int16_t CursorCol;

// The writer of the live record into the game file; none: nothing is sent.
using RecordSender = void (*)();
void SetRecordSender(RecordSender sender);
// Hands the live record to the writer when sending is 1.
void SendLiveRecord();
