// Registration of a game's drawing and answer-checking handlers in the type tables, and the
// checks that every slot the game relies on is filled.
#pragma once

#include "objective/fdpdata.h"

void set_objective_drawing_fn(ObjectiveType_t type, ObjectiveDisplayFn fn);
void set_obj_check_answer_fn(ObjectiveType_t type, ObjectiveCheckAnswerFn fn);
void set_operand_drawing_fns(OperandType_t type, OperandDisplaySizeFn display_size,
                             OperandDisplayFn display, OperandAnswerSizeFn answer_size,
                             OperandAnswerFn answer);
void set_oper_check_answer_fn(OperandType_t type, OperandAnswerCheckFn fn);

// Each reports every empty slot, then ends with the fatal "Too many errors." when any was.
void check_objective_drawing_fns();
void check_obj_check_answer_fns();
void check_operand_drawing_fns();
void check_oper_check_answer_fns();
