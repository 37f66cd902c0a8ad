// Compiled objective files: one objective with its answers, assignments and expressions,
// every link written as a number, little-endian, field by field.
#pragma once

#include "objective/fdpdata.h"

// Reads a compiled objective into the next objective slot and the pools. Every field that
// cannot be read is reported, and where the report returns the reading goes on with the
// next field, which keeps the slot's contents. Gives null after a fatal report when a field
// could not be read, the file cannot be opened or is not a valid compiled objective (the
// reading stops there), or it needs more pool slots than are left.
Objective* read_objective(const char* name);

// Writes the objective to "fdp<Name>.obj" in the current folder. Every field that cannot
// be written is reported, and where the report returns the writing goes on with the next
// field. Gives 0, or the DOS error of the first failure.
int write_objective(Objective* obj);
// Writes the objective to the named file.
int write_objective(Objective* obj, const char* path);

// Checks the links, operand references and values lists of an objective in the pools;
// reports the first fault (module "fdpread") and gives false.
bool verify_objective(const Objective* obj);
