#pragma once
// The link defaults in Config.ini beside the program, written with the
// system's reason when that fails. CModbusR::SetCommParam writes them the same
// way and tells nobody; whoever tells the user writes them here.
#include <string>

#include "modbus_r.h"
#include "platform/write_result.h"
#include "wirelink_export.h"

namespace wirelink {

// The file that holds them.
WIRELINK_API std::string CommDefaultsFile();

// Writes every key of the link in one replace of the file: all or none.
WIRELINK_API platform::WriteResult WriteCommDefaults(const CModbusR::_tagCommParam& param);

}  // namespace wirelink
