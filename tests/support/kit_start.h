// Starts the kit in a test as a program starts it, on an install tree in a host folder.
#pragma once
#include <memory>
#include <string>

#include "platform/pc/backend.h"

namespace suitetest {

// The command line "<program> PC:<tree>" (the tree's host path in DOS form), the file
// lookups fixed afresh from it, no key wait after a font error, the virtual PC powered on
// with `display` (a scripted display when null), the first input state and the graphics
// kit's screen objects.
void StartKitOnTree(const std::string& tree, const char* program,
                    std::unique_ptr<pc::Backend> display = nullptr);

}  // namespace suitetest
