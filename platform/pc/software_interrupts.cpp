/*
 * Keeps a table of 256 interrupt vectors and runs the handler of a raised one on the caller's
 * registers. Reading, writing or raising a vector lays the table out first if need be. Laying out
 * empties the table, installs the two built-in handlers and then runs the residents' load
 * functions, which may overwrite them.
 */
#include "platform/pc/software_interrupts.h"

#include <vector>

namespace pc {

namespace {

// Where DOS keeps its two handlers in this machine's memory.
constexpr FarPtr kDosEntry{0x40EB, 0x0116};
constexpr FarPtr kMultiplexEntry{0x1460, 0x0116};

SoftwareVector g_vectors[256];
bool g_laid_out = false;

std::vector<void (*)()>& residents() {
  static std::vector<void (*)()> list;
  return list;
}

void ensure_laid_out() {
  if (!g_laid_out) reset_software_vectors();
}

void dos_services(Registers& r) {
  switch (r.ah()) {
    case 0x30:
      // The major version goes in the low byte: 5.0 gives AX = 0005h.
      r.ax = static_cast<uint16_t>(kDosMinorVersion << 8 | kDosMajorVersion);
      r.bx = 0;
      r.cx = 0;
      break;
    case 0x35: {
      const FarPtr at = g_vectors[r.al()].address;
      r.es = at.segment;
      r.bx = at.offset;
      break;
    }
    default:
      break;
  }
}

void multiplex(Registers&) {}

}  // namespace

SoftwareVector software_vector(int n) {
  ensure_laid_out();
  if (n < 0 || n > 255) return SoftwareVector{};
  return g_vectors[n];
}

void set_software_vector(int n, SoftwareVector v) {
  ensure_laid_out();
  if (n >= 0 && n <= 255) g_vectors[n] = v;
}

void int86x(int n, Registers& regs) {
  ensure_laid_out();
  if (n < 0 || n > 255) return;
  if (SoftwareHandler h = g_vectors[n].handler) h(regs);
}

void add_resident(void (*load)()) { residents().push_back(load); }

void reset_software_vectors() {
  // Set before the load functions run: they may write vectors, and ensure_laid_out would otherwise
  // start the lay-out again without end.
  g_laid_out = true;
  for (SoftwareVector& v : g_vectors) v = SoftwareVector{};
  g_vectors[kIntDos] = SoftwareVector{kDosEntry, dos_services};
  g_vectors[kIntMultiplex] = SoftwareVector{kMultiplexEntry, multiplex};
  for (void (*load)() : residents()) load();
}

}  // namespace pc
