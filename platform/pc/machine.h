// The virtual PC as a whole: its start-up, the display in use, the program's orderly exit,
// and the polling rules that keep a waiting program from using the processor.
//
// Polling: every BIOS keyboard check, mouse read and tick read first hands the display's
// waiting events to the keyboard and the mouse (so a program that polls in a tight loop
// still keeps the window alive) and shows the picture when it changed. A read that finds
// nothing new (no key, the same mouse state, the same tick) is an empty poll; after three
// empty polls in a row the machine waits until the next input or the next tick boundary,
// whichever comes first. Under a virtual clock that wait moves the time on instead.
#pragma once
#include <memory>

#include "platform/pc/backend.h"
#include "platform/pc/frame.h"

namespace pc {

// Selects and starts the display: the scripted headless one when the environment setting
// SUITE_SCRIPT names a script (scripted_display.h), else the SDL window. Called by main
// right after dos::startup, before anything else. From then on standard output also
// reaches the screen (dos::route_standard_output). Also catches SIGINT from the terminal
// and turns it into the Ctrl-C vector.
void startup();

// Puts every part of the PC as at power-on (video, DAC, keyboard, mouse driver, vectors,
// polling counters) and makes `display` the one in use, installing its clock. Used by
// startup and by tests; null leaves no display (events none, waits only move the clock).
void power_on(std::unique_ptr<Backend> display);
// The display in use, or null.
Backend* display();
// Releases the display (the window closes) and puts the host clock back.
void shutdown();

// The program's orderly exit, run when the window is closed or a script ends. The kit
// sets it; the default ends the program with dos::exit(0). If it returns, the program is
// ended with dos::exit(0) all the same.
using ExitHook = void (*)();
void set_exit_hook(ExitHook hook);

// Hands waiting display events to the keyboard and mouse and shows the picture when due
// (at most once a frame of the VGA's 70 Hz frame clock, retrace.h).
void pump();
// Shows the picture now when it changed: the VGA's vertical retrace has come (ports.h).
void present_frame();
// An empty poll (see above); the BIOS services call it, so does any other polling loop.
void empty_poll();
// Something new was seen: the run of empty polls starts again.
void poll_found();
// Waits once, as after three empty polls: until the next event or tick boundary.
void idle_wait();

// The picture as shown, 3 bytes a pixel, frame_size() pixels (frame.h): in mode 13h video
// memory through the DAC, in text mode the text screen; with the mouse pointer over it when
// `with_pointer` and the driver shows it.
void compose_frame(uint8_t* rgb, bool with_pointer);

}  // namespace pc
