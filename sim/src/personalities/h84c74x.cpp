// The H84C74x natural-gas flow computer: it takes a gas composition.
//
// Memory map of this personality:
// - byte memory 0 to 83: the last composition written with function 0x68
//   (21 shares, each most significant byte first).
#include "sim/identity.h"
#include "sim/personalities.h"

namespace sim {

void ConfigureH84C74x(Slave& slave) {
    slave.setHandler(0x68, k04family::WriteGasComposition);
    AnswerIdentity(slave, IdentityForm::kZeroThenLength, "H84C7401");
}

}  // namespace sim
