// The recorded history of the 48-operation meters (sim/recorded_history.h).
#include "sim/recorded_history.h"

#include <algorithm>
#include <ctime>
#include <iterator>

namespace sim::meter48 {
namespace {

constexpr uint8_t kRecordsFrom = 0x13;
// Cap on the recorded words of one reply; with the seven bytes of time and count before them the
// data come to at most 237 and fit the one-byte length.
constexpr size_t kMaxRecordBytes = 230;

}  // namespace

// Checks field ranges only: day 31 passes in every month, and timegm later carries 31 February
// into March.
bool ValidCalendar(const uint8_t* f) {
    return f[1] >= 1 && f[1] <= 12 && f[2] >= 1 && f[2] <= 31 && f[3] <= 23 && f[4] <= 59 && f[5] <= 59;
}

// The year byte counts from 2000, so 24 becomes tm_year 124. timegm ignores the host's time zone,
// which keeps the result the same on every machine.
int64_t CalendarSeconds(const uint8_t* fields) {
    std::tm tm{};
    tm.tm_year = fields[0] + 100;
    tm.tm_mon = fields[1] - 1;
    tm.tm_mday = fields[2];
    tm.tm_hour = fields[3];
    tm.tm_min = fields[4];
    tm.tm_sec = fields[5];
    return static_cast<int64_t>(timegm(&tm));
}

// Wraps at 16 bits. Times within one minute share a word: second 600 on channel 2 gives 10 * 7 +
// 8198 = 8268.
uint16_t RecordedWord(int64_t localTime, int channel) {
    return static_cast<uint16_t>(localTime / 60 * 7 + 4099 * channel);
}

int RecordInterval(uint8_t intervalIndex) {
    constexpr int kIntervals[] = {1, 2, 5, 10, 15, 30, 60, 120, 240, 600, 1200, 1800};
    return intervalIndex < std::size(kIntervals) ? kIntervals[intervalIndex] : 0;
}

void AnswerRecordsByTime(Slave& slave, int interval) {
    slave.setHandler(kRecordsFrom, [interval](Slave&, const Bytes& pdu) -> std::optional<Bytes> {
        if (pdu.size() != 9 || !ValidCalendar(&pdu[1])) return ExceptionPdu(pdu[0], kIllegalDataValue);
        const int64_t from = CalendarSeconds(&pdu[1]);
        const size_t channels = pdu[8];
        // Three channels allow 230 / 6 = 38 records; above 115 channels the quotient, and so the
        // count, is 0.
        const size_t records = channels == 0 ? 0 : std::min<size_t>(pdu[7], kMaxRecordBytes / (2 * channels));
        Bytes data(pdu.begin() + 1, pdu.begin() + 7);
        data.push_back(static_cast<uint8_t>(records));
        for (size_t j = 0; j < records; ++j) {
            for (size_t c = 0; c < channels; ++c) {
                const uint16_t word = RecordedWord(from + static_cast<int64_t>(j) * interval, static_cast<int>(c));
                data.push_back(static_cast<uint8_t>(word & 0xFF));
                data.push_back(static_cast<uint8_t>(word >> 8));
            }
        }
        Bytes reply{pdu[0], static_cast<uint8_t>(data.size())};
        reply.insert(reply.end(), data.begin(), data.end());
        return reply;
    });
}

}  // namespace sim::meter48
