// The English build's texts of the T3HS and T9HS pages, over the T-series table.
#include "flow_texts.h"
#include "pages.h"
#include "t3hs_texts.h"
#include "tseries_text_ids.h"

namespace t3hs {
namespace {

using tseries::text::CaptionId;
using tseries::text::LabelId;

constexpr cfg::TextEntry kTexts[] = {
    {CaptionId(kReportPage), "Report"}, {LabelId(kReportPage, 5096), "Shift Num"}, {LabelId(kReportPage, 1), "From"},
    {LabelId(kReportPage, 2), "To"},    {LabelId(kReportPage, 5102), ">>"},        {LabelId(kReportPage, 11), "1"},
    {LabelId(kReportPage, 12), "2"},    {LabelId(kReportPage, 13), "3"},           {LabelId(kReportPage, 14), "4"},
    {LabelId(kReportPage, 15), "5"},
};

constexpr cfg::TextTable kTable{cfg::PluginLanguage::kEnglish, kTexts, {}, &kFlowEnglishTexts};

}  // namespace

const cfg::TextTable& EnglishTexts() { return kTable; }

}  // namespace t3hs
