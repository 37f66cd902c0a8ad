/*
 * Runs a game from deal to scores. play_game prepares the board and picture, then repeats
 * play_turn until the cards are gone, a lone pupil has made too many mistakes or the shared record
 * says the game is over, and game_end settles the points. Before each turn the sending and
 * watching flags are derived from LiveRecord, and they decide whether the station plays or follows
 * its partner. Flow holds the score, counters and answer clock shared by these steps. A turn's
 * changes to LiveRecord reach the partner through send_record.
 */
#include "games/cards/flow.h"

#include <cstdio>

#include "games/cards/board.h"
#include "games/cards/card.h"
#include "games/cards/cardart.h"
#include "games/cards/deck.h"
#include "games/cards/gameobjects.h"
#include "games/cards/hidden.h"
#include "games/cards/problem_answer.h"
#include "games/cards/protocol.h"
#include "games/cards/sidepanel.h"
#include "games/cards/station.h"
#include "kit/draw.h"
#include "kit/fields.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/program.h"
#include "kit/sstatus.h"
#include "kit/tempbuffer.h"
#include "platform/dos/crt.h"
#include "platform/gx/gxkernel.h"
#include "platform/gx/pcxtoolkit.h"
#include "platform/pc/ticks.h"
#include "games/tiles/fliplay.h"
#include "services/music.h"
#include "services/scores.h"
#include "services/soundbox.h"

FlowState Flow;
std::vector<MathParms> CardParms;

namespace {

// answer_timer returns this code, and play_turn looks for it in GetNum's result to tell a late
// answer from a wrong one.
constexpr int kTimeUp = -2002;

int32_t now_ticks() { return static_cast<int32_t>(pc::bios_ticks()); }

// play_turn hands GetNum a null argument, so calls made with it only poll the clock; a non-null
// one would restart it.
int answer_timer_callback(void* arg) { return answer_timer(arg != nullptr ? 1 : 0); }

// play_game clears both flags when there is no joined partner, so either one being set means a
// two-station game.
bool two_stations() { return sending != 0 || watching != 0; }

void check_pending() {
  if (pending_error < 0) abt(pending_error, pending_line);
}

void clear_area(int x1, int y1, int x2, int y2) {
  q_setcolor(20);
  q_rectangle(1, x1, y1, x2, y2);
}

// A pile of `count` small cards at x, from y upwards two pixels apart.
void draw_pile(int count, int x, int y) {
  if (Art.small == nullptr) return;
  // Later cards are drawn over earlier ones: four cards at y = 155 land at 155, 153, 151 and 149.
  for (int k = 0; k < count; ++k) q_TempDisplayTrans(Art.small, x, y - 2 * k);
}

void draw_title() {
  if (Game.small == nullptr) return;
  Game.small->Set(15, 20, 2, 4, 0, -1, -1);
  clear_area(4, 4, 229, 20);
  char title[48];
  if (two_stations()) {
    // The record's turn picks the name in both cases: the pupil's own when sending, the partner's
    // when watching.
    const int who = LiveRecord.turn == 1 ? 1 : 0;
    std::snprintf(title, sizeof title, sending ? "Your turn, %s" : "%s's turn",
                  LiveRecord.names[who]);
    if (sending) {
      const uint32_t start = pc::bios_ticks();
      // Blinks the title by plotting it in colour 14 on odd steps and in the background colour 20
      // on even ones. The steps come 6 ticks apart, 30 ticks in all, and the plot after the branch
      // leaves it in colour 15.
      for (int k = 1; k <= 5; ++k) {
        while (pc::bios_ticks() - start < static_cast<uint32_t>(6 * k)) {
        }
        Game.small->Set(k % 2 == 1 ? 14 : 20, 20, -1, -1, -1, -1, -1);
        Game.small->Plot(title, 114, 12);
      }
      Game.small->Set(15, 20, -1, -1, -1, -1, -1);
    }
  } else {
    std::snprintf(title, sizeof title, "Pair Quest");
  }
  Game.small->Plot(title, 114, 12);
  Game.small->Set(-1, -1, 2, 8, -1, -1, -1);
}

// The card's problem drawn again at its cell without its answer box.
void redraw_without_box(Card& card, int row, int col) {
  // This first Size call supplies the width that centres the problem within the cell.
  const Rectangle r = card.Size(kBoardLeft + kCardPitch * col, kBoardTop + kCardPitch * row);
  const int x = kCardPitch * col + (kCardSize - r.w) / 2 + kBoardLeft;
  const int y = kCardPitch * row + 24;
  card.Size(x, y);
  card.Display(x, y, 0);
}

void result_screen() {
  // Pairs and names are indexed by player, so player 1 reads its own count from entry 1 and its
  // partner's from entry 0; any other player value uses them the other way round.
  const int own = LiveRecord.pairs[Twin.player == 1 ? 1 : 0];
  const int other = LiveRecord.pairs[Twin.player == 1 ? 0 : 1];
  const char* partner = LiveRecord.names[Twin.player == 1 ? 0 : 1];
  char text[48];
  if (own > other) {
    reveal_picture(Game.prefix);
    ThreeDBox(80, 40, 160, 120, 33, 34, 35);
    std::snprintf(text, sizeof text, "You won!");
  } else if (own == other) {
    reveal_picture(Game.prefix);
    ThreeDBox(80, 40, 160, 120, 44, 42, 40);
    std::snprintf(text, sizeof text, "It's a tie!");
  } else {
    ThreeDBox(80, 40, 160, 120, 22, 24, 26);
    std::snprintf(text, sizeof text, "%s won!", partner);
  }
  // Each pair is two cards, so 3 pairs show as a pile of 6.
  draw_pile(2 * own, 90, 115);
  draw_pile(2 * other, 170, 115);
  if (Game.small != nullptr) {
    Game.small->Plot("Your Cards", 95, 150);
    char theirs[32];
    std::snprintf(theirs, sizeof theirs, "%s's", partner);
    Game.small->Plot(theirs, 175, 150);
  }
  if (Game.large != nullptr) Game.large->Plot(text, 160, 50);
  DrawEnterKey();
  WaitAnyKey();
  clear_play_area();
}

void game_end() {
  // The station that gets here before the phase is over marks the end, sends it and takes the
  // last-pair bonus. A station arriving with the phase already over skips all three.
  if (LiveRecord.connection == kJoined && LiveRecord.phase != kPhaseOver) {
    LiveRecord.phase = kPhaseOver;
    send_record();
    Flow.score += last_pair_bonus(LiveRecord.pairs[Twin.player == 1 ? 1 : 0], Flow.turns);
    draw_score();
  }
  if (LiveRecord.connection == kAloneOrWaiting) {
    Flow.score += alone_bonus(Flow.turns);
    draw_score();
  }
  if (Game.large != nullptr) Game.large->Set(15, 0, 2, 4, 32, -1, -1);
  // Flow.wrong grows only in games played alone. The score is zeroed after the bonus was added, so
  // a failed game loses that as well.
  const bool failed = Flow.wrong >= kMaxWrong;
  if (failed) {
    Flow.score = 0;
    draw_score();
  } else if (LiveRecord.phase == kPhaseOver) {
    result_screen();
  } else {
    reveal_picture(Game.prefix);
  }
  if (!failed && Flow.score > Flow.best) Flow.best = Flow.score;
  Twin.game_number = 0;
  if (Game.small != nullptr) show_scores(Flow.score, *Game.small);
  if (Game.group != nullptr) Game.group->WaitEnter(0);
  delete Game.anim;
  Game.anim = nullptr;
  // Reseeding from the tick count makes the next picture, and the deal that follows it, depend on
  // when this game ended. The picture number runs from 0 to picture_count - 1.
  dos::srand(pc::bios_ticks());
  SetPictureNumber(CardRandom(Game.picture_count));
}

void set_picture_palette() {
  char path[kFindPathSize];
  std::snprintf(path, sizeof path, "%s", FindImage(Game.picture_name, kLayoutMath));
  uint8_t palette[768];
  // The display palette changes only if the file's palette was read; otherwise the current colours
  // stay.
  if (PCXGETFILEPALETTE(gxVGA_13, path, palette) == 0) GXSETDISPLAYPALETTE(palette);
}

}  // namespace

int32_t last_pair_bonus(int pairs, int turns) {
  // With 3 pairs after 5 turns this is 105000 / 10 = 10500. Zero turns is handled apart to avoid
  // dividing by zero and gives the full 105000.
  return turns == 0 ? 35000 * pairs : 35000L * pairs / (2L * turns);
}

// 16 turns give 200000 / 16 = 12500, so fewer turns earn more.
int32_t alone_bonus(int turns) { return turns == 0 ? 200000 : 200000L / turns; }

// An answer after 18 ticks earns 55 points, and one after more than 1000 ticks earns 0 through
// integer division.
int32_t answer_points(int32_t ticks) { return ticks == 0 ? 1000 : 1000 / ticks; }

int answer_timer(int reset) {
  if (reset != 0) {
    Flow.timer_start = now_ticks();
    return 0;
  }
  // The comparison is strict, so an answer at exactly the limit is still in time.
  return now_ticks() - Flow.timer_start > Flow.answer_limit ? kTimeUp : 0;
}

void exclude_window_time(uint32_t since) {
  // Moving both starts forward hides the window from the clock. If it was open from tick 100 to
  // tick 160, both move by 60, and the elapsed time stays what it was when the window opened.
  const int32_t spent = static_cast<int32_t>(pc::bios_ticks() - since);
  Flow.timer_start += spent;
  Flow.answer_start += spent;
}

int sound_key() {
  const uint32_t since = pc::bios_ticks();
  sound_settings();
  exclude_window_time(since);
  return 0;
}

int status_key() {
  const uint32_t since = pc::bios_ticks();
  show_status();
  exclude_window_time(since);
  return 0;
}

// A watching station returns 0 at once after following its partner, so play_game lets only the
// station that played pass the turn. For that station the result stays 1 unless a pair is won.
int play_turn() {
  check_pending();
  draw_title();
  show_message(265, 40, 0, 1, watching ? "Please wait" : "Select a card");
  draw_pile(2 * LiveRecord.pairs[Twin.player == 1 ? 1 : 0], 240, 155);
  if (watching) {
    watch_partner();
    return 0;
  }

  Fields& group = *Game.group;
  select_card(group);
  flip_card(CursorRow, CursorCol);
  clear_area(220, 36, 315, 59);
  int result = 1;
  int first_row = -1, first_col = -1;
  long first_value = 0;
  for (int which = 0; which < 2; ++which) {
    const int row = CursorRow, col = CursorCol;
    Card& card = BoardCard(row, col);
    show_message(265, 40, 0, 1, "Type the answer");
    LiveRecord.phase = kPhaseAnswering;
    send_record();

    const int group_index = card.GetMPSubscript();
    // A card whose group index lies outside CardParms gets 55 ticks, about three seconds.
    Flow.answer_limit = group_index >= 0 && group_index < static_cast<int>(CardParms.size())
                            ? CardParms[group_index].TimeMast
                            : 55;
    Flow.answer_start = now_ticks();
    answer_timer(1);
    const int r = card.GetNum(answer_timer_callback, nullptr, -1, -1, 218, 15, 0);
    Flow.answer_elapsed = now_ticks() - Flow.answer_start;
    // The entered number is compared too, so a result of 0 or less, even a time-out, counts as
    // right when the entry equals the answer.
    const bool right = r > 0 || GetNumLast(card) == GetAnswer(card);

    if (right) {
      const long value = GetNumLast(card);
      show_message(265, 80, 0, 1, "Way to go!");
      LiveRecord.card_answered = 1;
      card.answered = 1;
      draw_card(row, col);
      Flow.score += answer_points(Flow.answer_elapsed);
      draw_score();
      if (which == 0) {
        first_row = row;
        first_col = col;
        first_value = value;
        LiveRecord.phase = kPhaseChoosing;
        send_record();
        show_message(265, 95, 0, 2, "Can you find", "the match?");
        // The first card is still face up, so the choice repeats until the cursor rests on another
        // one. The second pass then reads its card from the cursor.
        do {
          select_card(group);
        } while (CursorRow == first_row && CursorCol == first_col);
        flip_card(CursorRow, CursorCol);
      } else {
        clear_area(220, 76, 315, 121);
        // Cards match by value, not by problem: 3 + 4 and 9 - 2 both give 7 and make a pair.
        if (value == first_value) {
          play_cheer();
          show_message(265, 80, 0, 3, "Great!", "You get to keep", "the cards!");
          wait_ticks(9);
          remove_card(first_row, first_col);
          remove_card(row, col);
          LiveRecord.pairs[Twin.player == 1 ? 1 : 0] += 1;
          result = 0;
          Flow.score += two_stations() ? 17500 : 10000;
        } else {
          // Both marks are cleared before the cards turn back, so neither lies face down as
          // answered.
          BoardCard(first_row, first_col).answered = 0;
          card.answered = 0;
          show_message(265, 80, 0, 3, "Too bad,", "try a different", "set of cards.");
          wait_ticks(14);
          flip_card(first_row, first_col);
          flip_card(row, col);
        }
      }
      draw_score();
      continue;
    }

    redraw_without_box(card, row, col);
    if (r == kTimeUp) {
      show_message(265, 80, 1, 3, " Uh-oh!! You", "took too much", "time.");
    } else {
      show_message(265, 80, 1, 5, "I'm sorry, but", "your answer was", "not correct.",
                   "Better luck", "next time!");
    }
    // A miss on the second card also turns the first one back, so the pair must be started afresh.
    if (which == 1) {
      flip_card(first_row, first_col);
      BoardCard(first_row, first_col).answered = 0;
      LiveRecord.card_answered = 0;
    }
    send_record();
    flip_card(row, col);
    // Running out of time is not counted as a mistake, and neither is a wrong answer in a
    // two-station game.
    if (r != kTimeUp && !two_stations()) ++Flow.wrong;
    break;
  }

  if (!two_stations() && Flow.wrong >= 1) {
    clear_area(4, 183, 315, 195);
    if (Game.small != nullptr) {
      Game.small->Set(15, 20, 2, 4, -1, -1, -1);
      char line[64];
      std::snprintf(line, sizeof line, "You have made %d mistake%s.  You have %d left.",
                    Flow.wrong, Flow.wrong == 1 ? "" : "s", kMaxWrong - Flow.wrong);
      Game.small->Plot(line, 160, 189);
    }
  }
  // Watching turns returned earlier, so the bonuses divide by this station's own turns only.
  ++Flow.turns;
  clear_area(220, 4, 315, 185);
  return result;
}

void play_game() {
  if (Game.music != nullptr) Game.music->Play();
  LiveRecord.phase = kPhaseChoosing;
  sending = watching = 0;
  Twin.player = 0;
  LiveRecord.pairs[0] = LiveRecord.pairs[1] = 0;
  // The deal precedes find_partner, so a complete board exists by then; a table read from a game
  // file replaces its problems.
  deal_cards(CardParms.data(), static_cast<int>(CardParms.size()));
  shuffle_cards();
  // A connection left at kAloneOrWaiting skips the partner search.
  if (LiveRecord.connection == kNoPlayMode || LiveRecord.connection == kJoined) find_partner();

  setup_picture();
  clear_play_area();
  set_picture_palette();
  draw_card_backs();
  if (Game.small != nullptr) {
    Game.small->Set(15, 20, 2, 4, -1, -1, -1);
    Game.small->Plot("Press F1 for instructions to this game", 160, 189);
  }
  Flow.wrong = 0;
  Flow.turns = 0;
  Flow.score = 0;

  for (;;) {
    draw_score();
    const bool alone = sending == 0 && watching == 0;
    // The mistake limit applies only when alone; a joined game ends by cards or by phase.
    if (cards_remain() == 0 || (alone && Flow.wrong >= kMaxWrong) ||
        LiveRecord.phase == kPhaseOver) {
      break;
    }
    if (LiveRecord.connection == kJoined) {
      // With turn 1, player 1 gets sending = 1 and watching = 0, and player 0 the reverse, so
      // exactly one station plays.
      sending = LiveRecord.turn == Twin.player ? 1 : 0;
      watching = sending ? 0 : 1;
    } else {
      sending = watching = 0;
    }
    check_pending();
    if (play_turn() == 1) {
      // Sending the swapped turn lets the partner take over; after a won pair the turn stays as it
      // is.
      LiveRecord.turn = LiveRecord.turn == 0 ? 1 : 0;
      send_record();
    }
  }
  game_end();
}
