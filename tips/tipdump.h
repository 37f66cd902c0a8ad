// Listing a tip database: one line a record with its name and its tip files.
#pragma once

// Prints "Record #nnn Name <name> Tips: <files>" for every record of `database` (a DOS
// path) on standard output. Returns 0, or 1 when the file cannot be opened or ends in a
// part of a record (reported after the full records are listed).
int DumpDatabase(const char* database);
