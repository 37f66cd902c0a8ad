// The drill's use of the record manager: the call with its retry while a file is locked,
// and the two records written after each chart in network mode.
#pragma once
#include <cstdint>

#include "platform/records/recordmanager.h"

// One call of the record manager (operation 0 open with the path in `key`, 1 close,
// 2 insert, 3 update, 5 get equal); *length is the data length in and out. A locked file
// is waited for: the call is repeated while the status is 85.
int16_t RecordManagerCall(int operation, rm::PositionBlock& pos, void* data, uint16_t* length,
                          const char* key, int key_number);

// Adds the current try to the attempt log and sets ATTEMPTS; errors leave through abt.
void WriteAttemptLog();
// Adds the current try's time to the pupil's statistics record (and the progress made on
// mastery); a missing record is reported and left alone.
void UpdateStatistics();
