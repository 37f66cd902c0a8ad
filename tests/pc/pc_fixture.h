// A freshly powered-on virtual PC on the scripted display, local time UTC, for each test.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "platform/pc/machine.h"
#include "platform/pc/mouse.h"
#include "platform/pc/scripted_display.h"

class PcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    pc::set_mouse_driver_loaded(true);
    auto d = std::make_unique<pc::ScriptedDisplay>();
    display_ = d.get();
    pc::power_on(std::move(d));
  }
  void TearDown() override { pc::shutdown(); }

  // Adds script lines that must parse.
  void script(const char* text) {
    std::string error;
    ASSERT_TRUE(display_->add_script(text, &error)) << error;
  }
  int64_t now_us() { return display_->virtual_clock().monotonic_us(); }

  pc::ScriptedDisplay* display_ = nullptr;
};
