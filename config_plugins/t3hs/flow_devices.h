#pragma once
// The device dialogs of a flow loop without widgets (orifice plate, vortex
// meter with frequency output, vortex meter with 4-20 mA output): each edits
// a private copy of the device block at the start of the loop's record, which
// OK writes back. What each shows follows the loop's medium: steam has no
// compressibility, water neither that nor a pressure channel, set value or
// design pressure, and takes its pressure as 0.6 or 1.6 MPa.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "flow_layout.h"
#include "numedit/num_edit_form.h"
#include "record_copy.h"
#include "table_logic.h"

namespace t3hs {

// The block of a device kind; nullptr for none.
const DeviceBlock* DeviceBlockOf(uint8_t device);

// What a new device kind or medium sets in the loop's device block: the
// first flow unit of the medium, both sources from an input, zero set values,
// the orifice's 0.00 .. 100.00 kPa range with its square root and design
// conditions, the frequency vortex's K of 1.0, the mA vortex's 0.00 .. 100.00
// range. The other bytes stay.
void SetDeviceDefaults(std::span<uint8_t> loop, uint8_t device, uint8_t medium);

class DeviceDialog final : public cfg::TableLogic<DeviceDialog, cfg::IDialogLogic> {
public:
    // `block`: the loop's device block in the image; `channels`: the input
    // channels' names.
    DeviceDialog(const DeviceBlock& fields, std::span<uint8_t> block, uint8_t medium, std::vector<std::string> channels,
                 const cfg::TextTable& texts, const numedit::NumEditForm& form);
    static std::vector<cfg::Control<DeviceDialog>> RowsOf(const DeviceBlock& fields);
    // The dialog's kind: its caption and texts.
    static int KindOf(const DeviceBlock& fields);

    const DeviceBlock& Fields() const { return fields_; }
    uint8_t Medium() const { return medium_; }
    uint8_t Byte(std::size_t at) const { return copy_.bytes()[at]; }
    const std::vector<std::string>& Channels() const { return channels_; }

    // What the range ends and the frequency vortex's K take beyond their fields.
    cfg::Outcome StoreRangeEnd(bool high, std::string_view text);
    cfg::Outcome StoreK(std::string_view text);

    cfg::Outcome Accept() override;

protected:
    std::span<std::uint8_t> Record(int) const override { return copy_.bytes(); }
    void Changed(int) override {}

private:
    const DeviceBlock& fields_;
    mutable cfg::RecordCopy copy_;
    uint8_t medium_;
    std::vector<std::string> channels_;
};

}  // namespace t3hs
