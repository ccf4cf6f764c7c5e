#include "t9hs_models.h"

#include "t3hs_models.h"

namespace t9hs {
namespace {

tseries::Model FromCounterpart(const tseries::Model& counterpart, const char* code) {
    tseries::Model model = counterpart;
    model.code = code;
    return model;
}

}  // namespace

// The counterparts of T9HS844 and T9HS779 cross: T9HS844 takes the older
// files of T3HS779, T9HS779 is T3HS844.
const tseries::Model kT9HS844 = FromCounterpart(t3hs::kT3HS779, "T9HS844");
const tseries::Model kT9HS779 = FromCounterpart(t3hs::kT3HS844, "T9HS779");
const tseries::Model kT9HS772 = FromCounterpart(t3hs::kT3HS772, "T9HS772");
const tseries::Model kT9HS778 = FromCounterpart(t3hs::kT3HS778, "T9HS778");
const tseries::Model kT9HS775 = FromCounterpart(t3hs::kT3HS775, "T9HS775");
const tseries::Model kT9HS777 = FromCounterpart(t3hs::kT3HS777, "T9HS777");
const tseries::Model kT9HS774 = FromCounterpart(t3hs::kT3HS774, "T9HS774");
const tseries::Model kT9HS749 = FromCounterpart(t3hs::kT3HS749, "T9HS749");
const tseries::Model kT9HS742 = FromCounterpart(t3hs::kT3HS742, "T9HS742");
const tseries::Model kT9HS748 = FromCounterpart(t3hs::kT3HS748, "T9HS748");

}  // namespace t9hs
