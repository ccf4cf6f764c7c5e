#pragma once
// Recognises the files worth handing to the dynamic loader.
#include <string>

namespace acquisition {

// True when the file starts with an ELF header of a shared object (ELF magic,
// object type ET_DYN in the file's own byte order). Unreadable or short files
// are not.
bool IsElfSharedObject(const std::string& path);

}  // namespace acquisition
