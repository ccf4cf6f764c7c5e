#pragma once
// The device list's "设备信息": the file-information dialog over the data of
// an instrument that is configured or acquiring. While it acquires, the
// instrument's fetches are kept out of the analyzer object whenever the
// dialog reads or writes its block.
class QWidget;

namespace acquisition {
class CQZEquip;
}

namespace file_info {

// False, without a window, for an instrument in another state.
bool RunDeviceInfo(QWidget* parent, acquisition::CQZEquip& instrument);

}  // namespace file_info
