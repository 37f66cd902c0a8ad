/*
 * Holds one line of text in a zero-terminated buffer, edits it key by key and redraws it inside a
 * bevelled frame. A change goes first into the buffer and the cursor index, and DrawBuffer then
 * paints both from there; SetString and Reset leave that drawing to the caller. Two lengths rule
 * the edits: buffer_len is what the memory holds, current_buffer_len how much of it the box
 * accepts now. The group's active pointer decides whether a cursor is drawn, so it has to be set
 * before the redraw.
 */
#include "problembar/stringbox.h"

#include <cstring>
#include <new>

#include "kit/draw.h"
#include "kit/fatal.h"
#include "kit/fields.h"
#include "kit/font.h"

namespace {

// Codes above 255 are 256 plus the BIOS scan code: F1 has scan code 59, which gives 315.
enum : int {
  kBackspace = 8,
  kTab = 9,
  kEnter = 13,
  kEsc = 27,
  kShiftTab = 271,
  kF1 = 315,
  kLastLeavingKey = 326,  // F10 and the two codes after it
  kHome = 327,
  kLeft = 331,
  kRight = 333,
  kEnd = 335,
  kInsert = 338,
  kDelete = 339,
};

// Standard colours of a box made with its own font.
constexpr int kLightEdge = 22;
constexpr int kDarkEdge = 26;
constexpr int kInterior = 24;
constexpr int kText = 15;

// Places of the out-of-memory reports, one per sizing constructor and Reset.
constexpr int kLineGroupBox = 58;
constexpr int kLineColouredBox = 105;
constexpr int kLineBufferBox = 139;
constexpr int kLineReset = 171;

bool IsLeavingKey(int key) {
  return key == kTab || key == kEnter || key == kEsc || key == kShiftTab ||
         (key >= kF1 && key <= kLastLeavingKey);
}

// Keeps the kit's drawing colour across a drawing.
class SavedColour {
 public:
  SavedColour() : colour_(q_getcolor()) {}
  ~SavedColour() { q_setcolor(colour_); }

 private:
  int colour_;
};

}  // namespace

// Without a buffer, SetString and the editing keys do nothing, so a Reset with a length above 0
// has to come before the text can be used.
StringBox::StringBox() = default;

StringBox::StringBox(Fields& group, int x, int y, int w, int h, int length, const char* text,
                     const char* font_file) {
  // The lengths are set only once the memory is there. After a failure both stay 0 and SetString
  // returns at once, so the constructor still runs to its end.
  if (Allocate(length, kLineGroupBox)) buffer_len = current_buffer_len = static_cast<int16_t>(length);
  group.add(this);
  hit = Rect(x, y, w, h);
  font = new Font(font_file);
  font_resident = 1;
  light_edge_color = kLightEdge;
  dark_edge_color = kDarkEdge;
  box_interior_color = kInterior;
  font_color = kText;
  cursor_color = kText;
  if (text != nullptr) SetString(text);
  DisplayBox();
}

StringBox::StringBox(int x, int y, int w, int h, int length, int limit, const char* font_file,
                     const char* text, int font_colour, int cursor_colour, int interior_colour,
                     int light_edge_colour, int dark_edge_colour) {
  if (Allocate(length, kLineColouredBox)) {
    buffer_len = static_cast<int16_t>(length);
    // The accepted length never exceeds what the buffer holds.
    current_buffer_len = static_cast<int16_t>(limit < 0 ? 0 : (limit > length ? length : limit));
  }
  hit = Rect(x, y, w, h);
  font = new Font(font_file);
  font_resident = 1;
  font_color = static_cast<int16_t>(font_colour);
  cursor_color = static_cast<int16_t>(cursor_colour);
  box_interior_color = static_cast<int16_t>(interior_colour);
  light_edge_color = static_cast<int16_t>(light_edge_colour);
  dark_edge_color = static_cast<int16_t>(dark_edge_colour);
  SetString(text);
}

StringBox::StringBox(int length) {
  // current_buffer_len stays 0, so typed characters are refused and SetString cuts its text to
  // nothing.
  if (Allocate(length, kLineBufferBox)) buffer_len = static_cast<int16_t>(length);
}

StringBox::~StringBox() {
  // Deletes only a font the box loaded itself; one handed over through Reset belongs to its giver
  // and must outlive its use here.
  if (font_resident == 1) delete font;
}

bool StringBox::Allocate(int length, int line) {
  if (length < 0) length = 0;
  // The old buffer is replaced only after the new one has been obtained, so a failed call leaves
  // the text as it was.
  char* fresh = new (std::nothrow) char[static_cast<size_t>(length) + 1]();
  if (fresh == nullptr) {
    FatalError = kNoMemory;
    FatalLine = static_cast<int16_t>(line);
    return false;
  }
  buffer.reset(fresh);
  return true;
}

int StringBox::TextLength() const { return buffer ? static_cast<int>(std::strlen(buffer.get())) : 0; }

bool StringBox::IsActive() const { return fields != nullptr && fields->active == this; }

void StringBox::Reset(int x, int y, int w, int h, int length, const char* text, Font* new_font,
                      int font_colour, int cursor_colour, int interior_colour,
                      int light_edge_colour, int dark_edge_colour) {
  if (length > 0) {
    // A length that fits the existing buffer changes only this limit; the memory stays, and a
    // later Reset can raise the limit again up to buffer_len.
    current_buffer_len = static_cast<int16_t>(length);
    if (!buffer) {
      if (!Allocate(length, kLineReset)) {
        current_buffer_len = 0;
        return;
      }
      buffer_len = static_cast<int16_t>(length);
    } else if (length > buffer_len) {
      // The box grows to the new length, so that it never takes more than its buffer
      // holds; without memory it keeps its buffer and takes what that holds.
      if (Allocate(length, kLineReset)) {
        buffer_len = static_cast<int16_t>(length);
        cursor_pos = 0;
      } else {
        current_buffer_len = buffer_len;
      }
    }
  }
  // Zero means "keep", so a box cannot be moved to column 0 or row 0 this way.
  if (x != 0) hit.r.x = static_cast<int16_t>(x);
  if (y != 0) hit.r.y = static_cast<int16_t>(y);
  if (w != 0) hit.r.w = static_cast<int16_t>(w);
  if (h != 0) hit.r.h = static_cast<int16_t>(h);
  // Has to follow the length changes above, because SetString cuts and clears by
  // current_buffer_len.
  SetString(text);
  if (new_font != nullptr) {
    if (font_resident == 1) delete font;
    font = new_font;
    font_resident = 0;
  }
  if (font_colour >= 0) font_color = static_cast<int16_t>(font_colour);
  if (cursor_colour >= 0) cursor_color = static_cast<int16_t>(cursor_colour);
  if (interior_colour >= 0) box_interior_color = static_cast<int16_t>(interior_colour);
  if (light_edge_colour >= 0) light_edge_color = static_cast<int16_t>(light_edge_colour);
  if (dark_edge_colour >= 0) dark_edge_color = static_cast<int16_t>(dark_edge_colour);
}

void StringBox::DisplayBox() {
  const int x = hit.r.x, y = hit.r.y, w = hit.r.w, h = hit.r.h;
  if (w <= 0 || h <= 0) return;
  SavedColour saved;
  // The whole area is filled dark and the light top and left edges go over it, which leaves the
  // right and bottom edges dark. With x 10 and w 50 the dark fill spans 10 to 59 and the light top
  // edge 10 to 58.
  q_setcolor(dark_edge_color);
  rect(x, y, x + w - 1, y + h - 1);
  q_setcolor(light_edge_color);
  rect(x, y, x + w - 2, y);
  rect(x, y, x, y + h - 1);
  DrawBuffer();
}

void StringBox::DrawBuffer() {
  const int x = hit.r.x, y = hit.r.y, w = hit.r.w, h = hit.r.h;
  if (w <= 2 || h <= 2) return;
  SavedColour saved;
  q_setcolor(box_interior_color);
  rect(x + 1, y + 1, x + w - 2, y + h - 2);
  if (font == nullptr || !buffer) return;

  int fg = 0, bg = 0, halign = 0, valign = 0, face = 0;
  // A borrowed font may serve other drawing too, so its colours, alignment and face are read here
  // and put back after the plot; the box's own font is simply left set.
  const bool keep = font_resident == 0;
  if (keep) {
    font->GetColor(&fg, &bg);
    font->GetAlign(&halign, &valign);
    font->GetFace(&face);
  }
  font->Set(font_color, box_interior_color, 1, 4, 0, -1, -1);
  font->Plot(buffer.get(), x + 1, y + h / 2);
  if (keep) font->Set(fg, bg, halign, valign, face, -1, -1);

  if (IsActive()) {
    // The text is cut at the cursor for a moment, so that Width measures just the part before it;
    // the character must go back before anything else reads the buffer.
    char* at = buffer.get() + cursor_pos;
    const char cut = *at;
    *at = '\0';
    const int cx = x + 1 + font->Width(buffer.get());
    *at = cut;
    q_setcolor(cursor_color);
    rect(cx, y + 1, cx, y + h - 2);
  }
}

void StringBox::Activate() {
  if (fields != nullptr) fields->activate(this);
  DrawBuffer();
}

// The cursor disappears only if the group's active pointer has already left this box when the call
// comes.
void StringBox::deactivate() { DrawBuffer(); }

int StringBox::ClickWork(int x, int) {
  cursor_pos = 0;
  if (buffer && font != nullptr) {
    // Character widths are taken off the click's distance until it is used up, and the cursor
    // lands before the character that was hit. With widths of 6 and a click 14 pixels in, 14
    // becomes 8, 2, then -4, so the cursor stands at 2. A click past the text puts it at the end.
    int d = x - hit.r.x;
    for (const char* p = buffer.get(); *p != '\0'; ++p) {
      d -= font->Width(*p);
      if (d <= 0) break;
      ++cursor_pos;
    }
  }
  Activate();
  return 0;
}

void StringBox::DeleteAt(int i) {
  char* b = buffer.get();
  // The count includes the zero at index current_buffer_len, so the text stays terminated. With an
  // accepted length of 5, deleting index 1 of "abc" moves the bytes at 2 to 5 down by one and
  // gives "ac". The index must lie within the text.
  std::memmove(b + i, b + i + 1, static_cast<size_t>(current_buffer_len - i));
}

int StringBox::Key(int key) {
  // After SetString with a null text the cursor may stand past the (now empty) text; it
  // comes back to the text's end before any key uses it, so that every edit stays in
  // the buffer.
  const int len = TextLength();
  if (cursor_pos > len) cursor_pos = static_cast<int16_t>(len);
  if (IsLeavingKey(key)) {
    // The group is left with no active field; the result 1 tells the caller that the key was not
    // used for editing.
    if (fields != nullptr) fields->activate(nullptr);
    return 1;
  }
  if (!buffer) return 0;
  switch (key) {
    case kBackspace:
      if (cursor_pos == 0) return 0;
      --cursor_pos;
      DeleteAt(cursor_pos);
      break;
    case kHome:
      cursor_pos = 0;
      break;
    case kLeft:
      if (cursor_pos > 0) --cursor_pos;
      break;
    case kRight:
      if (cursor_pos < len) ++cursor_pos;
      break;
    case kEnd:
      cursor_pos = static_cast<int16_t>(len);
      break;
    case kInsert:
      insert_mode = insert_mode ? 0 : 1;
      return 0;
    case kDelete:
      if (cursor_pos >= len) return 0;
      DeleteAt(cursor_pos);
      break;
    default: {
      if (key < 32 || key > 126) return 0;
      const char c = static_cast<char>(key);
      if (len >= current_buffer_len) return 0;
      // The text must also fit between the edges: in a box 50 wide, 40 pixels of text take a
      // character of 7 (47 is below 48) but not one of 8.
      if (font == nullptr || font->Width(buffer.get()) + font->Width(c) >= hit.r.w - 2) return 0;
      char* b = buffer.get();
      // Shifts the tail right without touching the zero at current_buffer_len. With an accepted
      // length of 5 and the cursor at 1 in "acd", three bytes move and typing b gives "abcd". At
      // the last accepted place there is nothing to shift.
      if (insert_mode && current_buffer_len - 1 > cursor_pos) {
        std::memmove(b + cursor_pos + 1, b + cursor_pos,
                     static_cast<size_t>(current_buffer_len - 1 - cursor_pos));
      }
      b[cursor_pos] = c;
      ++cursor_pos;
      break;
    }
  }
  DrawBuffer();
  return 0;
}

void StringBox::SetString(const char* text) {
  if (!buffer) return;
  char* b = buffer.get();
  if (text == nullptr) {
    std::memset(b, 0, static_cast<size_t>(current_buffer_len) + 1);
    return;
  }
  int c = static_cast<int>(std::strlen(text));
  if (c > current_buffer_len) c = current_buffer_len;
  // The text may be the buffer itself, shortened by the caller.
  std::memmove(b, text, static_cast<size_t>(c));
  // Clears the rest up to and including index current_buffer_len, the terminator the editing keys
  // rely on. With an accepted length of 5, "ab" clears indexes 2 to 5, and a text of seven
  // characters is cut to five and clears index 5 alone.
  std::memset(b + c, 0, static_cast<size_t>(current_buffer_len - c) + 1);
  cursor_pos = static_cast<int16_t>(c);
}

void StringBox::SetCursorPos(int pos) {
  const int len = TextLength();
  cursor_pos = static_cast<int16_t>(pos < 0 ? 0 : (pos > len ? len : pos));
  DrawBuffer();
}

// Ignores the box's own edge colours. The dark fill covers the inside as well, so the contents
// have to be drawn after it.
void StringBox::RestoreBox(int x, int y, int w, int h) {
  {
    SavedColour saved;
    q_setcolor(kDarkEdge);
    rect(x, y, x + w - 1, y + h - 1);
    q_setcolor(kLightEdge);
    rect(x, y, x + w - 2, y);
    rect(x, y, x, y + h - 2);
  }
  DrawBuffer();
}
