// The English build's texts: the description page's, over the T-series table.
#include "pages.h"
#include "t3bs_texts.h"
#include "tseries_text_ids.h"
#include "tseries_texts.h"

namespace t3bs {
namespace {

using tseries::text::CaptionId;
using tseries::text::LabelId;

constexpr cfg::TextEntry kTexts[] = {
    {CaptionId(kDescriptionPage), "Description"},
    {LabelId(kDescriptionPage, 5147), "Last Page"},
    {LabelId(kDescriptionPage, 5044), "Next Page"},
    {tseries::text::kPoint, "Node %d"},
};

constexpr cfg::TextTable kTable{cfg::PluginLanguage::kEnglish, kTexts, {}, &tseries::kEnglishTexts};

}  // namespace

const cfg::TextTable& EnglishTexts() { return kTable; }

}  // namespace t3bs
