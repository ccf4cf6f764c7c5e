#pragma once
// The T-series models the build makes plug-ins of, with their builds, as
// tseries_config_plugins lists them (tseries_built_models in CMake generates
// the list for a test): a test's rows are checked against it, so that a model
// added to a family's plug-ins without its rows fails.
#include <span>

#include "tseries_model.h"

namespace tseries_test {

struct BuiltModel {
    const tseries::Model* model;
    bool english, chinese;  // its builds
};

std::span<const BuiltModel> BuiltModels();

}  // namespace tseries_test
