// Tempofix: multiplies the time allowed per problem of a sequence database or of a
// compiled objective by a percentage, keeping the old file under a ".BAK" name.
#pragma once

// Exit statuses.
enum : int { kTempofixOk = 0, kTempofixFailed = 1, kTempofixUsage = 255 };

// Runs the tool on its command-line arguments (argv[0] the program); gives the exit status.
int Tempofix(int argc, char** argv);

// Prints `text` (when not empty) and the usage text; gives kTempofixUsage.
int usage(const char* text);
// The factor of a percentage text ("200" doubles, "0.5" halves); 0 when the text is not a
// positive number.
float ConvertPercent(const char* percentage);
// The number of the first objective of a database, from its upper-cased name.
int GetSequenceStart(const char* fname);
// fname up to its last component's first "." followed by ".BAK".
void GetBackupName(const char* fname, char* NewName, int size);
