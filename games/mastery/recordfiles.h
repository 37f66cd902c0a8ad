// How the drill's two record-manager files are made: their record lengths and keys
// (key 0 the pupil's login at the start of the record, as the login program sets them up).
#pragma once
#include "platform/records/recordmanager.h"

// MATHLOG.BTR: 64-byte attempt records, key 0 the login (many records per pupil).
rm::FileSpec MathLogFileSpec();
// SMTHSTAT.BTR: 55-byte statistics records, key 0 the login (one record per pupil).
rm::FileSpec MathStatFileSpec();
