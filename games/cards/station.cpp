/*
 * Holds the station's shared state; SendLiveRecord calls the installed writer only while sending
 * is exactly 1, otherwise nothing happens.
 */
#include "games/cards/station.h"

GameRecord LiveRecord;
int16_t sending = 0;
int16_t watching = 0;
int16_t pending_error = 0;
int16_t pending_line = 0;
int16_t CursorRow = 0;
int16_t CursorCol = 0;

namespace {
RecordSender g_sender = nullptr;
}

void SetRecordSender(RecordSender sender) { g_sender = sender; }

void SendLiveRecord() {
  if (sending == 1 && g_sender != nullptr) g_sender();
}
