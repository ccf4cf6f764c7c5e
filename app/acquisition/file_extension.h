#pragma once
// File-name extensions as the registry keys them.
#include <string>
#include <string_view>

namespace acquisition {

// The text behind the last '.' of the path's file name, without the dot; empty
// when the file name has no dot. A dot in a folder name does not count.
std::string ExtensionOf(std::string_view path);

// The registry key of an extension: its ASCII letters in upper case, so that
// "hnv" and "HNV" name the same file type (Linux file names keep their case).
std::string ExtensionKey(std::string_view extension);

}  // namespace acquisition
