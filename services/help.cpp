/*
 * Runs a modal help window in three stages: the constructor clamps the box and measures the font,
 * the Add calls lay text and picture slices out as HelpLine objects at unscrolled screen
 * positions, and display draws and scrolls them. Text goes through the HelpFlow, which calls back
 * through HelpFlowTarget for widths, remaining room and new lines; pictures are cut here but share
 * the flow's pen. Scrolling shifts the pixels already shown by one line and draws only the
 * uncovered one, so the text height must be a whole number of lines.
 */
#include "services/help.h"

#include <cstdio>
#include <new>
#include <string>

#include "kit/bitmap.h"
#include "kit/button.h"
#include "kit/draw.h"
#include "kit/fatal.h"
#include "kit/fields.h"
#include "kit/findfile.h"
#include "kit/program.h"
#include "platform/dos/process.h"
#include "platform/gx/pcxtoolkit.h"
#include "services/helpdata.h"
#include "services/helpscreen.h"
#include "services/helpvariant.h"

namespace {

constexpr int kHelpDataSet = 2;
constexpr int kButtonRow = 19;  // the pixels at the bottom that hold the button row
constexpr int kInterior = 24;
constexpr int kKeyEsc = 27, kKeyUp = 328, kKeyDown = 336, kKeyPgUp = 329, kKeyPgDn = 337;

// In the tips viewer a screen that cannot be saved or put back ends the program; the other
// variants print the message and go on.
bool EndsOnBackupFailure() { return GetHelpVariant() == HelpVariant::kTipsViewer; }

// The help data file's lines go to the window.
class DataIntoHelp : public HelpDataTarget {
 public:
  explicit DataIntoHelp(Help& help) : help_(help) {}
  void AddText(const char* text) override { help_.AddText(text); }
  void AddImage(const char* path) override { help_.AddImage(path); }
  void SetMargins(int left, int right) override { help_.SetMargins(left, right); }

 private:
  Help& help_;
};

}  // namespace

Help::Help(int x_, int y_, int w_, int h_) {
  // The corner is moved before the size is cut, so x 0 with width 320 becomes x 2 with width 316.
  // The two pixels left free matter to display, which puts the backup back at x - 2, y - 2.
  if (x_ < 2) x_ = 2;
  if (y_ < 2) y_ = 2;
  if (x_ + w_ > 318) w_ = 318 - x_;
  if (y_ + h_ > 198) h_ = 198 - y_;
  x = static_cast<int16_t>(x_);
  y = static_cast<int16_t>(y_);
  w = static_cast<int16_t>(w_);
  h = static_cast<int16_t>(h_);
  font = FindFont("help.GFT", kHelpDataSet);
  // Only the text colour: text cells (face 32) keep the font's own background, which a
  // freshly loaded font has in the window's colour.
  font.Set(16, -1, -1, -1, -1, -1, -1);
  line_height = static_cast<int16_t>(font.CellHeight());
  text_x = static_cast<int16_t>(x + left_margin);
  text_y = static_cast<int16_t>(y + top_margin);
  text_width = static_cast<int16_t>(w - left_margin - right_margin);
  // Rounded down to whole lines below: h 100 leaves 100 - 5 - 5 - 19 = 71 pixels, and a line
  // height of 8 makes that 64 pixels, or 8 visible lines.
  const int room = h - top_margin - bottom_margin - kButtonRow;
  // Without a font there is no line height, and so no line to show.
  text_height = static_cast<int16_t>(line_height > 0 && room > 0 ? room / line_height * line_height : 0);
  visible_lines = static_cast<int16_t>(line_height > 0 ? text_height / line_height : 0);
  // The base is private, so the conversion has to happen inside the class; make_unique could not
  // do it.
  HelpFlowTarget& target = *this;
  flow_ = std::make_unique<HelpFlow>(target, x, text_x, text_y, text_width, line_height,
                                     left_margin, right_margin);
}

Help::~Help() {
  for (int i = 0; i < line_count; ++i) delete lines[i];
}

int Help::TextWidth(const char* text) { return font.Width(text); }

bool Help::LinesFull() { return line_count >= kHelpMaxLines; }

// Takes the line over in either case: one that does not fit is deleted, so the caller must not use
// it after a false result.
bool Help::AddLine(HelpLine* line) {
  if (line_count >= kHelpMaxLines) {
    delete line;
    return false;
  }
  lines[line_count++] = line;
  return true;
}

bool Help::MakeTextLine(const char* text, int lx, int ly, int fg, int bg, int face) {
  HelpLine* line = new (std::nothrow) HelpLine(text, lx, ly, fg, bg, 1, 8, face);
  if (!line) {
    std::printf("Error: Unable to make line in Help::endo_line\n");
    std::printf("       Line No: %d  String: %s\n", line_count, text);
    return false;
  }
  return AddLine(line);
}

void Help::AddText(const char* text) { flow_->AddText(text); }

void Help::endo_line() { flow_->endo_line(); }

void Help::SetMargins(int left, int right) {
  if (GetHelpVariant() == HelpVariant::kTextOnly) return;
  flow_->SetMargins(left, right);
}

void Help::ReadDataFile(const char* path, int dataset) {
  if (GetHelpVariant() == HelpVariant::kTextOnly) return;
  DataIntoHelp into(*this);
  ReadHelpData(path, dataset, into);
}

void Help::AddImage(const char* path) {
  if (GetHelpVariant() == HelpVariant::kTextOnly) return;
  // Kept so that the pen returns to this column after the picture; only its row moves on.
  const int16_t pen_x = flow_->pen_x();
  auto picture = std::make_unique<TempBuffer>();
  *picture = path;
  const int pw = picture->Width(), ph = picture->Height();
  // A picture without a size adds no line and leaves the pen where it was.
  if (pw <= 0 || ph <= 0) return;
  if (pw > w) {
    std::printf("Error:  Image %s is too wide(%d/%d) for help information in help::AddImage\n",
                path, pw, static_cast<int>(w));
    dos::exit(1);
  }
  auto bitmap = std::make_unique<BitMap>();
  bitmap->Attach(*picture);
  BitMap* view = bitmap.get();
  flow_->set_pen(x + left_margin, flow_->pen_y() + line_height);
  const int px = x + (w - pw) / 2;
  // Without a line height the picture is one slice.
  const int slice = line_height > 0 ? line_height : ph;
  // Each slice moves the pen a full line height, even a shorter last one: a picture 20 rows high
  // with line height 8 gives slices of 8, 8 and 4 rows and takes up three lines.
  for (int row = 0; row < ph;) {
    // Tested before the line is made, since AddLine would delete a first slice that does not fit,
    // and the picture it owns with it.
    if (LinesFull()) {
      std::printf("Warning: no more help data lines in help::addimage\n");
      break;
    }
    const int rows = ph - row > slice ? slice : ph - row;
    HelpLine* line = row == 0 ? new (std::nothrow) HelpLine(picture.get(), view, px, flow_->pen_y(), rows)
                              : new (std::nothrow) HelpLine(view, px, flow_->pen_y(), 0, row, pw, rows);
    // If the first slice fails, the unique_ptrs still own the picture and its bitmap and free
    // them; if a later one fails, the slices already added stay.
    if (!line) break;
    if (row == 0) {
      // The first slice owns the picture from here on.
      picture.release();
      bitmap.release();
    }
    AddLine(line);
    flow_->set_pen(flow_->pen_x(), flow_->pen_y() + line_height);
    row += rows;
  }
  flow_->set_pen(pen_x, flow_->pen_y());
}

// Positions are compared unscrolled; the offset goes only to Draw. The whole list is scanned, so
// the result also reports lines outside a band in which nothing is drawn.
int Help::DrawLines(int from, int to, int offset) {
  int result = 0;
  for (int i = 0; i < line_count; ++i) {
    const int ly = lines[i]->GetY();
    if (ly < from)
      result |= 1;
    else if (ly >= to)
      result |= 2;
    else
      lines[i]->Draw(font, offset);
  }
  return result;
}

void Help::Step(int direction, int& offset, int& flags) {
  const int lh = line_height;
  if (direction > 0) {
    // Bit 1 of the last drawing means a line lies further down; without it the text is at its end.
    if (!(flags & 2)) return;
    offset += lh;
    Blit(DisplayBitMap, text_x, text_y + lh, DisplayBitMap, text_x, text_y, text_width,
         text_height - lh);
    q_setcolor(kInterior);
    q_rectwh(0, text_x, text_y + text_height - lh, text_width, lh);
    // With text_y 7, text height 64 and line height 8, the first step down sets offset 8 and draws
    // the band from 70 up to 79: the line at 71 appears at 63, the last row, and one at 79 sets
    // bit 1 again.
    flags = DrawLines(text_y + text_height + offset - lh - 1, text_y + text_height + offset,
                      offset);
  } else {
    if (offset < lh || lh <= 0) return;
    offset -= lh;
    // The target overlaps the source and lies below it, so the copy runs from the bottom; from the
    // top it would overwrite rows not yet read.
    BlitBottomUp(DisplayBitMap, text_x, text_y, DisplayBitMap, text_x, text_y + lh, text_width,
                 text_height - lh);
    q_setcolor(kInterior);
    q_rectwh(0, text_x, text_y, text_width, lh);
    // Lines below the top row set bit 1 here, which makes a step down possible again.
    flags = DrawLines(text_y + offset, text_y + offset + lh - 1, offset);
  }
}

int Help::display() {
  Fields group(0);
  group.TimeOut(kStandardIdleSeconds, exitabt);
  // Cleared so that a no-memory error found in the loop belongs to this window and not to earlier
  // work.
  FatalError = 0;
  FatalLine = 0;

  // Drops the saved screen on every return, after the return expression has put it back.
  struct DiscardBackup {
    ~DiscardBackup() { help_discard_screen(); }
  } discard;
  if (int rc = help_save_screen(kHelpDataSet, x, y, w, h)) {
    std::printf("Error: Unable to save screen backup to %s in help::display(%d)\n",
                help_screen_file(), rc);
    if (EndsOnBackupFailure()) dos::exit(1);
  }
  // Puts the backup back after the leave button or the out-of-memory stop.
  auto restore = [this]() {
    const int rc = PCXFILEDISPLAY(help_screen_file(), x - 2, y - 2, 0);
    if (rc == 0) return 0;
    std::printf("Error: Unable to display screen backup from %s in help::display(%d)\n",
                help_screen_file(), rc);
    if (EndsOnBackupFailure()) dos::exit(1);
    return -1;
  };

  ThreeDBox(x, y, w, h, 22, kInterior, 26);

  const int by = y + h - kButtonRow;
  const int bx = x + left_margin;
  // The lookups share one buffer: each name is copied before the next.
  auto picture = [](const char* name) { return std::string(FindImage(name, kHelpDataSet)); };
  const std::string up_u = picture("hpupup.pcx"), up_d = picture("hpupdn.pcx");
  Button up(group, up_u.c_str(), up_d.c_str(), bx, by);
  const std::string dn_u = picture("hpdnup.pcx"), dn_d = picture("hpdndn.pcx");
  Button down(group, dn_u.c_str(), dn_d.c_str(), bx + 30, by);
  const std::string pu_u = picture("hppupup.pcx"), pu_d = picture("hppupdn.pcx");
  Button page_up(group, pu_u.c_str(), pu_d.c_str(), bx + 60, by);
  const std::string pd_u = picture("hppdnup.pcx"), pd_d = picture("hppdndn.pcx");
  Button page_down(group, pd_u.c_str(), pd_d.c_str(), bx + 90, by);
  const std::string es_u = picture("hpescup.pcx"), es_d = picture("hpescdn.pcx");
  Button leave(group, es_u.c_str(), es_d.c_str(), bx + 120, by);

  int flags = DrawLines(text_y, text_y + text_height, 0);
  int offset = 0;
  int steps = 0;
  int direction = 0;
  for (;;) {
    // Input is read only when no steps are left. A page is visible_lines single steps, and those
    // beyond either end of the text do nothing in Step.
    if (steps == 0) {
      const FieldsResult r = group.DoKey(0);
      if (r.field == &leave) return restore() == 0 ? 27 : -1;
      if (r.field == &up || r.field == &down) {
        direction = r.field == &up ? -1 : 1;
        steps = 1;
      } else if (r.field == &page_up || r.field == &page_down) {
        direction = r.field == &page_up ? -1 : 1;
        steps = visible_lines;
      } else if (!r.field && r.code == kFieldsKey) {
        switch (group.GetKey()) {
          case kKeyEsc:
            // Unlike the leave button, a failure here is only printed and the result stays 27.
            if (int rc = help_restore_screen(kHelpDataSet, x, y))
              std::printf("Error: Unable to display screen backup from %s in help::display(%d)\n",
                          help_screen_file(), rc);
            return kKeyEsc;
          case kKeyUp: direction = -1; steps = 1; break;
          case kKeyDown: direction = 1; steps = 1; break;
          case kKeyPgUp: direction = -1; steps = visible_lines; break;
          case kKeyPgDn: direction = 1; steps = visible_lines; break;
          default: break;
        }
      } else if (r.empty()) {
        // The idle time-out ran its handler and the program did not leave: the window
        // closes as after Esc rather than time out again at once.
        help_restore_screen(kHelpDataSet, x, y);
        return kKeyEsc;
      }
      // Reached by a key without a meaning here, or by a page step when there are no visible
      // lines.
      if (steps == 0) continue;
    }
    --steps;
    Step(direction, offset, flags);
    // The error is cleared because the result reports it to the caller instead.
    if (FatalError == kNoMemory) {
      FatalError = 0;
      FatalLine = 0;
      return restore() == 0 ? kNoMemory : -1;
    }
  }
}
