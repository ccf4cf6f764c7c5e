/*
 * Works out from a request what its answer must look like, then judges replies and compares
 * requests by that form. Of takes the form of a standard read or write from the request itself and
 * any other from the caller's rule. CouldBe holds an arrived frame against the form, and Overlaps
 * holds two forms against each other. A length or count position left at -1 is unknown and rules
 * nothing out.
 */
#include "answer_form.h"

#include <algorithm>

namespace wirelink {

namespace {

constexpr size_t kHeadSize = 6;   // address, function, first item, count or value
constexpr int kReadOverhead = 3;  // address, function, byte count
constexpr int kWriteAnswer = 6;

}  // namespace

bool StandardRead(uint8_t function) { return function >= 0x01 && function <= 0x04; }

bool StandardWrite(uint8_t function) {
    return function == 0x05 || function == 0x06 || function == 0x0F || function == 0x10;
}

// Bits are packed eight to a byte and rounded up: 10 bits take (10 + 7) / 8 = 2 bytes, 10
// registers take 20.
int StandardReadBytes(uint8_t function, int count) { return function <= 0x02 ? (count + 7) / 8 : 2 * count; }

AnswerForm AnswerForm::Of(const uint8_t* frame, size_t len, ReplyLength rule) {
    AnswerForm form;
    form.address = len > 0 ? frame[0] : 0;
    form.function = len > 1 ? frame[1] : 0;
    // A standard request says what its answer holds, whatever its reader states.
    if (StandardRead(form.function) && len == kHeadSize) {
        form.count = StandardReadBytes(form.function, frame[4] << 8 | frame[5]);
        form.countAt = 2;
        form.length = kReadOverhead + form.count;
        return form;
    }
    // Longer frames count too, since a multiple write carries its data after these six bytes,
    // while its answer repeats only the first six.
    if (StandardWrite(form.function) && len >= kHeadSize) {
        form.length = kWriteAnswer;
        form.echoes = true;
        std::copy_n(frame + 2, form.echo.size(), form.echo.begin());
        return form;
    }
    switch (rule.kind) {
        case ReplyLength::kFixed: form.length = rule.size; break;
        case ReplyLength::kCountAt:
            if (rule.count >= 0) {
                form.countAt = rule.place;
                form.count = rule.count;
                form.length = rule.size + rule.count;
            }
            break;
        case ReplyLength::kByFunction:
        case ReplyLength::kUnknown: break;
    }
    return form;
}

bool AnswerForm::CouldBe(const uint8_t* reply, size_t len) const {
    if (len < 2 || reply[0] != address) return false;
    // Accepted before the length and count tests, which describe the normal answer and would turn
    // an exception away.
    if (reply[1] == (function | kExceptionBit)) return true;
    if (reply[1] != function) return false;
    if (length >= 0 && len != static_cast<size_t>(length)) return false;
    if (countAt >= 0 && (len <= static_cast<size_t>(countAt) || reply[countAt] != count)) return false;
    return !echoes || (len >= kHeadSize && std::equal(echo.begin(), echo.end(), reply + 2));
}

bool AnswerForm::Overlaps(const AnswerForm& other) const {
    if (address != other.address || function != other.function) return false;
    if (length >= 0 && other.length >= 0 && length != other.length) return false;
    if (countAt >= 0 && countAt == other.countAt && count != other.count) return false;
    return !(echoes && other.echoes && echo != other.echo);
}

}  // namespace wirelink
