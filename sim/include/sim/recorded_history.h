#pragma once
// The history the simulated 48-operation meters have recorded: one record per
// record interval, each channel's word a function of the record's
// instrument-local time, so that a test knows every record an upload must
// bring back.
#include <cstdint>

#include "sim/slave.h"

namespace sim::meter48 {

// The word channel `channel` holds in the record of instrument-local time
// `localTime` (seconds since 1970 as the instrument counts them).
uint16_t RecordedWord(int64_t localTime, int channel);

// Whether six calendar bytes (year - 2000, month, day, hour, minute, second)
// hold a time the meters accept.
bool ValidCalendar(const uint8_t* fields);

// Six valid calendar bytes as instrument-local seconds, the way the meters
// count time.
int64_t CalendarSeconds(const uint8_t* fields);

// The record interval in seconds that the meters' interval index selects (the
// configuration byte 0xC001); 0 for an index they do not know.
int RecordInterval(uint8_t intervalIndex);

// Answers function 0x13 (records from a time) from the recorded history:
// function, six clock bytes (year - 2000, month, day, hour, minute, second),
// records asked, channels -> function, byte count, the six clock bytes,
// records sent, then the records from that time on, `interval` seconds apart,
// two bytes per channel, low byte first, as many as fit in 230 bytes.
void AnswerRecordsByTime(Slave& slave, int interval);

}  // namespace sim::meter48
