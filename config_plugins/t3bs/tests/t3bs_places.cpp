/*
 * Holds the expected byte offsets and page features of each T3BS model as literal numbers, so the
 * page tests check the pages against figures kept apart from them. Tests walk all rows or look one
 * up by model, then add record sizes: input channel 1 of T3BS556 starts at 68 + 50 = 118. Rows
 * don't follow one formula, since T3BS553's comm block begins 12 bytes after print and the others'
 * 8. A calibration offset of 0 means the model has no calibration dialog.
 */
#include "t3bs_places.h"

#include <stdexcept>
#include <string>

#include "t3bs_models.h"

namespace t3bs_test {
namespace {

using namespace t3bs;

// Columns: system, record, input (record bytes), output (outputs), alarm,
// display, report, print, comm (bytes), description, device information,
// calibration; the input variant, print blank and type, scale mode, backup
// time, "Digital", the number form.
const Places kPlaces[] = {
    {&kT3BS556, 24, 48,   68,   50,   868, 8,    932,  1380, 1552, 1804,
     1812,      40, 1852, 3452, 3580, 'A', true, true, true, true, 1e-8},
    {&kT3BS844, 24, 48,   68,   50,   868, 8,    932,  1380, 1552, 1804,
     1812,      40, 1852, 3452, 3580, 'A', true, true, true, true, 1e-8},
    {&kT3BS550, 24, 44,   64,   50,   864, 8,    928,  1376, 1548, 1800,
     1808,      40, 1848, 3448, 3576, 'A', true, true, true, true, 1e-8},
    {&kT3BS559, 24, 44,   64,   50,   864, 8,     928,  1376, 1548, 1800,
     1808,      40, 1848, 3448, 3576, 'A', false, true, true, true, 1e-8},
    {&kT3BS553, 24, 44,   64,   50,   864, 8,     928,  1376, 1548, 1800,
     1812,      40, 1852, 3452, 3580, 'A', false, true, true, true, 1e-8},
    {&kT3BS552, 24, 44,   64,   50, 864, 8,     928,  1376, 1548, 1800,
     1808,      40, 1848, 3448, 0,  'A', false, true, true, true, 1e-5},
    {&kT3BS558, 24, 44,   64,   48, 832, 8,     896,  1344, 1516, 1768,
     1776,      40, 1816, 3416, 0,  'B', false, true, true, true, 1e-5},
    {&kT3BS555, 24, 44,   64,   48, 832, 8,     896,   1344, 1516, 1768,
     1776,      40, 1816, 3416, 0,  'C', false, false, true, true, 1e-5},
    {&kT3BS557, 24, 44,   64,   48, 832, 4,     864,   1312, 1484, 1736,
     1744,      40, 1784, 3384, 0,  'C', false, false, true, true, 1e-5},
    {&kT3BS554, 24, 44,   64,   48, 832, 4,     864,   1312,  1484,  1736,
     1744,      40, 1784, 3384, 0,  'C', false, false, false, false, 1e-5},
    {&kT3BS575, 24, 44,   64,   48, 832, 4,     864,   1312,  1484,  1736,
     1744,      8,  1752, 3352, 0,  'C', false, false, false, false, 1e-5},
    {&kT3BS578, 24, 44,   64,   48, 832, 4,     864,   1312,  1484,  1736,
     1744,      8,  1752, 3352, 0,  'C', false, false, false, false, 1e-5},
};

}  // namespace

// The span views the static table without copying, so it and references to its rows stay valid
// throughout the tests.
std::span<const Places> AllPlaces() { return kPlaces; }

const Places& PlacesOf(const tseries::Model& model) {
    // Matches by address, not by code, so a copy of a model finds no row.
    for (const Places& places : kPlaces)
        if (places.model == &model) return places;
    // Throwing makes a missing row fail the test instead of letting it check another model's
    // offsets.
    throw std::logic_error(std::string(model.code) + " has no row in t3bs_places.cpp");
}

}  // namespace t3bs_test
