// PCX pictures, read by the GX kit's toolkit (header, palette, whole-file and memory
// display) and by the kit's own decoder of Temp images, then drawn on the screen.
#include "fuzz/support.h"
#include "kit/bitmap.h"
#include "kit/tempbuffer.h"
#include "platform/gx/gxkernel.h"
#include "platform/gx/pcxtoolkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  const std::string path = fuzz::PutFile("MATH/IMAGES/PICTURE.PCX", data, size);
  PCXHEADER header;
  int x = 0, y = 0;
  if (PCXGETFILEHEADER(path.c_str(), &header) == 0) {
    x = header.x1;
    y = header.y1;
  }
  uint8_t palette[768];
  if (PCXGETFILEPALETTE(gxVGA_13, path.c_str(), palette) == 0) GXSETDISPLAYPALETTE(palette);
  PCXFILEDISPLAY(path.c_str(), x, y, 0);
  PCXFILEDISPLAY(path.c_str(), -x, 199 - y, 0);
  PCXBUFFERDISPLAY(data, static_cast<int32_t>(size), 0, 0, 0);

  TempBuffer picture(path.c_str());
  picture.Plot(x, y);
  picture.PlotTrans(300, 180);
  picture.PlotTransPart(-10, -10, 1, picture.Height());
  BitMap bits;
  bits.Attach(picture);
  ClipBitMapBitMap(Overlay, bits, 0, 0, DisplayBitMap, x, y, picture.Width(), picture.Height());
  ClipBitMapBitMap(Blit, DisplayBitMap, 0, 0, bits, 0, 0, 320, 200);
  return 0;
}
