#pragma once
// Storing typed numbers into the image's fixed-point fields that carry their
// own decimal count. A value that does not fit the field with the decimals the
// user typed is stored with fewer decimals; one that does not fit even with none
// is refused and the field is left as it was. Nothing ever wraps.
#include "k04t77x_image.h"

namespace k04t77x {

// decimals: the digits typed after the point (more than 3 are taken as 3).
bool StoreScaledS16(double value, int decimals, LeS16& field, LeU16& decimalsField);
bool StoreScaledU16(double value, int decimals, LeU16& field, LeU16& decimalsField);

// The input block's k of the linear adjustment (signed 16 bits), vacuum C and
// vacuum k (unsigned 16 bits), with their decimal counts.
bool SetInputK(InputChannelBlock& block, double value, int decimals);
bool SetVacuumC(InputChannelBlock& block, double value, int decimals);
bool SetVacuumK(InputChannelBlock& block, double value, int decimals);

}  // namespace k04t77x
