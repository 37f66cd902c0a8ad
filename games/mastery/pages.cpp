/*
 * Runs the problems of a try: GenerateTry fills and sorts the array, then for each page ShowPage
 * draws and AskPage takes the answers. State passes through Drill(): ShowPage leaves the corners
 * in places, and AskPage redraws each problem there, so a page must be shown before it is asked.
 * While a problem waits for input, TimerPoll reads its clock through ProblemTimer.
 */
#include "games/mastery/pages.h"

#include <cstdint>

#include "games/mastery/drillstate.h"
#include "games/mastery/pagelayout.h"
#include "kit/program.h"
#include "platform/dos/crt.h"
#include "platform/pc/ticks.h"

namespace {

int TimerPoll(void*) { return ProblemTimer(0); }

}  // namespace

void GenerateTry() {
  MasteryDrill& d = Drill();
  for (int i = 0; i < d.count; ++i)
    if (int rc = d.problems[0][i].Generate(d.groups.data(), static_cast<int>(d.groups.size()))) abt(rc, 173);
  SortByOrientation();
  if (d.count < 1) abt(d.count, 133);
}

// Splits the problems into arrays 1 and 2 and joins them again, keeping the order within each
// kind: across, down, across, down becomes two across, then two down.
void SortByOrientation() {
  MasteryDrill& d = Drill();
  int across = 0, down = 0;
  for (int i = 0; i < d.count; ++i) {
    const Problem& p = d.problems[0][i];
    if (p.GetOrientation() == kProbHorizontal)
      d.problems[1][across++].Prob = p.Prob;
    else
      d.problems[2][down++].Prob = p.Prob;
  }
  for (int i = 0; i < across; ++i) d.problems[0][i].Prob = d.problems[1][i].Prob;
  for (int i = 0; i < down; ++i) d.problems[0][across + i].Prob = d.problems[2][i].Prob;
  d.group->ResetList();
  for (int i = 0; i < d.count; ++i) {
    // Only Prob was moved, so the group and font are given to the problems after the sort, in
    // their new order.
    d.problems[0][i].Set(*d.group);
    d.problems[0][i].SetFont(d.font.get());
  }
}

int ShowPage(int first) {
  MasteryDrill& d = Drill();
  Problem* problems = d.problems[0].get();
  const int last = LayOutPage(
      first, d.count, [problems](int i, int x, int y) { return problems[i].Size(x, y); }, d.places.get());
  for (int i = first; i < last; ++i) problems[i].Display(d.places[i].x, d.places[i].y, 1);
  return last;
}

void AskPage(int first, int last) {
  MasteryDrill& d = Drill();
  for (int i = first; i < last; ++i) {
    Problem& p = d.problems[0][i];
    const int group = p.GetMPSubscript();
    // A subscript outside the groups falls back to the first group's limit.
    d.limit = group >= 0 && group < static_cast<int>(d.groups.size()) ? d.groups[group].TimeLimit
                                                                       : d.groups[0].TimeLimit;
    ProblemTimer(1);
    int result;
    // A wrong answer clears the box and the pupil tries again until the time is up.
    while ((result = p.GetNum(TimerPoll, nullptr, -1, -1, 32, 15, 1)) == 0) {
    }
    p.Display(d.places[i].x, d.places[i].y, 0);
    if (result == 1) {
      ++d.correct[d.attempt];
    } else {
      // Waiting for the second to change puts one extra second into end - start; the penalty count
      // takes it out of the time per problem again.
      const int32_t now = dos::time(nullptr);
      while (dos::time(nullptr) == now) pc::bios_ticks();
      ++d.penaltySeconds;
    }
  }
}

int ProblemTimer(int start) {
  MasteryDrill& d = Drill();
  const uint32_t now = pc::bios_ticks();
  if (start) {
    // Help shown before this problem (on the chart) gives it no extra time.
    d.helpTicks = 0;
    d.problemStart = static_cast<int32_t>(now);
    return 0;
  }
  if (d.helpTicks) {
    // Moving the start hides the help: start 1000, 200 ticks of help and limit 90 at tick 1280
    // give 1280 - 1200 = 80, so time remains.
    d.problemStart += d.helpTicks;
    d.helpTicks = 0;
  }
  const int32_t used = static_cast<int32_t>(now - static_cast<uint32_t>(d.problemStart));
  return used > d.limit ? kProbCbKeep : 0;
}
