#pragma once
// What a T-series plug-in's own unit defines for the exports that every such
// plug-in shares, compiled once: the model it serves, its family's page kinds
// and its icon's text.
#include "page_kinds.h"

namespace tseries {

struct Plugin {
    const Model& model;
    PageKinds (*family)();
    const char* iconText;
};

extern const Plugin kPlugin;

}  // namespace tseries
