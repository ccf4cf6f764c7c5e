#pragma once
// The ZM44744 as a table over the meter engine: the seven-section parameter
// block, read with the vendor functions 0x64 and 0x66 and its section words
// written back with 0x67 (the K04 family's block protocol), and the input
// page: each channel's signal code chosen as a type and a signal of that
// type, and copied to other channels from a check list.
#include <cstdint>
#include <vector>

#include "channel_step.h"
#include "meter_page.h"
#include "zm44744_image.h"

namespace zm44744 {

extern const meter::Model kModel;

class Device : public meter::Device {
public:
    explicit Device(const cfg::TextTable& texts) : meter::Device(kModel, texts) {}

    // The channel count: the sum of the section counts.
    int Channels() const;
    uint16_t Code(int channel) const { return Word(kCodesAt + 2u * static_cast<unsigned>(channel)); }
    void SetCode(int channel, uint16_t code) { SetWord(kCodesAt + 2u * static_cast<unsigned>(channel), code); }
};

class InputPage : public meter::Page<InputPage, Device> {
public:
    using Page::Page;

    static std::vector<cfg::Control<InputPage>> RowsOf();
    static numedit::NumEditForm FormOf(cfg::PluginLanguage language);

    cfg::Outcome CheckItem(int id, int item, bool checked) override;

    // The channel fragment: every channel may take the one shown's code.
    cfg::ChannelStep& Steps() { return steps_; }
    const cfg::ChannelStep& Steps() const { return steps_; }
    int ChannelCount() const { return device().Channels(); }
    int Channel() const { return steps_.Shown(ChannelCount()); }
    std::vector<int> CopyCandidates() const;
    void CopyTo(const std::vector<int>& channels);

protected:
    void Show(cfg::PageView& view) const override;

private:
    cfg::ChannelStep steps_;
};

}  // namespace zm44744
