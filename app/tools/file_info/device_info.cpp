/*
 * Opens the file-information dialog on an instrument's data, gated by a state read once before the
 * dialog starts, not watched afterwards.
 */
#include "tools/file_info/device_info.h"

#include "acquisition/instrument.h"
#include "tools/file_info/file_info_dialog.h"

namespace file_info {

bool RunDeviceInfo(QWidget* parent, acquisition::CQZEquip& instrument) {
    const int state = instrument.State();
    if (state != acquisition::kStateConfigured && state != acquisition::kStateAcquiring) return false;
    return RunFileInfo(parent, instrument.Data());
}

}  // namespace file_info
