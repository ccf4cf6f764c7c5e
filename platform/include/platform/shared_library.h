#pragma once
// Shared libraries that the programs load as plug-ins and modules.
#include <string>

namespace platform {

// True when the file starts with an ELF header of a shared object (ELF magic,
// object type ET_DYN in the file's own byte order). Unreadable or short files
// are not. Checked before anything is handed to the dynamic loader, so that
// text and data files lying in a plug-in folder are never loaded. `error`,
// when given, gets the system's reason when the file could not be opened or
// read (no descriptor left, say), else 0: a file the system refused may well
// be the plug-in looked for.
bool IsElfSharedObject(const std::string& path, int* error = nullptr);

}  // namespace platform
