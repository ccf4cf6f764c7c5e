#pragma once
// The device configuration block the family analyzers fill: the channels as
// the instrument module describes them, the display settings as the user left
// them, and the span of the records.
#include <string>

#include "analyzer_blocks.h"
#include "module_adapter.h"

namespace plotparse {

// The block for the module's current configuration. With `previous`, the
// user's display settings carry over: everything outside the channel and
// accumulation records, and the colour, display state and pen of every channel
// that `previous` had. Without it they are the defaults.
void DescribeInstrument(ModuleAdapter& module, const _tagDevConfig* previous, _tagDevConfig& out);

// The head of the block names the instrument, for the open dialog's preview
// and the file information: the model text in the first 14 bytes (cut there,
// zero-filled) and the device address in byte 60.
void SetModelText(_tagDevConfig& config, const std::string& model);
void SetDeviceAddress(_tagDevConfig& config, int address);

// Gives a block without an alias the instrument's name (8-bit instrument
// text), so titles, status bar and files name the instrument; an alias the
// block has, the user's own from the file information, stays.
void SetAliasIfNone(_tagDevConfig& config, const std::string& name);

// The fields the records decide: channel counts, record interval, and the
// first and last record time (0 without records).
void SetRecordSpan(_tagDevConfig& config, int channels, uint32_t interval, uint64_t recordCount, int64_t firstTime);

}  // namespace plotparse
