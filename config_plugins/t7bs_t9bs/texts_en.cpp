// The English build's texts: the about page, the factor of the 56-byte input
// records, the display head's scale mode and the T7BS trigger events, over
// the T-series table.
#include "pages.h"
#include "t7bs_t9bs_texts.h"
#include "text_ids.h"
#include "tseries_texts.h"

namespace t7bs_t9bs {
namespace {

using namespace text;
using tseries::text::CaptionId;
using tseries::text::LabelId;
using tseries::text::ListId;

constexpr cfg::TextEntry kTexts[] = {
    {CaptionId(kAboutPage), "About"},
    {LabelId(kAboutPage, 5162), "Slot1:"},
    {LabelId(kAboutPage, 5068), "Slot2:"},
    {LabelId(kAboutPage, 5069), "Accumulation Report:   "},
    {LabelId(kAboutPage, 5070), "Serial port comm:   "},
    {LabelId(kAboutPage, 5071), "Serial port print:   "},
    {LabelId(kAboutPage, 5072), "Analog Output:   "},
    {LabelId(kAboutPage, 5073), "USB Port:   "},
    {LabelId(kAboutPage, 5074), "SD card:   "},
    {LabelId(kAboutPage, 5076), "Ethernet:   "},
    {LabelId(kAboutPage, 5075), "Relay:"},
    {kSlotChannels, "%d;"},
    {kAnalogInput, "Analog Input;"},
    {kAnalogOutput, "Analog Output;"},
    {kRelayUnit, "  "},
    {kFrequencyFactor, "Fr K"},
    {kPulseFactor, "Pulse K"},
    {LabelId(tseries::kDisplayPage, 5093), "Scale mode:"},
    // The T9BS display groups show no curve colours.
    {LabelId(tseries::kDisplayPage, 5077), "Channel"},
};

constexpr std::string_view kT7BSTriggers[] = {"Manual", "Alarm", "Relay", "Timer", "Power on"};

constexpr cfg::ListEntry kT7BSLists[] = {{ListId(tseries::kRecordPage, 5156), kT7BSTriggers}};

constexpr cfg::TextTable kTable{cfg::PluginLanguage::kEnglish, kTexts, {}, &tseries::kEnglishTexts};
constexpr cfg::TextEntry kT7BSTexts[] = {{LabelId(tseries::kDisplayPage, 5077), "Channel / Color"}};
constexpr cfg::TextTable kT7BSTable{cfg::PluginLanguage::kEnglish, kT7BSTexts, kT7BSLists, &kTable};

}  // namespace

const cfg::TextTable& T9BSEnglishTexts() { return kTable; }
const cfg::TextTable& T7BSEnglishTexts() { return kT7BSTable; }

}  // namespace t7bs_t9bs
