// The simulated K04T77x as a user meets it through the host: an instrument
// with believable channels, record settings and math channels, that also
// tells who it is when asked (vendor function 0x41, sub-function 0).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <vector>

#include "host_test_support.h"
#include "sim_link.h"

namespace cfghost {
namespace {

using cfghost_testing::RunTransfer;

class SimulatedInstrumentTest : public cfghost_testing::HostTest<> {
protected:
};

TEST_F(SimulatedInstrumentTest, AnswersTheIdentityRequestWithItsModel) {
    for (const char* model : {"K04T77x", "K04T77x-hostile"}) {
        cfghost_testing::SimulatedInstrument instrument(true, model);
        CModbusR link;
        testing_support::OpenLinkTo(link, *instrument.server);
        const uint8_t request[] = {1, 0x41, 0x00, 0x00};
        ASSERT_GT(link.WriteComm(request, sizeof request), 0);
        uint8_t reply[256] = {};
        const int length = link.ReadComm(reply, sizeof reply);
        ASSERT_EQ(length, 10) << model;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(reply + 2), 8), "K04T7712") << model;
    }
}

TEST_F(SimulatedInstrumentTest, UploadsIntoPagesThatShowAPlantsInstrument) {
    cfghost_testing::SimulatedInstrument instrument(true);
    HostOptions options = instrument.Options("en");
    options.version = "1156";
    HostWindow host(options);
    ASSERT_TRUE(RunTransfer(host, true));
    ASSERT_EQ(host.LastResult(), 0) << messages.First();
    ASSERT_EQ(host.Pages()->count(), 3);

    QWidget* input = host.Pages()->widget(0);
    const auto text = [&](const char* id) { return input->findChild<QLineEdit*>(id)->text().toStdString(); };
    const auto choice = [&](QWidget* page, const char* id) {
        return page->findChild<QComboBox*>(id)->currentText().toStdString();
    };
    EXPECT_EQ(input->findChild<QComboBox*>("5032")->count(), 12);
    struct Shown {
        const char* channel;
        const char* tag;
        const char* unit;
        const char* type;
        const char* signal;
        const char* scaleLow;
        const char* scaleHigh;
    };
    const Shown channels[] = {
        {"0001", "FT-101", "m3/h", "Current", "4-20mA", "0.0", "250.0"},
        {"0002", "PT-102", "MPa", "Current", "4-20mA", "0.000", "1.600"},
        {"0003", "TT-103", "°C", "RTD", "PT100", "0.0", "200.0"},
        {"0004", "TT-104", "°C", "TC", "K", "0.0", "1200.0"},
        {"0005", "锅炉液位", "%", "Voltage", "1-5V", "0.0", "100.0"},
        {"0006", "FT-106", "t/h", "Current", "4-20mA", "0.00", "40.00"},
        {"0007", "VG-107", "Pa", "Voltage", "0-10V", "1.0E-3.0", "1.0E+3.0"},
        {"0008", "TT-108", "°C", "TC", "S", "0.0", "1600.0"},
        {"0009", "TT-109", "°C", "RTD", "Cu50", "-50.0", "150.0"},
        {"0010", "ST-110", "Hz", "Freq", "FR", "0", "10000"},
        {"0011", "P-111 RUN", "", "DI", "DI", "0", "1"},
        {"0012", "AI-112", "kPa", "Com", "Com", "0.0", "100.0"},
    };
    for (const Shown& c : channels) {
        SCOPED_TRACE(c.channel);
        EXPECT_EQ(choice(input, "5032"), c.channel);
        EXPECT_EQ(text("5063"), c.tag);
        EXPECT_EQ(text("5064"), c.unit);
        EXPECT_EQ(choice(input, "5060"), c.type);
        EXPECT_EQ(choice(input, "5061"), c.signal);
        EXPECT_EQ(text("5047"), c.scaleLow);
        EXPECT_EQ(text("5048"), c.scaleHigh);
        input->findChild<QPushButton*>("5054")->click();  // next channel
    }

    QWidget* record = host.Pages()->widget(2);
    EXPECT_EQ(choice(record, "5123"), "平均值");
    EXPECT_EQ(choice(record, "5124"), "10s");
    EXPECT_EQ(choice(record, "5126"), "2 点");
    EXPECT_EQ(choice(record, "5127"), "是");
    EXPECT_EQ(record->findChild<QLineEdit*>("5125")->text(), "BOILER1");
    EXPECT_EQ(record->findChild<QLineEdit*>("5131")->text(), "Batch");
    EXPECT_EQ(record->findChild<QLineEdit*>("5133")->text(), "Stop");
    EXPECT_TRUE(messages.informed.empty()) << messages.First();
}

// An instrument that sends values no page would store: the host says so once,
// the pages show them as sent and marked, and a download after another change
// sends them back as they came, also after the user left them unchanged.
TEST_F(SimulatedInstrumentTest, AHostileInstrumentsValuesAreMarkedAndGoBackUntouched) {
    cfghost_testing::SimulatedInstrument instrument(true, "K04T77x-hostile");
    HostOptions options = instrument.Options("en");
    options.version = "1156";
    HostWindow host(options);
    ASSERT_TRUE(RunTransfer(host, true));
    ASSERT_EQ(host.LastResult(), 0) << messages.First();
    ASSERT_EQ(messages.informed.size(), 1u);
    EXPECT_EQ(
        messages.First().rfind("Some settings hold values outside what their fields take:\nInputCfg > 0001 > ", 0), 0u)
        << messages.First();

    QWidget* input = host.Pages()->widget(0);
    QWidget* record = host.Pages()->widget(2);
    const auto marked = [](QWidget* page, const char* id) {
        QWidget* control = page->findChild<QWidget*>(id);
        return control != nullptr && control->property("outOfRange").toBool() && !control->toolTip().isEmpty();
    };
    auto* filter = input->findChild<QLineEdit*>("5052");
    EXPECT_EQ(filter->text(), "1824.0");
    EXPECT_TRUE(marked(input, "5052")) << "the filter, in 0 .. 9.9";
    EXPECT_TRUE(marked(input, "5053")) << "the small-signal cut, in 0 .. 10";
    EXPECT_TRUE(marked(input, "5063")) << "a tag without an ending zero";
    EXPECT_TRUE(marked(record, "5124")) << "an interval of no item";
    EXPECT_FALSE(marked(input, "5051")) << "a check box takes any value";

    // The user passes through the marked fields and changes one that is not.
    const std::vector<uint16_t> before = instrument.slave.readHolding(0, 0x2000);
    for (const char* id : {"5052", "5053", "5063"}) {
        auto* edit = input->findChild<QLineEdit*>(id);
        edit->setFocus();
        QFocusEvent leave(QEvent::FocusOut);
        QApplication::sendEvent(edit, &leave);
    }
    EXPECT_EQ(filter->text(), "1824.0");
    input->findChild<QCheckBox*>("5051")->click();
    ASSERT_TRUE(RunTransfer(host, false));
    ASSERT_EQ(host.LastResult(), 0) << messages.informed.back();
    EXPECT_EQ(messages.informed.size(), 1u) << messages.informed.back();
    // Changed since the upload, the configuration went back after a question.
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].rfind("The configuration holds values outside what their fields take:\n", 0), 0u)
        << messages.asked[0];

    // The first input block lies at the data chain's start: its square-root
    // word (byte 118) is now 0, and every other word is as the instrument sent it.
    std::vector<uint16_t> expected = before;
    expected[118 / 2] = 0;
    EXPECT_EQ(instrument.slave.readHolding(0, 0x2000), expected);
}

}  // namespace
}  // namespace cfghost
