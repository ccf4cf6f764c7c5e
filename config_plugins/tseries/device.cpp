#include "tseries_device.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "block_comm.h"
#include "derived_bytes.h"
#include "exception_meaning.h"
#include "guard_values.h"
#include "image_file.h"
#include "request/request.h"
#include "tseries_text_ids.h"

namespace tseries {
namespace {

// "[name]", built by appending (GCC 12 misreads a chain of string additions).
std::string Bracketed(std::string_view name) {
    std::string text(1, '[');
    text.append(name);
    text.push_back(']');
    return text;
}

// Why a guard value cannot be used, in the build's language.
std::string Refusal(const cfg::TextTable& texts, int id, const GuardSettings& settings, const GuardValue& guard) {
    std::string sections = Bracketed(settings.section);
    if (settings.sharedSection != nullptr) sections.append(" / ").append(Bracketed(settings.sharedSection));
    return cfg::Filled(texts.Text(id), {settings.section, sections, Bracketed(guard.section), guard.file, guard.text});
}

// Why a block did not move, in the build's language: `sentence` (read or
// written) with the block's register, then what its failing frame met, an
// exception with its code's meaning.
std::string BlockFailureText(const cfg::TextTable& texts, int sentence, unsigned block, const BlockFailure& failure) {
    static constexpr int kReasons[] = {
        0,
        text::kLinkClosed,
        text::kFrameNotSent,
        text::kFrameNotAnswered,
        text::kFrameReplyMalformed,
        text::kFrameRefused,
        text::kFrameEchoMismatch,
        text::kBlockPastLastRegister,
        text::kBlockOddSize,
        text::kFrameInvalid,
        text::kFrameOutOfStep,
        text::kFrameStopped,
        text::kFrameLate,
    };
    static_assert(std::size(kReasons) == BlockFailure::kLate + 1, "a reason for every kind of failure");
    if (failure.kind == BlockFailure::kNone) return {};
    const int code = failure.exceptionCode;
    const std::string reason =
        cfg::Filled(texts.Text(kReasons[failure.kind]),
                    {std::to_string(failure.frameFirst), std::to_string(code),
                     cfg::ExceptionMeaning(code, texts.language), std::to_string(failure.waitMs)});
    return cfg::Filled(texts.Text(sentence), {std::to_string(block), reason});
}

// Whether a block that did not move was stopped by the user: the cancel cell
// is set, or the host abandoned the link's waits, which the block transfer
// tells as kStopped. A stopped transfer is cancelled, not failed.
bool Stopped(const cfg::TransferCells& cells, const CBlockComm& comm) {
    return cells.Cancelled() || comm.LastFailure().kind == BlockFailure::kStopped;
}

}  // namespace

Device::Device(const Model& model, const cfg::TextTable& texts)
    : model_(model), texts_(texts), config_(model.imageSize) {
    RefreshPresence();
}

bool Device::KindPresent(int kind) const {
    return std::find(shownPages_.begin(), shownPages_.end(), kind) != shownPages_.end();
}

void Device::RefreshPresence() {
    shownPages_.clear();
    for (const int kind : model_.pages)
        if (model_.pageShown == nullptr || model_.pageShown(kind, config_.image)) shownPages_.push_back(kind);
}

std::optional<Device::Guards> Device::ReadGuards() {
    // Without the instrument's guard values nothing is written: blocks the
    // instrument never takes would only leave it in doubt.
    const GuardValue word = ReadGuardValue(model_.settings, kCommitWordKey, 0xFFFF);
    if (!word.value) {
        const int id = word.problem == GuardValue::kMissing ? text::kCommitWordMissing : text::kCommitWordInvalid;
        lastError_ = Refusal(texts_, id, model_.settings, word);
        return std::nullopt;
    }
    Guards guards{word, static_cast<uint16_t>(*word.value), 0};
    if (HasChecksums(model_)) {
        const GuardValue addend = ReadGuardValue(model_.settings, kChecksumAddendKey, 0xFFFFFFFF);
        if (!addend.value) {
            const int id =
                addend.problem == GuardValue::kMissing ? text::kChecksumAddendMissing : text::kChecksumAddendInvalid;
            lastError_ = Refusal(texts_, id, model_.settings, addend);
            return std::nullopt;
        }
        guards.checksumAddend = *addend.value;
    }
    return guards;
}

int Device::Upload(CModbusR* link, std::atomic<int>* progressCell, std::atomic<int>* cancelCell) {
    cfg::TransferCells cells(progressCell, cancelCell, kCancelRule);
    lastError_.clear();
    // The blocks arrive in a scratch image: the pages show the user's image
    // until every block has arrived, never a mix of the two.
    Image scratch = config_.image;
    CBlockComm comm(link, model_.frames);
    request::InStepWatch inStep(link);
    for (const uint16_t first : model_.uploadOrder) {
        const BlockRow* block = BlockOf(model_, first);
        if (block == nullptr) continue;
        if (comm.ReadRegisterBlock(block->first, static_cast<int>(block->bytes),
                                   scratch.Bytes(block->at, block->bytes).data()) != 1) {
            if (Stopped(cells, comm)) return cfg::kTransferCancelled;
            lastError_ = BlockFailureText(texts_, text::kBlockNotRead, block->first, comm.LastFailure());
            return cfg::kTransferFailed;
        }
        cells.Add(block->progress);
        if (cells.Cancelled()) return cfg::kTransferCancelled;
    }
    // Every block came; whether each is its own, only a line in step tells.
    switch (inStep.Confirm()) {
        case request::Failure::kNone: break;
        case request::Failure::kCancelled: return cfg::kTransferCancelled;
        default: lastError_ = texts_.Text(text::kUploadOutOfStep); return cfg::kTransferFailed;
    }
    config_.image = scratch;
    RefreshPresence();
    cells.Complete();
    return cfg::kTransferDone;
}

int Device::Download(CModbusR* link, std::atomic<int>* progressCell, std::atomic<int>* cancelCell) {
    lastError_.clear();
    commitInDoubt_ = false;
    const std::optional<Guards> guards = ReadGuards();
    if (!guards) return cfg::kTransferRefused;
    cfg::TransferCells cells(progressCell, cancelCell, kCancelRule);
    CBlockComm comm(link, model_.frames);
    request::InStepWatch inStep(link);
    for (const uint16_t first : model_.downloadOrder) {
        const BlockRow* block = BlockOf(model_, first);
        if (block == nullptr || block->readOnly) continue;
        const std::span<uint8_t> bytes = config_.image.Bytes(block->at, block->bytes);
        DeriveBeforeWrite(model_, *block, bytes, guards->checksumAddend);
        if (comm.WriteRegisterBlock(block->first, static_cast<int>(block->bytes), bytes.data()) != 1) {
            // Without the commit the instrument keeps its configuration.
            if (Stopped(cells, comm)) return cfg::kTransferCancelled;
            lastError_ = BlockFailureText(texts_, text::kBlockNotWritten, block->first, comm.LastFailure());
            return cfg::kTransferFailed;
        }
        cells.Add(block->progress);
        if (cells.Cancelled()) return cfg::kTransferCancelled;
    }
    // A stop that came after the last block but before the commit's frame
    // could go out leaves the instrument untold, as a stop between blocks does.
    if (request::LinkStopped(link)) return cfg::kTransferCancelled;
    // One register, low byte first as the word lies in memory. An instrument
    // that never confirms it has not taken the configuration.
    const uint8_t word[2] = {static_cast<uint8_t>(guards->commitWord & 0xFF),
                             static_cast<uint8_t>(guards->commitWord >> 8)};
    if (comm.WriteRegisterBlock(model_.commitRegister, sizeof word, word) != 1) {
        // The user stopped it while the commit was under way: no guard value is
        // to blame, and the instrument may have taken the word before the stop.
        if (Stopped(cells, comm)) {
            commitInDoubt_ = true;
            lastError_ = BlockFailureText(texts_, text::kCommitStopped, model_.commitRegister, comm.LastFailure());
            return cfg::kTransferCancelled;
        }
        const std::string commitFailure =
            BlockFailureText(texts_, text::kCommitNotWritten, model_.commitRegister, comm.LastFailure());
        // Every block went through: the guard values are the likely cause.
        const int id = HasChecksums(model_) ? text::kCommitNotConfirmedChecksums : text::kCommitNotConfirmed;
        lastError_ = Refusal(texts_, id, model_.settings, guards->word);
        lastError_.append("\n").append(commitFailure);
        return cfg::kTransferFailed;
    }
    // The commit's echo came; whether it, and every block's, was its own,
    // only a line in step tells.
    switch (inStep.Confirm()) {
        case request::Failure::kNone: break;
        case request::Failure::kCancelled: commitInDoubt_ = true; return cfg::kTransferCancelled;
        default: lastError_ = texts_.Text(text::kDownloadOutOfStep); return cfg::kTransferFailed;
    }
    cells.Complete();
    return cfg::kTransferDone;
}

int Device::LoadFromBuffer(const char* data, unsigned length) {
    lastError_.clear();
    if (data == nullptr) return 0;
    const BufferForm* form = nullptr;
    if (model_.olderBuffer.length != 0 && length == model_.olderBuffer.length)
        form = &model_.olderBuffer;
    else if (length == model_.buffer.length || length == model_.configSize.english ||
             length == model_.configSize.chinese)
        form = &model_.buffer;
    if (form == nullptr || CarriedBytes(*form, model_.imageSize) > length) {
        lastError_ = cfg::FileLengthRefusal(texts_.language, length, model_.code, GetConfigSize());
        return 0;
    }
    LoadForm(*form, {data, length}, config_.image.All());
    RefreshPresence();
    return static_cast<int>(form->length);
}

int Device::SaveToBuffer(char* data, unsigned length) {
    lastError_.clear();
    if (data == nullptr) return 0;
    const bool older = model_.olderBuffer.length != 0 && length == model_.olderBuffer.length;
    const BufferForm& form = older ? model_.olderBuffer : model_.buffer;
    if (length < form.length) return 0;
    const std::size_t carried = CarriedBytes(form, model_.imageSize);
    SaveForm(form, config_.image.All(), {data, length});
    // A file carries nothing but the image and zeros, up to the longest file
    // the model takes (a build may take the other build's).
    const std::size_t longest = std::max({form.length, model_.configSize.english, model_.configSize.chinese});
    const std::size_t end = std::min<std::size_t>(length, longest);
    if (end > carried) std::memset(data + carried, 0, end - carried);
    return static_cast<int>(form.length);
}

int Device::InitDefault() {
    if (model_.initDefault == nullptr) return 0;
    model_.initDefault(config_.image, model_, texts_);
    RefreshPresence();
    return 1;
}

}  // namespace tseries
