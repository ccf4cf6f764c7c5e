#pragma once
// Facts about the program and the computer it runs on.
#include <string>
#include <vector>

// "QVX", the product's short name (also the name of its application-data folder).
std::string GetProductShortName();

// The program's version text, "None VerSion Supprot" when the build has none.
std::string GetVersionText();

// Appends the serial ports of this computer to `ports`; true when at least one
// was added. When it is false the callers offer their own list.
bool EnumSerialPorts(std::vector<std::string>& ports);
