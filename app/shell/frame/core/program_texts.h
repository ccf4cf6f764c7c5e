#pragma once
// Every subsystem's table of texts, in one list: what the program registers
// at start-up, and what a language library must translate. A subsystem with a
// table of its own adds it here.
#include <vector>

#include "text/resource_texts.h"

namespace frame {

std::vector<app_text::TextTable> ProgramTextTables();

// Registers every table of ProgramTextTables() (again: nothing changes).
// False when two of them share a text; the others are registered all the same.
bool RegisterProgramTexts();

}  // namespace frame
