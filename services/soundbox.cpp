#include "services/soundbox.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "kit/button.h"
#include "kit/draw.h"
#include "kit/fields.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/tempbuffer.h"
#include "platform/gx/gxgraphics.h"
#include "services/grobject.h"
#include "services/highlight.h"
#include "services/music.h"
#include "services/soundswitch.h"

namespace {

// The box's colours: light edge, face and dark edge of the bevels.
constexpr int kLight = 33, kFace = 34, kDark = 35;
constexpr int kFrameColour = 14;
constexpr int kLevel = 16;

constexpr int kSaveX = 98, kSaveY = 58, kSaveW = 124, kSaveH = 84;
constexpr int kSwitchX = 106, kEffectsY = 70, kMusicY = 84, kInstructionsY = 112;
constexpr int kTextX = 121;
constexpr int kTrackX = 127, kTrackY = 102, kTrackLength = 52;
constexpr int kMarkerY = 98;

enum Row { kEffectsRow = 0, kMusicRow = 1, kInstructionsRow = 2 };

// The music's operations work on the one music state of the program, whichever object
// calls them. This object is never destroyed: its destructor would stop the game's music.
BackgroundMusic& Music() {
  static BackgroundMusic* music = new BackgroundMusic;
  return *music;
}

bool with_instructions() { return sound_data_set == 1; }

// Whether opening the box switches audio instructions off: without their row, in every
// game but Twinlock; Twinlock leaves the switch alone when a pupil id is set.
bool clears_audio_instructions() {
  if (with_instructions()) return false;
  if (GetSoundVariant() != SoundVariant::kTwinlock) return true;
  const char* nid = std::getenv("NID");
  return nid == nullptr || std::atol(nid) == 0;
}

void TrackPiece(int x, int length) {
  GRSETCOLOR(kLight);
  GRSETLINESTYLE(0xFFFF, 1);
  GRMOVETO(x, kTrackY);
  GRLINEREL(length, 0);
}

// Everything the box holds while it is open; members are destroyed in reverse order, so
// the switches, arrows and OK button go before the fonts, pictures and the group.
struct Box {
  Fields group{kFieldsStandard};
  TempBuffer saved;
  TempBuffer dndot, updot, larrow, rarrow;
  HighlightList frames;
  Font button_font;
  Font row_font;
  // The instructions switch stays an empty object outside the group unless its row is shown.
  std::unique_ptr<GRObject> effects = std::make_unique<GRObject>();
  std::unique_ptr<GRObject> music = std::make_unique<GRObject>();
  std::unique_ptr<GRObject> instructions = std::make_unique<GRObject>();
  std::unique_ptr<GRObject> left = std::make_unique<GRObject>();
  std::unique_ptr<GRObject> right = std::make_unique<GRObject>();
  std::unique_ptr<Button> ok;
  int volume = 0;

  TempBuffer& Dot(int on) { return on ? dndot : updot; }

  void RowText(int row) {
    static const char* const kTitles[] = {"Sound Effects", "Background", "Audio Instructions"};
    const int on = row == kEffectsRow  ? sound_effects_on()
                   : row == kMusicRow ? music_on()
                                      : audio_instructions_on();
    static const int kY[] = {68, 82, 110};
    char text[40];
    std::snprintf(text, sizeof text, "%s%s", kTitles[row], on ? " On  " : " Off");
    row_font.Plot(text, kTextX, kY[row]);
  }

  void Act(int row) {
    switch (row) {
      case kEffectsRow:
        if (sound_effects_on()) clear_sound_effects();
        else set_sound_effects();
        effects->Change(Dot(sound_effects_on()), 0, 0, -1, -1);
        RowText(kEffectsRow);
        break;
      case kMusicRow:
        // The music is stopped while its switch is still on: Stop does nothing once the
        // switch is off.
        if (music_on()) {
          Music().Stop();
          clear_music();
        } else {
          set_music();
          Music().Play();
        }
        music->Change(Dot(music_on()), 0, 0, -1, -1);
        RowText(kMusicRow);
        break;
      case kInstructionsRow:
        if (!with_instructions()) break;
        if (audio_instructions_on()) clear_audio_instructions();
        else set_audio_instructions();
        RowText(kInstructionsRow);
        instructions->Change(Dot(audio_instructions_on()), 0, 0, -1, -1);
        break;
      default:
        break;
    }
  }

  // Runs the box until it is closed.
  void Run() {
    for (;;) {
      const FieldsResult r = group.DoKey(0);
      if (r.field == ok.get()) break;
      // The idle time-out has already left the program through exitabt; should that
      // return, the box closes rather than wait on a time-out that is over.
      if (r.empty()) break;
      if (r.field == nullptr) {
        if (r.code != kFieldsKey) continue;
        const int key = group.GetKey();
        if (key == 13 || key == 27) break;
        switch (key) {
          case 32: Act(frames.Current()); break;
          case 328: frames.Prev(); break;
          case 336: frames.Next(); break;
          case 331: change_volume(1, &volume); break;
          case 333: change_volume(2, &volume); break;
          default: break;
        }
        continue;
      }
      if (r.field == effects.get()) {
        frames.Select(kEffectsRow);
        Act(kEffectsRow);
      } else if (r.field == music.get()) {
        frames.Select(kMusicRow);
        Act(kMusicRow);
      } else if (with_instructions() && r.field == instructions.get()) {
        frames.Select(kInstructionsRow);
        Act(kInstructionsRow);
      } else if (r.field == left.get()) {
        change_volume(1, &volume);
      } else if (r.field == right.get()) {
        change_volume(2, &volume);
      }
    }
  }
};

}  // namespace

void draw_volume_bar(int volume) {
  ThreeDRect(volume * 3 + kTrackX, kMarkerY, 6, 9, kLight, kFace, kDark);
}

void change_volume(int direction, int* volume) {
  int v = *volume;
  const int keep = q_getcolor();
  q_setcolor(kFace);
  q_rectangle(0, v * 3 + kTrackX, kMarkerY, v * 3 + kTrackX + 5, kMarkerY + 9);
  q_setcolor(keep);
  TrackPiece(v * 3 + kTrackX, 5);
  if (direction == 1) {
    if (v > 0) --v;
  } else if (v < 15) {
    ++v;
  }
  *volume = v;
  set_music_volume(v);
  draw_volume_bar(v);
}

int sound_settings() {
  if (!(sound_status & kSoundDigitalFound)) return 0;

  int result = 0;
  {
    Box box;
    box.saved.Get(kSaveX, kSaveY, kSaveW, kSaveH);
    box.dndot = FindImage("dndot.pcc", sound_data_set);
    box.updot = FindImage("updot.pcc", sound_data_set);
    box.larrow = FindImage("larrow.pcc", sound_data_set);
    box.rarrow = FindImage("rarrow.pcc", sound_data_set);
    box.volume = music_volume();

    ThreeDBox(100, 60, 120, 80, kLight, kFace, kDark);
    box.button_font = FindFont("bit5x4.gft", 2);
    if (clears_audio_instructions()) clear_audio_instructions();

    box.effects->Init(box.group, box.Dot(sound_effects_on()), kSwitchX, kEffectsY, 0, 0, -1, -1, kLevel);
    box.music->Init(box.group, box.Dot(music_on()), kSwitchX, kMusicY, 0, 0, -1, -1, kLevel);
    box.frames.Add(kSwitchX, kEffectsY, 9, 9, kFrameColour, 1);
    box.frames.Add(kSwitchX, kMusicY, 9, 9, kFrameColour, 1);
    if (with_instructions()) {
      box.instructions->Init(box.group, box.Dot(audio_instructions_on()), kSwitchX, kInstructionsY,
                            0, 0, -1, -1, kLevel);
      box.frames.Add(kSwitchX, kInstructionsY, 9, 9, kFrameColour, 1);
    }

    box.ok = std::make_unique<Button>(box.group, 143, 124, 34, 12, "OK", box.button_font, "");
    box.row_font = FindFont("smt13.gft", 2);
    box.row_font.Set(15, kFace, 1, 8, 0, -1, -1);
    box.RowText(kEffectsRow);
    ThreeDRect(119, 81, 69, 28, kDark, kFace, kLight);
    TrackPiece(kTrackX, kTrackLength);
    box.left->Init(box.group, box.larrow, 121, 98, 0, 0, -1, -1, kLevel);
    box.right->Init(box.group, box.rarrow, 178, 98, 0, 0, -1, -1, kLevel);
    draw_volume_bar(box.volume);
    box.RowText(kMusicRow);
    if (with_instructions()) box.RowText(kInstructionsRow);

    box.frames.Select(0);
    box.Run();

    // The switches and arrows take their sprites off (the box shows again behind them)
    // before the covered screen area is put back.
    box.left.reset();
    box.right.reset();
    // A button does not leave its group by itself.
    box.group.remove(box.ok.get());
    box.ok.reset();
    box.effects.reset();
    box.music.reset();
    box.instructions.reset();
    box.saved.Plot(kSaveX, kSaveY);
    result = save_sound_settings();
  }
  return result;
}
