// The Chinese build's texts of the T3HS and T9HS pages, over the T-series table.
#include "flow_texts.h"
#include "pages.h"
#include "t3hs_texts.h"
#include "tseries_text_ids.h"

namespace t3hs {
namespace {

using tseries::text::CaptionId;
using tseries::text::LabelId;

constexpr cfg::TextEntry kTexts[] = {
    {CaptionId(kReportPage), "报表组态"}, {LabelId(kReportPage, 5096), "班报数目"}, {LabelId(kReportPage, 1), "起始"},
    {LabelId(kReportPage, 2), "结束"},    {LabelId(kReportPage, 5102), ">>"},       {LabelId(kReportPage, 11), "1"},
    {LabelId(kReportPage, 12), "2"},      {LabelId(kReportPage, 13), "3"},          {LabelId(kReportPage, 14), "4"},
    {LabelId(kReportPage, 15), "5"},
};

constexpr cfg::TextTable kTable{cfg::PluginLanguage::kChinese, kTexts, {}, &kFlowChineseTexts};

}  // namespace

const cfg::TextTable& ChineseTexts() { return kTable; }

}  // namespace t3hs
