/*
 * Holds the table of level picture sets and picks the one in use from the level index.
 */
#include "games/tiles/pictureset.h"

const TessraPictureSet_t kPictureSet[kPictureSets] = {
    {"tsrabg91.pcx", "tsrash91.pcx", "tsrabnr1.pcx", "tilen91.pcx", "tilesh91.pcx", 38, 116, 114, 123},
    {"tsrabg92.pcx", "tsrash92.pcx", "tsrabnr2.pcx", "tilen92.pcx", "tilesh92.pcx", 140, 143, 142, 139},
    {"tsrabg93.pcx", "tsrash93.pcx", "tsrabnr3.pcx", "tilen93.pcx", "tilesh93.pcx", 232, 233, 234, 158},
    {"tsrabg94.pcx", "tsrash94.pcx", "tsrabnr4.pcx", "tilen94.pcx", "tilesh94.pcx", 106, 109, 112, 216},
    {"tsrabg95.pcx", "tsrash95.pcx", "tsrabnr5.pcx", "tilen95.pcx", "tilesh95.pcx", 38, 116, 114, 123},
};

// picture_set() indexes with this unchecked, so it must stay within 0..4.
int current_picture_set = 0;

void choose_picture_set(int level) {
  // The remainder keeps the sign of level: -1 gives -1, then 4.
  int n = level % kPictureSets;
  if (n < 0) n += kPictureSets;
  current_picture_set = n;
}
