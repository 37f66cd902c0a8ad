// Asking one problem in the bar: the problem instance, the wait for the answer under the
// clock, the judging and the result shown.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kit/draw.h"
#include "kit/fields.h"
#include "kit/message.h"
#include "objective/fdpdata.h"
#include "platform/dos/process.h"
#include "problembar/checkhandlers.h"
#include "problembar/drawhandlers.h"
#include "problembar/probbar.h"
#include "problembar/stringbox.h"

namespace {

// The objective type answered by sliding the decimal point; it gets no active box, and the moving
// keys shift the point instead.
constexpr int kDecimalSlideMult = 12;
constexpr int kIdleSeconds = 300;
constexpr double kResultTicks = 36.4;
constexpr int kMaxRequirementLines = 4;

}  // namespace

bool fdp_prob_bar::IsAnswerBox(const void* field) const {
  for (const AnswerBox_t& b : boxes)
    if (b.in_use && b.box == field) return true;
  return false;
}

// Leaves active_box as it was when the active field is not an answer box in use.
void fdp_prob_bar::SyncActiveBox() {
  for (int i = 0; i < kNumAnswerBoxes; ++i)
    if (boxes[i].in_use && boxes[i].box == input_fields->active) active_box = static_cast<int16_t>(i);
}

// Runs one problem from drawing to result. In the loop, continue goes back to waiting on the same
// problem and break ends it. A wrong answer, or any answer judged when the clock runs out, returns
// the check's own code.
int fdp_prob_bar::AskProblem(ProbBarFn callback, int32_t new_score) {
  if (!idle_armed) {
    // Armed once and left running from problem to problem; only an idle time-out clears
    // idle_armed, so that the next call arms it again.
    input_fields->TimeOut(kIdleSeconds, nullptr);
    idle_armed = true;
  }
  cur_prob_bar = this;
  message_shown = 0;
  result_callback = callback;

  Display(new_score);
  StartProblem();
  display_requirements();

  int result = kAskLeft;
  for (bool asking = true; asking;) {
    // Cleared before each wait, so that a set flag afterwards belongs to this wait and not to an
    // earlier one.
    clock_ran_out = false;
    const FieldsResult r = input_fields->DoKey(0, BarClockTick);
    if (r.field == nullptr) {
      if (r.code == kFieldsNone) {
        // The group's idle time-out and the clock both end the wait with a time-out. The
        // idle one is told by the group's own test, and also when the clock did not run
        // out: in the second the input state finds the idle time-out due, the group's
        // test still counts it as running.
        if (input_fields->CheckTimeOut() == 0 || !clock_ran_out) {
          idle_armed = false;
          result = kAskLeft;
          break;
        }
        // The clock ran out: whatever stands in the boxes is judged, and an answer that is
        // not right yet counts as wrong now.
        const int k = CheckAnswer();
        master.AddResult(k == kAnswerCorrect);
        if (k == kAnswerCorrect) {
          ResetWrongCount();
          ShowResult(attributes.problem_color);
          master.CheckMastery();
        } else {
          CountWrongAnswer();
          ShowResult(attributes.problem_incorrect_color);
        }
        result = k;
        break;
      }
      if (r.code == kFieldsCallBack) {
        result = kAskCallBack;
        break;
      }
      if (r.code != kFieldsKey) continue;
      // A key code is passed on only where the move does more than change boxes: 331 and 333 also
      // move the cursor within the box, and the space (32) and slash (47) are taken out of the
      // text again.
      switch (input_fields->GetKey()) {
        case 9:
        case 336: MoveBetweenBoxes(+1, 0); break;
        case 271:
        case 328: MoveBetweenBoxes(-1, 0); break;
        case 32: MoveBetweenBoxes(+1, 32); break;
        case 47: MoveBetweenBoxes(+1, 47); break;
        case 333: MoveBetweenBoxes(+1, 333); break;
        case 331: MoveBetweenBoxes(-1, 331); break;
        case 13: break;  // checked below
        case 27:
          result = kAskLeft;
          asking = false;
          break;
        default: break;
      }
      // Only Enter goes on to the check. After Escape, asking is false, so this continue ends the
      // loop.
      if (!asking || input_fields->GetKey() != 13) continue;
    } else if (IsAnswerBox(r.field) && input_fields->GetKey() == 27) {
      result = kAskLeft;
      break;
    } else if (const int slot = FindAction(r.field); slot >= 0) {
      actions[slot].action();
      continue;
    }

    // Enter, or an answer box left with Tab, Shift-Tab, Enter or a function key.
    const int k = CheckAnswer();
    if (k == kAnswerCorrect) {
      master.AddResult(1);
      ResetWrongCount();
      ShowResult(attributes.problem_color);
      master.CheckMastery();
      result = kAskCorrect;
      break;
    }
    // Neither this case nor the next records a result, so the learner tries again. Here the boxes
    // are emptied; for kAnswerReduce the typed answer stays to be corrected.
    if (k == kAnswerNotYet) {
      ClearAnswerBoxes();
      if (message_shown) ClearMessage();
      ActivateFirstBox();
      continue;
    }
    if (k == kAnswerReduce) {
      ShowReduceMessage();
      ActivateFirstBox();
      continue;
    }
    master.AddResult(0);
    ShowResult(attributes.problem_incorrect_color);
    // Follows ShowResult, so the right answer has been seen before the hold action that this may
    // run.
    CountWrongAnswer();
    result = k;
    break;
  }

  ResetClockDisplay();
  cur_prob_bar = nullptr;
  return result;
}

// NextProblem comes first because the orientation, the change test and the objective are all read
// from what it chose. The display handler then sets up the boxes and the answer's place, and the
// clock starts last, so drawing takes no time from the learner.
void fdp_prob_bar::StartProblem() {
  master.NextProblem();
  const int wanted = master.GetOrientation();
  if (wanted != orientation || master.Changed()) {
    orientation = static_cast<int16_t>(wanted);
    DrawProblemArea();
  }
  const Rectangle& p = problem_rect->r;
  const int keep = q_getcolor();
  q_setcolor(attributes.problem_area_color);
  q_rectwh(0, p.x, p.y, p.w, p.h);
  q_setcolor(keep);
  q_setcolor(attributes.problem_color);
  for (Font* f : {&problem_font, &small_font})
    f->Set(attributes.problem_color, attributes.problem_area_color, 1, 8, 32, -1, -1);
  RemoveAnswerBoxes();

  Objective* obj = master.Current();
  int16_t ax = 0, ay = 0, aalign = 0, aw = 0, ah = 0;
  if (obj != nullptr) {
    ObjectiveDisplayFn draw = ObjectiveTemplates[obj->Type].display_fn;
    if (draw != nullptr)
      draw(static_cast<int16_t>(master.AnswerIndex()), &problem_font, &small_font, p.x, p.y, p.w, p.h,
           boxes, &ax, &ay, &aalign, &aw, &ah);
  }
  // Kept for later: ShowResult clears and redraws this rectangle, and the decimal point slides
  // within it. Without a display handler it is all zero.
  answer_place = Rect(ax, ay, aw, ah);
  answer_align = aalign;

  AddAnswerBoxes();
  ActivateFirstBox();
  clock.Start(obj != nullptr ? obj->TimeLimit * kTicksPerSecond : 0.0, result_callback, 0);
}

// Drops keys typed ahead, then activates the lowest-numbered box in use.
void fdp_prob_bar::ActivateFirstBox() {
  FlushKeyboard();
  if (master.GetType() == kDecimalSlideMult) return;
  for (int i = 0; i < kNumAnswerBoxes; ++i) {
    if (!boxes[i].in_use) continue;
    boxes[i].box->Activate();
    active_box = static_cast<int16_t>(i);
    return;
  }
}

// direction is +1 or -1; key is 0 when only the box is to change.
void fdp_prob_bar::MoveBetweenBoxes(int direction, int key) {
  if (master.GetType() == kDecimalSlideMult) {
    slide_decimal_point(direction, &problem_font, &small_font, answer_place.r.x, answer_place.r.y,
                        answer_place.r.w, answer_place.r.h);
    return;
  }
  // A click may have given the cursor to another box.
  SyncActiveBox();
  StringBox* box = boxes[active_box].in_use ? boxes[active_box].box : nullptr;
  if (box != nullptr && (key == 331 || key == 333)) box->SetCursorPos(box->GetCursorPos() + direction);
  if (box != nullptr && (key == 32 || key == 47)) {
    char* text = box->GetString();
    const size_t n = text != nullptr ? std::strlen(text) : 0;
    // The separator has already been typed into the box, so it is removed: "3/" becomes "3" and
    // the next box takes the cursor.
    if (n > 0 && text[n - 1] == key) {
      text[n - 1] = '\0';
      box->SetString(text);
      box->DrawBuffer();
    }
  }
  if (master.NumAnswerFields() > 1) {
    for (int i = 1; i <= 2; ++i) {
      // Adding 3 keeps the remainder from going negative: from box 0 with direction -1 the tries
      // are box 2, then box 1. Boxes not in use are passed over.
      const int next = (active_box + direction * i + 3) % 3;
      if (!boxes[next].in_use) continue;
      boxes[next].box->Activate();
      active_box = static_cast<int16_t>(next);
      break;
    }
  }
}

// Only judges; recording the result is left to AskProblem. Without an objective or a check handler
// the answer is wrong.
int fdp_prob_bar::CheckAnswer() {
  const Objective* obj = current_objective;
  if (obj == nullptr) return kAnswerWrong;
  ObjectiveCheckAnswerFn check = ObjectiveTemplates[obj->Type].check_answer_fn;
  if (check == nullptr) return kAnswerWrong;
  return check(static_cast<int16_t>(master.AnswerIndex()), boxes);
}

// Ends with the last box in use active and active_box unchanged, so AskProblem calls
// ActivateFirstBox afterwards.
void fdp_prob_bar::ClearAnswerBoxes() {
  for (AnswerBox_t& b : boxes) {
    if (!b.in_use) continue;
    b.box->SetString("");
    b.box->Activate();
  }
}

void fdp_prob_bar::ShowResult(int colour) {
  q_setcolor(attributes.problem_color);
  for (Font* f : {&problem_font, &small_font}) f->Set(colour, attributes.problem_area_color, 1, 8, 32, -1, -1);
  const Rectangle& a = answer_place.r;
  const int keep = q_getcolor();
  q_setcolor(attributes.problem_area_color);
  q_rectwh(0, a.x, a.y, a.w, a.h);
  q_setcolor(keep);
  draw_answer_operand(static_cast<int16_t>(master.AnswerIndex()), &problem_font, &small_font, a.x, a.y,
                      answer_align, a.w, a.h);
  // Reuses the problem's clock for the display time, which ends the problem's own limit; call this
  // only once the answer is judged. The loop below blocks until that time is over.
  clock.Start(kResultTicks, result_callback, 0);
  RemoveAnswerBoxes();
  while (clock.Check() == 0) {
  }
}

void fdp_prob_bar::CountWrongAnswer() {
  ++wrong_in_a_row;
  // The count is raised first, so the hold action runs on the second and fourth wrong answers in a
  // row and on no other.
  if (wrong_in_a_row == 2 || wrong_in_a_row == 4) actions[kHoldSlot].action();
}

void fdp_prob_bar::display_requirements() {
  if (!master.Changed() && !requirements_wanted) return;
  requirements_wanted = 0;
  // StartProblem has already started the clock, so it is stopped while the learner reads.
  clock.Pause();

  std::string text = master.GetDescription();
  const size_t length = text.size();
  // 39 characters give 24, below 25, and stay on one line; 40 give 25 and are wrapped; 100 give
  // 55, held to 50.
  size_t width = length / 2 + 5;
  if (width > 50) width = 50;
  if (width < 25) width = length;
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t end = length;
    size_t next = length;
    if (length - start > width) {
      // Back from L - 1 characters on to the nearest blank; a line without one is cut hard.
      size_t cut = start + width - 1;
      while (cut > start && text[cut] != ' ') --cut;
      // A break at a blank drops that blank; a hard cut drops nothing, so the next line starts at
      // the very character where this one ended.
      if (cut > start) {
        end = cut;
        next = cut + 1;
      } else {
        end = next = start + width - 1;
      }
    }
    // At the top width of 50 a break uses up at most 50 characters, its blank included, so a
    // description of more than 200 cannot fit and ends the program.
    if (lines.size() == kMaxRequirementLines) {
      std::printf("Error: Too many messages in display_requirements\n");
      std::fflush(stdout);
      dos::exit(1);
    }
    lines.push_back(text.substr(start, end - start));
    if (next >= length) break;
    start = next;
  }
  // The pointers are taken only once lines has stopped growing, since growth could move the
  // strings they point into.
  std::vector<const char*> shown;
  for (const std::string& l : lines) shown.push_back(l.c_str());
  shown.push_back("");
  shown.push_back("Press any key to continue.");
  message_lines(kMessageAnyKey, "smt13.gft", shown.data(), static_cast<int>(shown.size()));
  clock.Resume();
}
