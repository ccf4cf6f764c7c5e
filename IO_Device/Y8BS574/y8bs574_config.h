#pragma once
// The Y8BS574 power meter: three energy items P, Q and S kept in channel records
// 0 to 2 (40-bit stored form), values scaled by the channel ratios.
#include "module48.h"

class CY8BS574Cfg : public qz_kit48::CModule48 {
public:
    CY8BS574Cfg();

    int GetChannelKind(int channel, char* out, int capacity) override;
    int GetEnergyItemText(int item, char* out, int capacity) override;
    int ConvertValue(int channel, const uint8_t* raw, double* value, double* fraction) override;

private:
    bool ReadName(CModbusR* link, const std::atomic<int>* cancel) override;
    uint8_t FlagAFromBlock(const uint8_t* block) const override;
};
