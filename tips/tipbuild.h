// Building a tip database from a tip data file: groups of three lines (an objective line
// whose second word is the name, a line of tip words, a separator), one record a group.
#pragma once

// Writes `database` (a DOS path, replaced) from `data_file`. Returns 0, or 1 after an
// error message on standard output; the whole data file is checked before the database
// is opened, so a faulty data file leaves an existing database as it was.
int BuildDatabase(const char* data_file, const char* database);
