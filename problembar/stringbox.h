// StringBox: a one-line text entry field in a bevelled box, with a cursor, insert and
// overwrite modes and the usual editing keys; the problem bar's answer boxes are three.
#pragma once
#include <cstdint>
#include <memory>

#include "kit/field.h"

class Fields;
class Font;

class StringBox : public Field {
 public:
  // Empty: no buffer, no place, no font, insert mode, all colours 0 (Reset sizes it).
  StringBox();
  // A box of `length` characters in the group at (x, y, w, h), with its own font loaded
  // from `font_file`, holding `text` (cut to the length); drawn at once.
  StringBox(Fields& group, int x, int y, int w, int h, int length, const char* text,
            const char* font_file);
  // A box of `length` characters that takes `limit` of them now, in no group, with the
  // given colours; not drawn.
  StringBox(int x, int y, int w, int h, int length, int limit, const char* font_file,
            const char* text, int font_color, int cursor_color, int interior_color,
            int light_edge_color, int dark_edge_color);
  // A buffer of `length` characters that takes none until Reset gives a length.
  explicit StringBox(int length);
  ~StringBox() override;

  // Re-purposes the box: a non-zero length, position or size replaces the old one, the
  // text replaces the contents (null empties them), a non-null font replaces the font
  // (the box no longer owns one) and each colour of 0 or more replaces the old one.
  // Does not draw.
  void Reset(int x, int y, int w, int h, int length, const char* text, Font* font,
             int font_color, int cursor_color, int interior_color, int light_edge_color,
             int dark_edge_color);

  // The frame and the contents.
  void DisplayBox();
  // The inside, the text and (while the box is its group's active field) the cursor.
  void DrawBuffer();
  // Makes the box its group's active field and redraws it with the cursor.
  void Activate();

  void deactivate() override;
  // Puts the cursor under the click and activates the box; 0.
  int ClickWork(int x, int y) override;
  // Edits the text; 1 for the keys that leave the box (Tab, Enter, Esc, Shift-Tab, F1..F12).
  int Key(int key) override;

  // The text (null when the box has no buffer); the caller may shorten it in place.
  char* GetString() { return buffer.get(); }
  // Copies at most the accepted length of `text` and puts the cursor after it; null
  // empties the box and leaves the cursor. Does not draw.
  void SetString(const char* text);
  int GetCursorPos() const { return cursor_pos; }
  // Moves the cursor (kept within the text) and redraws.
  void SetCursorPos(int pos);
  // A frame in the standard colours at the given place, then the contents at the box's own.
  void RestoreBox(int x, int y, int w, int h);

  int16_t BufferLength() const { return buffer_len; }
  int16_t CurrentLength() const { return current_buffer_len; }
  int InsertMode() const { return insert_mode; }
  Font* GetFont() const { return font; }
  int FontColor() const { return font_color; }
  int CursorColor() const { return cursor_color; }
  int InteriorColor() const { return box_interior_color; }
  int LightEdgeColor() const { return light_edge_color; }
  int DarkEdgeColor() const { return dark_edge_color; }

 private:
  // A buffer of length + 1 zero bytes; false (with the kit's no-memory state at `line`)
  // when there is no memory.
  bool Allocate(int length, int line);
  int TextLength() const;
  bool IsActive() const;
  // Removes the character at index i, moving the rest of the accepted length left.
  void DeleteAt(int i);

  int16_t buffer_len = 0;
  int16_t current_buffer_len = 0;
  std::unique_ptr<char[]> buffer;
  int16_t cursor_pos = 0;
  int16_t insert_mode = 1;
  Font* font = nullptr;
  int16_t font_resident = 0;
  int16_t light_edge_color = 0;
  int16_t dark_edge_color = 0;
  int16_t box_interior_color = 0;
  int16_t font_color = 0;
  int16_t cursor_color = 0;
};
