#include "in_step_requests.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <utility>

#include "answer_form.h"

namespace wirelink {

namespace {

constexpr size_t kReadSize = 6;  // address, function, first item, count
// The standard reads, in the order they are tried: holding registers first,
// which every instrument of the family serves.
constexpr uint8_t kStandardReads[] = {0x03, 0x04, 0x01, 0x02};
// The most registers and bits one standard read may ask.
constexpr int kMostRegisters = 125;
constexpr int kMostBits = 2000;
// How many more items than the request to come a read of its registers may ask.
constexpr int kLonger = 4;
// The counts of the short standard reads asked at random: the more, the
// seldomer another program's answer looks like the one asked.
constexpr int kShortCounts = 16;

uint16_t Be16At(const uint8_t* at) { return static_cast<uint16_t>(at[0] << 8 | at[1]); }

bool OfBits(uint8_t function) { return function <= 0x02; }

// Counts whose answers differ in length: one register more, or one more byte of bits.
int CountStep(uint8_t function) { return OfBits(function) ? 8 : 1; }

int MostItems(uint8_t function) { return OfBits(function) ? kMostBits : kMostRegisters; }

InStepRequest ReadRequest(uint8_t address, uint8_t function, uint16_t first, int count) {
    return {{address, function, static_cast<uint8_t>(first >> 8), static_cast<uint8_t>(first),
             static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count)},
            ReplyLength::ByFunction()};
}

// The requests gathered in one group of preference, each kept only where its
// answer tells itself apart.
class Gathered {
public:
    Gathered(const OwedTries& owed, const AskedRequest* asked, const std::vector<StandardReadOf>& refused)
        : owed_(owed), asked_(asked), refused_(refused) {}

    void Add(InStepRequest request) {
        const AnswerForm form = AnswerForm::Of(request.frame.data(), request.frame.size(), request.rule);
        const uint8_t address = request.frame[0];
        const OwedTries::Standing standing = owed_.StandingOf(address);
        // A read the instrument refuses is answered by its function alone,
        // which any owed try of that function could give. Where another
        // program's answers may be due, none: its exception answer would
        // leave only other functions, which it may ignore, to confirm it.
        if (Refused(request.frame) &&
            (standing != OwedTries::Standing::kKnown || owed_.RulesFor(address, request.frame[1]).count > 0))
            return;
        if (!owed_.TellsApart(request.frame.data(), request.frame.size(), request.rule, true)) return;
        if (asked_ != nullptr && form.Overlaps(AnswerForm::Of(asked_->frame, asked_->length, asked_->rule))) return;
        if (standing == OwedTries::Standing::kUnconfirmed && form.Overlaps(owed_.ConfirmsAgainst(address))) return;
        requests_.push_back(std::move(request));
    }
    // Reads of `function` from `first`, counts from `from` to `to` by the step
    // whose answers differ, within what one read may ask.
    void AddReads(uint8_t address, uint8_t function, uint16_t first, int from, int to) {
        const int most = std::min(MostItems(function), 0x10000 - first);
        for (int count = from; count <= to && count <= most; count += CountStep(function))
            Add(ReadRequest(address, function, first, count));
    }
    std::vector<InStepRequest>& Requests() { return requests_; }
    // The requests of a later group of preference after these.
    void Append(Gathered& later) {
        requests_.insert(requests_.end(), std::make_move_iterator(later.requests_.begin()),
                         std::make_move_iterator(later.requests_.end()));
        later.requests_.clear();
    }

private:
    // A refused read of the registers to come tells that they end before its
    // last (the request's first is one the instrument serves); any other
    // refused read, that its first is none the instrument serves.
    bool Refused(const std::vector<uint8_t>& frame) const {
        if (frame.size() != kReadSize || !StandardRead(frame[1])) return false;
        const uint16_t first = Be16At(frame.data() + 2);
        const bool ofAsked = asked_ != nullptr && asked_->length == kReadSize && asked_->frame[1] == frame[1] &&
                             Be16At(asked_->frame + 2) == first;
        return std::ranges::any_of(refused_, [&](const StandardReadOf& read) {
            return read.function == frame[1] && read.first == first &&
                   (!ofAsked || Be16At(frame.data() + 4) >= read.count);
        });
    }

    const OwedTries& owed_;
    const AskedRequest* asked_;
    const std::vector<StandardReadOf>& refused_;
    std::vector<InStepRequest> requests_;
};

std::minstd_rand& Chance() {
    thread_local std::minstd_rand chance{std::random_device{}()};
    return chance;
}

}  // namespace

void InStepRequests::Answered(const uint8_t* request, size_t len) {
    if (len != kReadSize || !StandardRead(request[1])) return;
    answeredReads_[request[0]] = StandardReadOf{request[1], Be16At(request + 2), Be16At(request + 4)};
}

void InStepRequests::PickAnswered(const uint8_t* reply, size_t len) {
    if (len < 2) return;
    Pick& last = lastPick_[reply[0]];
    const std::vector<uint8_t>& asked = last.frame;
    if (asked.size() == kReadSize && StandardRead(asked[1]) && (reply[1] & ~kExceptionBit) == asked[1]) {
        const StandardReadOf read{asked[1], Be16At(asked.data() + 2), Be16At(asked.data() + 4)};
        const bool refusedNow = (reply[1] & kExceptionBit) != 0;
        // What this answer tells anew: a read refused, of this many or more;
        // one answered, of no more than this many.
        std::vector<StandardReadOf>& refused = refused_[reply[0]];
        std::erase_if(refused, [&](const StandardReadOf& known) {
            return known.function == read.function && known.first == read.first &&
                   (refusedNow ? known.count >= read.count : known.count <= read.count);
        });
        if (refusedNow) {
            if (refused.size() == kMostRefused) refused.erase(refused.begin());
            refused.push_back(read);
        }
    }
    last = {};
}

void InStepRequests::Name(const uint8_t* frame, size_t len, ReplyLength rule) {
    if (len < 2) return;
    named_[frame[0]] = InStepRequest{{frame, frame + len}, rule, true};
}

void InStepRequests::AnsweredInForm(const uint8_t* reply, size_t len) {
    std::optional<InStepRequest>& named = named_[reply[0]];
    if (!named || named->frame[1] != reply[1]) return;
    ReplyLength& rule = named->rule;
    switch (rule.kind) {
        case ReplyLength::kCountAt:
            if (len > static_cast<size_t>(rule.place)) rule.count = reply[rule.place];
            break;
        case ReplyLength::kFixed: rule.size = static_cast<int32_t>(len); break;
        case ReplyLength::kByFunction:
        case ReplyLength::kUnknown: break;
    }
}

std::vector<InStepRequest> InStepRequests::Fitting(uint8_t address, const OwedTries& owed,
                                                   const AskedRequest* asked) const {
    const bool known = owed.StandingOf(address) == OwedTries::Standing::kKnown;
    const bool askedRead =
        asked != nullptr && asked->length == kReadSize && asked->frame[0] == address && StandardRead(asked->frame[1]);
    const uint16_t askedFirst = askedRead ? Be16At(asked->frame + 2) : 0;
    const int askedCount = askedRead ? Be16At(asked->frame + 4) : 0;
    // Reads of fewer of the registers it answered, of those the request to
    // come asks: the instrument answers them with data.
    const std::vector<StandardReadOf>& refused = refused_[address];
    Gathered fewer(owed, asked, refused);
    if (const std::optional<StandardReadOf>& read = answeredReads_[address])
        fewer.AddReads(address, read->function, read->first, 1, read->count - 1);
    Gathered named(owed, asked, refused);
    if (const std::optional<InStepRequest>& request = named_[address]) named.Add(*request);
    if (askedRead) fewer.AddReads(address, asked->frame[1], askedFirst, 1, askedCount - 1);
    // Short standard reads: of holding registers, which every instrument of
    // the family serves, at random counts where another program may have
    // asked some; else one item of each function.
    Gathered holding(owed, asked, refused), oneItem(owed, asked, refused);
    holding.AddReads(address, 0x03, 0, 1, known ? 1 : kShortCounts);
    for (const uint8_t function : kStandardReads)
        if (function != 0x03) oneItem.AddReads(address, function, 0, 1, 1);
    // Longer reads: of a few more of the registers to come, then from
    // register 0, more forms than a line counts owed at one address, so one
    // of them always tells itself apart.
    Gathered more(owed, asked, refused), longer(owed, asked, refused);
    if (askedRead) more.AddReads(address, asked->frame[1], askedFirst, askedCount + 1, askedCount + kLonger);
    for (const uint8_t function : {uint8_t{0x03}, uint8_t{0x04}})
        longer.AddReads(address, function, 0, 2, kMostRegisters);
    if (known) {
        // An instrument of its own protocol is asked what its module chose first.
        named.Append(fewer);
        named.Append(holding);
        named.Append(oneItem);
        named.Append(more);
        named.Append(longer);
        return std::move(named.Requests());
    }
    // Where another program's answers may be due, the reads of fewer or a few
    // more of the registers to come, a few short reads of a function the
    // instrument answers and the named request, else the rest, for a pick
    // among them at random: the more, the seldomer another program's answer
    // looks like it.
    fewer.Append(more);
    fewer.Append(holding);
    fewer.Append(named);
    oneItem.Append(longer);
    for (Gathered* group : {&fewer, &oneItem})
        if (!group->Requests().empty()) return std::move(group->Requests());
    return {};
}

InStepRequest InStepRequests::Next(uint8_t address, const OwedTries& owed, const AskedRequest* asked) {
    std::vector<InStepRequest> fitting = Fitting(address, owed, asked);
    // Nothing fits only where every standard read's form is owed, past what
    // a line counts at one address.
    if (fitting.empty()) return ReadRequest(address, 0x03, 0, 1);
    Pick& last = lastPick_[address];
    const auto lastAt = std::find_if(fitting.begin(), fitting.end(),
                                     [&](const InStepRequest& request) { return request.frame == last.frame; });
    size_t at = 0;
    if (lastAt != fitting.end() && last.tries < kTriesEach) {
        // Asked again: an instrument busy a while answers a try after the first.
        at = static_cast<size_t>(lastAt - fitting.begin());
    } else if (owed.StandingOf(address) != OwedTries::Standing::kKnown) {
        at = std::uniform_int_distribution<size_t>(0, fitting.size() - 1)(Chance());
    } else if (lastAt != fitting.end()) {
        // The next one: the instrument may ignore that one.
        at = static_cast<size_t>(lastAt - fitting.begin() + 1) % fitting.size();
    }
    if (fitting[at].frame != last.frame) last = {fitting[at].frame, 0};
    ++last.tries;
    return std::move(fitting[at]);
}

}  // namespace wirelink
