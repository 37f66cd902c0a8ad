// The board game's pictures and its message font, written once into the test tree of the
// screen fixture.
#pragma once

namespace boardtest {

void WriteArt();

}  // namespace boardtest
