#include "t9hs_models.h"

namespace t9hs {
namespace {

// The counterpart's pages with the T9HS input and display pages: no filter
// and cut rows, no colours and no head settings; where the counterpart has a
// scale mode per group, one for all groups in the display block's head.
tseries::PageLayout T9hsPages(const tseries::Model& counterpart) {
    tseries::PageLayout layout = *counterpart.layout;
    layout.input.tenths = tseries::InputLayout::Tenths::kAbsent;
    layout.display.colours = false;
    layout.display.headScaleMode = layout.display.scaleMode;
    layout.display.scaleMode = false;
    return layout;
}

tseries::Model FromCounterpart(const tseries::Model& counterpart, const char* code, const tseries::PageLayout& pages) {
    tseries::Model model = counterpart;
    model.code = code;
    model.layout = &pages;
    return model;
}

const tseries::PageLayout k844Pages = T9hsPages(t3hs::kT3HS779);
const tseries::PageLayout k779Pages = T9hsPages(t3hs::kT3HS844);
const tseries::PageLayout k772Pages = T9hsPages(t3hs::kT3HS772);
const tseries::PageLayout k778Pages = T9hsPages(t3hs::kT3HS778);
const tseries::PageLayout k775Pages = T9hsPages(t3hs::kT3HS775);
const tseries::PageLayout k777Pages = T9hsPages(t3hs::kT3HS777);
const tseries::PageLayout k774Pages = T9hsPages(t3hs::kT3HS774);
const tseries::PageLayout k749Pages = T9hsPages(t3hs::kT3HS749);
const tseries::PageLayout k742Pages = T9hsPages(t3hs::kT3HS742);
const tseries::PageLayout k748Pages = T9hsPages(t3hs::kT3HS748);

}  // namespace

// The counterparts of T9HS844 and T9HS779 cross: T9HS844 takes the older
// files of T3HS779, T9HS779 is T3HS844.
const tseries::Model kT9HS844 = FromCounterpart(t3hs::kT3HS779, "T9HS844", k844Pages);
const tseries::Model kT9HS779 = FromCounterpart(t3hs::kT3HS844, "T9HS779", k779Pages);
const tseries::Model kT9HS772 = FromCounterpart(t3hs::kT3HS772, "T9HS772", k772Pages);
const tseries::Model kT9HS778 = FromCounterpart(t3hs::kT3HS778, "T9HS778", k778Pages);
const tseries::Model kT9HS775 = FromCounterpart(t3hs::kT3HS775, "T9HS775", k775Pages);
const tseries::Model kT9HS777 = FromCounterpart(t3hs::kT3HS777, "T9HS777", k777Pages);
const tseries::Model kT9HS774 = FromCounterpart(t3hs::kT3HS774, "T9HS774", k774Pages);
const tseries::Model kT9HS749 = FromCounterpart(t3hs::kT3HS749, "T9HS749", k749Pages);
const tseries::Model kT9HS742 = FromCounterpart(t3hs::kT3HS742, "T9HS742", k742Pages);
const tseries::Model kT9HS748 = FromCounterpart(t3hs::kT3HS748, "T9HS748", k748Pages);

}  // namespace t9hs
