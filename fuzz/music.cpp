// XMI and MIDI music: registered with the music driver and played as the games do, and
// then, when the driver's checks take the file, handed to the synthesiser library's
// converter and parser from a copy that ends at a page the process may not read, so that
// a library read past the data it was given stops the harness at once.
#include <sys/mman.h>
#include <unistd.h>
#include <wildmidi_lib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/support.h"
#include "platform/sound/musiccheck.h"
#include "platform/sound/setup.h"
#include "services/sounddrv.h"

namespace {

// A copy of bytes that ends right before a page without access.
class GuardedCopy {
 public:
  GuardedCopy(const uint8_t* data, size_t size) : size_(size) {
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    span_ = (size + page - 1) / page * page + page;
    void* m = ::mmap(nullptr, span_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) fuzz::Fail("no memory for a guarded copy");
    base_ = static_cast<uint8_t*>(m);
    if (::mprotect(base_ + span_ - page, page, PROT_NONE) != 0) fuzz::Fail("no guard page");
    bytes_ = base_ + span_ - page - size;
    if (size) std::memcpy(bytes_, data, size);
  }
  ~GuardedCopy() { ::munmap(base_, span_); }
  GuardedCopy(const GuardedCopy&) = delete;
  GuardedCopy& operator=(const GuardedCopy&) = delete;
  uint8_t* data() { return bytes_; }
  uint32_t size() const { return static_cast<uint32_t>(size_); }

 private:
  uint8_t* base_ = nullptr;
  uint8_t* bytes_ = nullptr;
  size_t size_ = 0;
  size_t span_ = 0;
};

// Parses a MIDI file the checks took, without its copyright notices as the driver hands
// it over, and renders the start of it.
void PlayMidi(const uint8_t* data, uint32_t size) {
  GuardedCopy copy(data, size);
  std::vector<uint32_t> notices;
  snd::midi_well_formed(copy.data(), copy.size(), &notices);
  snd::drop_copyright_notices(copy.data(), notices);
  midi* song = WildMidi_OpenBuffer(copy.data(), copy.size());
  if (!song) {
    WildMidi_ClearError();
    return;
  }
  static int8_t out[16384];
  WildMidi_GetOutput(song, out, sizeof out);
  WildMidi_Close(song);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  const auto length = static_cast<uint32_t>(size);
  if (SndRegisterSequence(data, static_cast<int32_t>(length)) != 0 && SndPlaySequence(0) == 1) {
    int16_t out[2 * 1024];
    snd::mix(out, 1024);
    SndStopSequence();
  }

  GuardedCopy file(data, size);
  if (snd::midi_well_formed(file.data(), file.size())) PlayMidi(file.data(), file.size());
  if (!snd::xmi_well_formed(file.data(), file.size())) return 0;
  uint8_t* converted = nullptr;
  uint32_t converted_size = 0;
  if (WildMidi_ConvertBufferToMidi(file.data(), file.size(), &converted, &converted_size) != 0 || !converted) {
    WildMidi_ClearError();
    return 0;
  }
  if (snd::midi_well_formed(converted, converted_size)) PlayMidi(converted, converted_size);
  std::free(converted);
  return 0;
}
