#pragma once
// The H84C74x gas composition as a table over the meter engine: nothing is
// read from the instrument; the composition is written with the vendor
// function 0x68 as one frame of 21 words, by a download or at once by the
// page's button. The page shows the 21 components, each present or not with
// its share, and the sum of the present shares.
#include <array>
#include <string>
#include <vector>

#include "h84c74x_image.h"
#include "meter_page.h"

namespace h84c74x {

extern const meter::Model kModel;

// The composition as sent: present shares, absent ones 0, and their sum.
struct Composition {
    std::array<uint32_t, kComponents> words{};
    uint32_t sum = 0;
};

class Device : public meter::Device {
public:
    explicit Device(const cfg::TextTable& texts) : meter::Device(kModel, texts) {}

    // The instrument keeps no composition that could be read back.
    std::string WhyNoUpload() const;
    Composition ToSend() const;
    uint32_t Fraction(int i) const;
    bool Present(int i) const;
};

class GasPage : public meter::Page<GasPage, Device> {
public:
    using Page::Page;

    static std::vector<cfg::Control<GasPage>> RowsOf();
    // The instrument maker's Chinese range message in both builds.
    static numedit::NumEditForm FormOf(cfg::PluginLanguage language);

protected:
    void Show(cfg::PageView& view) const override;
};

}  // namespace h84c74x
