#pragma once
// linkfile.xml of the IO_Device folder: which module serves a report-file type.
//
//   <LinkParm>
//     <Device name="HNVRPT" dll="H7MD724"/>
//   </LinkParm>
#include <string>

namespace recparse {

// The module base name for a key: the "dll" attribute of the first Device child
// of the first LinkParm element whose "name" equals the key (without regard to
// case), when that attribute is not empty; otherwise, and when the file is
// missing or unreadable, the key itself. The result is not checked here.
// `error`, when given, gets the system's reason when the file could not be
// opened for want of descriptors (the key is then no answer), else 0.
std::string FindDeviceModule(const std::string& linkFilePath, const std::string& key, int* error = nullptr);

}  // namespace recparse
