// The Chinese build's texts: the description page's, over the T-series table.
#include "pages.h"
#include "t3bs_texts.h"
#include "tseries_text_ids.h"
#include "tseries_texts.h"

namespace t3bs {
namespace {

using tseries::text::CaptionId;
using tseries::text::LabelId;

constexpr cfg::TextEntry kTexts[] = {
    {CaptionId(kDescriptionPage), "描述信息"},
    {LabelId(kDescriptionPage, 5147), "上一页"},
    {LabelId(kDescriptionPage, 5044), "下一页"},
};

constexpr cfg::TextTable kTable{cfg::PluginLanguage::kChinese, kTexts, {}, &tseries::kChineseTexts};

}  // namespace

const cfg::TextTable& ChineseTexts() { return kTable; }

}  // namespace t3bs
