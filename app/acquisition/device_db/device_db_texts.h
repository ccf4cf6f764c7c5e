#pragma once
// The device database's messages to the user.
#include "text/resource_texts.h"

namespace device_db {

enum DeviceDbStringId : int {
    IDS_DB_CREATE_FAILED = 2940,
    IDS_DB_UNREADABLE = 2941,
    IDS_DB_LOCKED = 2942,
    IDS_DB_SET_ASIDE_FAILED = 2943,
    IDS_DB_ROWS_LEFT_OUT = 2944,
    IDS_DB_PORT_ROW = 2945,
    IDS_DB_EQUIP_ROW = 2946,
};

const app_text::TextTable& DeviceDbTexts();

}  // namespace device_db
