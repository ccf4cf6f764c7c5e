#pragma once
// The T9HS models: each its T3HS counterpart's descriptor (layout, transfers,
// files, commit word, defaults, pages) under its own code, with the T9HS input
// page (no filter and cut) and display page (channels only, one scale mode).
#include "t3hs_models.h"
#include "tseries_model.h"

namespace t9hs {

// T9HS844 is built in Chinese only, T9HS779 in English only.
extern const tseries::Model kT9HS844, kT9HS779, kT9HS772, kT9HS778, kT9HS775, kT9HS777, kT9HS774, kT9HS749, kT9HS742,
    kT9HS748;

}  // namespace t9hs
