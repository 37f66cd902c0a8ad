// The resident sound drivers as the games call them: presence tests, the digitised-sound
// and music calls, loading a whole sound or music file, and the ".abt" sample decoder.
// Without a positive presence test none of the driver calls is made.
#pragma once
#include <cstdint>

#include "platform/sound/digital.h"

// The record handed to the digitised-sound driver: samples, count, playing flag, rate.
using SoundRecord = snd::SoundRecord;

// 1 when a digitised-sound driver is resident (the marks "KERN", or "MIDI" with a music
// driver that carries digitised sound), else 0.
int SndDriverPresent();
// 1 when the music driver is resident (the marks "MIDI"), else 0.
int SndMusicDriverPresent();

// Non-zero while a sample plays.
int SndSampleStatus();
// Prepares a decoded sample for playing; once after decoding.
void SndPrepareSample(SoundRecord* record);
// Starts a prepared sample; may be repeated on the same record.
void SndPlayPrepared(SoundRecord* record);
// Stops the sample that plays.
void SndStopSample();
// Returns when no sample plays; it polls without a limit.
void SndWaitSample();

// Registers music data of `length` bytes: 0 refused, 1 the driver took its own copy (the
// caller may free the data), any other value the driver uses the caller's data.
int SndRegisterSequence(const void* data, int32_t length);
// Plays sequence n of the registered data (the games always play 0); the driver's answer.
int SndPlaySequence(int n);
// Stops the music.
void SndStopSequence();
// Sets the music volume, per cent 0 ... 100; the games pass 0 as the second value.
void SndSetMusicVolume(int percent, int second);

// A new far block (farmalloc) of the file's size holding the file, or null when the file
// cannot be opened, sized or held (an empty file included). A read that fails part-way ends
// the reading: the rest of the block is zero. The size goes to `size` when given.
// The caller frees the block with farfree.
uint8_t* SndLoadFile(const char* path, int32_t* size);

// Sample files (".abt"): the 9 bytes before the first code.
constexpr uint32_t kSampleHeaderSize = 9;
// The sample count L of a sample file of `size` bytes (0 when it is too short for its
// header).
uint16_t SndSampleCount(const uint8_t* file, uint32_t size);
// The sample rate at offset 2 (0 when the file is too short for it).
uint16_t SndSampleRate(const uint8_t* file, uint32_t size);
// Decodes a sample file of `size` bytes into `target`, which holds at least L bytes.
// Returns the number of samples written: L for a whole file, fewer when its codes end
// early, 0 when it has no header. Never reads past the file nor writes past L bytes.
uint16_t SndDecodeSample(const uint8_t* file, uint32_t size, uint8_t* target);
