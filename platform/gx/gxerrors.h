// Result codes of the GX kit calls: 0 for success, a negative code for each failure.
// Every GX call of platform/gx returns one of these (or, for the size and free-memory
// queries, a count that is never negative on success).
#pragma once

enum : int {
  gxSUCCESS = 0,
  gxERR_FILEOPEN = -10,   // the file does not open (missing, or a path that does not resolve)
  gxERR_FILEREAD = -11,   // a read failed, or the file is shorter than its own header says
  gxERR_FILEWRITE = -12,  // the file cannot be created or written
  gxERR_BADFILE = -13,    // not a picture the kit shows: a broken or unsupported PCX file
  gxERR_BADFONT = -14,    // a font file that breaks the limits of the .gft layout
  gxERR_NOMEMORY = -26,   // no memory for the block the call needs
  gxERR_DISPLAY = -30,    // a display type the kit does not drive
  gxERR_NODISPLAY = -31,  // graphics mode asked for before a display type was chosen
  gxERR_MODE = -32,       // a mode other than 0 (text) and 1 (graphics)
  gxERR_RANGE = -33,      // coordinates, sizes or a page outside what the call allows
  gxERR_BUFFER = -34,     // a memory block too small for the picture it must hold
  gxERR_MEMTYPE = -35,    // a memory type the kit does not offer
  gxERR_BADPARAM = -36,   // a null pointer or other unusable argument
  gxERR_NOFONT = -40,     // the font header holds no loaded font, or no font is current
};
