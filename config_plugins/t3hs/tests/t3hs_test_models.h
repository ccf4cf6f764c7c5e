/*
 * Pairs a pointer to each plug-in descriptor with literal numbers, so a test can loop over
 * Models() and compare the two. Nothing here is computed from a descriptor or from another row; a
 * number taken from there would agree with its own mistake. The rows still check themselves: the
 * input block starts where the record block ends (48 + 6 = 54), the alarm block follows eight
 * bytes per output (822 + 8 * 8 = 886), and the flow block starts at comm + commBytes (1652 + 40 =
 * 1692).
 */
#pragma once
// The twenty T3HS and T9HS models with the places of their blocks and what
// tells their pages apart, written down from the instruments' register maps
// apart from the descriptors, so that a slip in a descriptor shows against it.
#include <cstddef>
#include <span>

#include "t3hs_models.h"
#include "t9hs_models.h"

namespace t3hs_test {

// A group does not settle the other columns: D holds models with eight outputs and with four. Nor
// do the columns settle the group: the rows of 775 and 777 differ only in B against C.
enum class Group { A, B, C, D, E };

// The rows fill this by position, so the member order is part of the table. Two size_t members
// swapped here would still compile and shift the meaning of every row. recordBytes and commBytes
// are lengths, outputs is a count, and the other numbers are block offsets.
struct Expected {
    const tseries::Model* model;
    std::size_t system, record, recordBytes, input, output;
    int outputs;
    std::size_t alarm, display, report, print, comm, commBytes, flow;
    Group group;
    bool groupScaleMode, fullPrint, compensationChannel, t9hs;
};

inline std::span<const Expected> Models() {
    using G = Group;
    // Built once, on the first call, and kept until the program ends, so the returned span stays
    // valid. Its length follows the rows.
    static const Expected models[] = {
        {&t3hs::kT3HS779, 24, 48, 6, 54, 822, 8, 886, 1270, 1444, 1644, 1652, 40, 1692, G::A, true, true, true, false},
        {&t3hs::kT3HS844, 24, 48, 6, 54, 822, 8, 886, 1270, 1444, 1644, 1652, 40, 1692, G::A, true, true, true, false},
        {&t3hs::kT3HS778, 24, 44, 6, 50, 818, 8, 882, 1266, 1440, 1640, 1652, 40, 1692, G::B, true, false, false,
         false},
        {&t3hs::kT3HS772, 24, 44, 6, 50, 818, 8, 882, 1266, 1440, 1640, 1648, 40, 1688, G::B, true, true, false, false},
        {&t3hs::kT3HS775, 24, 44, 6, 50, 818, 8, 882, 1266, 1440, 1640, 1648, 40, 1688, G::B, true, false, false,
         false},
        {&t3hs::kT3HS777, 24, 44, 6, 50, 818, 8, 882, 1266, 1440, 1640, 1648, 40, 1688, G::C, true, false, false,
         false},
        {&t3hs::kT3HS774, 24, 44, 6, 50, 818, 8, 882, 1266, 1440, 1640, 1648, 40, 1688, G::D, false, false, false,
         false},
        {&t3hs::kT3HS749, 24, 44, 6, 50, 818, 4, 850, 1234, 1408, 1608, 1616, 8, 1624, G::D, false, false, false,
         false},
        {&t3hs::kT3HS742, 24, 44, 4, 48, 816, 4, 848, 1232, 1404, 1604, 1612, 8, 1620, G::E, false, false, false,
         false},
        {&t3hs::kT3HS748, 24, 44, 4, 48, 816, 4, 848, 1232, 1404, 1604, 1612, 8, 1620, G::E, false, false, false,
         false},
        {&t9hs::kT9HS844, 24, 48, 6, 54, 822, 8, 886, 1270, 1444, 1644, 1652, 40, 1692, G::A, true, true, true, true},
        {&t9hs::kT9HS779, 24, 48, 6, 54, 822, 8, 886, 1270, 1444, 1644, 1652, 40, 1692, G::A, true, true, true, true},
        {&t9hs::kT9HS778, 24, 44, 6, 50, 818, 8, 882, 1266, 1440, 1640, 1652, 40, 1692, G::B, true, false, false, true},
        {&t9hs::kT9HS772, 24, 44, 6, 50, 818, 8, 882, 1266, 1440, 1640, 1648, 40, 1688, G::B, true, true, false, true},
        {&t9hs::kT9HS775, 24, 44, 6, 50, 818, 8, 882, 1266, 1440, 1640, 1648, 40, 1688, G::B, true, false, false, true},
        {&t9hs::kT9HS777, 24, 44, 6, 50, 818, 8, 882, 1266, 1440, 1640, 1648, 40, 1688, G::C, true, false, false, true},
        {&t9hs::kT9HS774, 24, 44, 6, 50, 818, 8, 882, 1266, 1440, 1640, 1648, 40, 1688, G::D, false, false, false,
         true},
        {&t9hs::kT9HS749, 24, 44, 6, 50, 818, 4, 850, 1234, 1408, 1608, 1616, 8, 1624, G::D, false, false, false, true},
        {&t9hs::kT9HS742, 24, 44, 4, 48, 816, 4, 848, 1232, 1404, 1604, 1612, 8, 1620, G::E, false, false, false, true},
        {&t9hs::kT9HS748, 24, 44, 4, 48, 816, 4, 848, 1232, 1404, 1604, 1612, 8, 1620, G::E, false, false, false, true},
    };
    return models;
}

}  // namespace t3hs_test
