#pragma once
// The W54N74x flow meter as a table over the meter engine: its register map
// (holding registers 99-174, the two command registers never downloaded) and
// its flow page, the meter's settings as controls over the image and the two
// commands that act on the meter at once (zero adjustment, clearing the
// accumulated total).
#include <vector>

#include "meter_page.h"
#include "w54n74x_image.h"

namespace w54n74x {

extern const meter::Model kModel;

class Device : public meter::Device {
public:
    explicit Device(const cfg::TextTable& texts) : meter::Device(kModel, texts) {}
};

class FlowPage : public meter::Page<FlowPage, Device> {
public:
    static constexpr int kDefaultDiameterRow = 13;  // 50 mm
    static constexpr int kDefaultBaudRow = 3;       // 9600

    using Page::Page;

    static std::vector<cfg::Control<FlowPage>> RowsOf();
    // The range message in the build's language.
    static numedit::NumEditForm FormOf(cfg::PluginLanguage language);
    // The label of the first setting that holds a value the page would not
    // take (0: none does).
    static int Unacceptable(Device& device) { return meter::Unacceptable<FlowPage>(device); }

protected:
    void Show(cfg::PageView& view) const override;
};

}  // namespace w54n74x
