#pragma once
// The K38J547 meter: an energy item per channel (int64 in the channel record),
// the instrument's own name, values scaled linearly over the channel's range.
#include "module48.h"

class CK38JCfg : public qz_kit48::CModule48 {
public:
    CK38JCfg();

    // out holds 33 bytes: the kind byte and the 32 name bytes.
    int GetChannelKind(int channel, char* out, int capacity) override;
    int GetEnergyItemText(int item, char* out, int capacity) override;
    int ConvertValue(int channel, const uint8_t* raw, double* value, double* fraction) override;

private:
    bool ReadName(CModbusR* link, const std::atomic<int>* cancel) override;
    uint8_t FlagAFromBlock(const uint8_t* block) const override;
};
