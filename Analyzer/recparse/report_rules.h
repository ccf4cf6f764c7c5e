#pragma once
// How Recparse names a report file's model and finds its instrument module.
#include <cstdint>
#include <string>
#include <string_view>

namespace recparse {

// The model name from the first bytes of a report file: up to 10 bytes, GBK up
// to the first zero byte; when the text contains "ZJ" anywhere, its 7
// characters from the third on, else its first 7 characters.
std::string ModelNameFromFileStart(const uint8_t* bytes, uint64_t size);

// The key under which linkfile.xml names the module of a report file: the
// extension of the file name (behind its last '.', empty without one) in
// capitals, followed by "RPT". "data/a.hnv" gives "HNVRPT".
std::string ModuleKeyForPath(std::string_view path);

// A module name that can only name a file directly in the IO_Device folder:
// one or more of A-Z, a-z, 0-9 and '_'.
bool IsPlainBaseName(std::string_view name);

// ASCII comparison without regard to case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace recparse
