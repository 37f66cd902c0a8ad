// The five sets of level pictures and tile colours, one per level in turn, and the set in
// use since the last level was drawn.
#pragma once

struct TessraPictureSet_t {
  const char* background;
  const char* shadow;
  const char* banner;
  const char* slot;
  const char* marker;
  int face;         // colour of a tile face
  int marked_face;  // the face colour of a tile in a found equation
  int frame1;       // the marking's top and right edges
  int frame2;       // its left and bottom edges
};

constexpr int kPictureSets = 5;
extern const TessraPictureSet_t kPictureSet[kPictureSets];

// The set in use (index 0..4) and its choice for a level index (level mod 5).
extern int current_picture_set;
inline const TessraPictureSet_t& picture_set() { return kPictureSet[current_picture_set]; }
void choose_picture_set(int level);
