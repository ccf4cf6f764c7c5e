#pragma once
// The T9HS models: each its T3HS counterpart's descriptor (layout, transfers,
// files, commit word, page kinds) under its own code; its own input and
// display pages come with its page layout.
#include "tseries_model.h"

namespace t9hs {

// T9HS844 is built in Chinese only, T9HS779 in English only.
extern const tseries::Model kT9HS844, kT9HS779, kT9HS772, kT9HS778, kT9HS775, kT9HS777, kT9HS774, kT9HS749, kT9HS742,
    kT9HS748;

}  // namespace t9hs
