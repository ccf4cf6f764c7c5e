#pragma once
// A meter's page over the engine: a table of controls on the device's image,
// the check of an image against the rows (what the page would not take), and
// command buttons that go to the meter at once after asking, over the host's
// link, when the meter names a model code of its table.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "instrument_command.h"
#include "meter_device.h"
#include "meter_texts.h"
#include "table_logic.h"

namespace meter {

template <class Self, class Meter>
class Page : public cfg::TableLogic<Self> {
public:
    using Device = Meter;

    explicit Page(Meter& device)
        : cfg::TableLogic<Self>(Self::RowsOf(), device.Texts(), Self::FormOf(device.Texts().language)),
          device_(device) {}

    Meter& device() const { return device_; }

protected:
    std::span<uint8_t> Record(int) const override { return device_.Image(); }
    void Changed(int) override {}

private:
    Meter& device_;
};

// The label of the first row that shows a value the page would not take (0:
// none does): a list with nothing chosen, a number outside its range. A
// download of such a value could cut the meter off the bus (address 0, an
// unknown baud rate).
template <class PageType>
int Unacceptable(typename PageType::Device& device) {
    const PageType page(device);
    const cfg::PageView view = page.View();
    for (const auto& row : page.Rows()) {
        if (row.kind == cfg::ControlKind::Combo && view.at(row.id).selection < 0) return row.label;
        const cfg::Field& field = row.field;
        if (field.show != cfg::Show::Number || !(field.minimum < field.maximum)) continue;
        const auto scale = static_cast<double>(cfg::PowerOfTen(field.decimals));
        const double stored = cfg::ReadNumber(device.Image(), field);
        if (stored < std::round(field.minimum * scale) || stored > std::round(field.maximum * scale)) return row.label;
    }
    return 0;
}

// Unacceptable as a model's refusal: the message names the setting.
template <class PageType>
std::string RowsRefusal(Device& device) {
    const int label = Unacceptable<PageType>(static_cast<typename PageType::Device&>(device));
    if (label == 0) return {};
    const cfg::TextTable& texts = device.Texts();
    return cfg::Filled(texts.Text(text::kValueRefused), {texts.Text(label)});
}

// A command whose own texts are texts .. texts + 3 (question, not supported,
// done, failed); `refusal` may refuse what is to be sent before the link opens.
cfg::Outcome RunCommand(const Device& device, int texts, const std::function<compact::CommandResult(CModbusR*)>& send,
                        const std::function<std::string()>& refusal = {});

// Writes 1 to a command register of the model.
compact::CommandResult WriteCommandRegister(CModbusR* link, uint16_t reg);

// A button's press that writes 1 to command register Reg (one of the model's
// commands) with the texts from Texts on.
template <class PageType, uint16_t Reg, int Texts>
cfg::Outcome PressCommand(PageType& page) {
    return RunCommand(page.device(), Texts, [](CModbusR* link) { return WriteCommandRegister(link, Reg); });
}

}  // namespace meter
