// Compiled objective files: one objective with its answers, assignments and expressions,
// every link written as a number, little-endian, field by field.
#pragma once

#include "objective/fdpdata.h"

// Reads a compiled objective into the next objective slot and the pools. Gives null after a
// fatal report when the file cannot be read, is not a valid compiled objective, or needs
// more pool slots than are left.
Objective* read_objective(const char* name);

// Writes the objective to "fdp<Name>.obj" in the current folder.
// Gives 0, or the DOS error after a fatal report.
int write_objective(Objective* obj);
// Writes the objective to the named file.
int write_objective(Objective* obj, const char* path);

// Checks the links, operand references and values lists of an objective in the pools;
// reports the first fault (module "fdpread") and gives false.
bool verify_objective(const Objective* obj);
