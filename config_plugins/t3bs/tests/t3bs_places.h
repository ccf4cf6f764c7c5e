#pragma once
// Where each T3BS model keeps its blocks and what it shows, written down from
// the instruments' register maps apart from the descriptors, so that a slip
// in a layout shows against it.
#include <cstddef>
#include <span>

#include "tseries_model.h"

namespace t3bs_test {

struct Places {
    const tseries::Model* model;
    std::size_t system, record, input, inputBytes, output;
    int outputs;
    std::size_t alarm, display, report, print, comm, commBytes, description, deviceInfo;
    std::size_t calibration;  // 0: none
    char variant;             // the input page's: 'A', 'B' or 'C'
    bool fullPrint, scaleMode, backupTime, digital;
    double bias;  // of the pages other than the input page
};

std::span<const Places> AllPlaces();
// The row of a model (std::logic_error: none).
const Places& PlacesOf(const tseries::Model& model);

}  // namespace t3bs_test
