/*
 * Moves a meter's configuration between an image in memory, the meter's holding registers and a
 * file, guided by the model's table. The image keeps its words little-endian, while register
 * transfers carry them big-endian, so each direction swaps them on the way. A model may bring its
 * own upload, download or defaults, which then replace the register versions here. Uploads through
 * the register map and file loads fill a separate buffer first and touch the image only on
 * success. Failures and refusals leave their reason in lastError_, which each transfer or load
 * clears at its start.
 */
#include "meter_device.h"

#include <algorithm>

#include "image_file.h"
#include "platform/byte_order.h"
#include "platform/whole_image.h"
#include "refusals.h"
#include "request/register_reads.h"
#include "request/register_writes.h"
#include "transfer_cells.h"

namespace meter {

// Gives the ranges a download writes, leaving out the command registers. With 10 to 20 written and
// a command at 15, the result is 10 to 14 and 16 to 20.
std::vector<RegisterRange> DownloadRanges(const Model& model) {
    std::vector<RegisterRange> ranges;
    for (const RegisterRange& range : model.written) {
        // Cut the range at each command register inside it.
        int first = range.first;
        // Runs one past the last register so that the final piece is closed by the same code as
        // the others. The counter is an int, so a range ending at 65535 does not wrap.
        for (int reg = range.first; reg <= range.last + 1; ++reg) {
            const bool command = std::ranges::find(model.commands, reg) != model.commands.end();
            if (reg <= range.last && !command) continue;
            // Skips empty pieces, which arise when a command is the range's first or last register
            // or follows another command.
            if (first < reg) ranges.push_back({static_cast<uint16_t>(first), static_cast<uint16_t>(reg - 1)});
            first = reg + 1;
        }
    }
    return ranges;
}

Device::Device(const Model& model, const cfg::TextTable& texts)
    : model_(model), texts_(texts), image_(model.imageBytes, 0) {}

// The offset is in bytes and is not checked: it and the byte after it must lie inside the image.
uint16_t Device::Word(std::size_t offset) const { return platform::LoadLe<uint16_t>(image_.data() + offset); }

void Device::SetWord(std::size_t offset, uint16_t value) { platform::StoreLe<uint16_t>(image_.data() + offset, value); }

int Device::Upload(CModbusR* link, std::atomic<int>* progressCell, std::atomic<int>* cancelCell) {
    cfg::TransferCells cells(progressCell, cancelCell, cfg::CancelRule::kWhenNonZero);
    lastError_.clear();
    std::atomic<int>& progress = cells.Progress();
    const int result = model_.upload != nullptr ? model_.upload(*this, link, progress) : ReadRegisters(link, progress);
    // A cancel ends the wait under way (the host abandons the link's waits):
    // a read that failed then was stopped by the user.
    if (result == cfg::kTransferFailed && (cells.Cancelled() || request::LinkStopped(link))) {
        // A cancel is not an error to report, so the failed read's text is dropped.
        lastError_.clear();
        return cfg::kTransferCancelled;
    }
    return result;
}

int Device::Download(CModbusR* link, std::atomic<int>* progressCell, std::atomic<int>* cancelCell) {
    // Registers written in part would leave the meter with a mix: once begun,
    // a download finishes.
    cfg::TransferCells cells(progressCell, cancelCell, cfg::CancelRule::kNever);
    lastError_.clear();
    // The check of the image alone comes first; the one that sees the whole device runs only if
    // the first found nothing. Either reason ends the download before a register is written.
    if (model_.unfit != nullptr) lastError_ = model_.unfit(texts_, image_);
    if (lastError_.empty() && model_.refusal != nullptr) lastError_ = model_.refusal(*this);
    if (!lastError_.empty()) return cfg::kTransferCancelled;
    std::atomic<int>& progress = cells.Progress();
    return model_.download != nullptr ? model_.download(*this, link, progress) : WriteRegisters(link, progress);
}

// Reads the whole register map in one call. The image's size must be two bytes for each register
// from first to last, since the read counts as done only when it returns exactly that many bytes.
int Device::ReadRegisters(CModbusR* link, std::atomic<int>& progress) {
    const uint16_t count = model_.registers.last - model_.registers.first + 1;
    // Read aside: a failed upload leaves the image as it was.
    std::vector<uint8_t> words(image_.size());
    const int bytes = static_cast<int>(words.size());
    request::Failure failure;
    if (request::ReadHolding(link, model_.registers.first, count, words.data(), bytes, nullptr, &failure) != bytes) {
        lastError_ =
            k04::RegistersFailureText(failure, false, model_.registers.first, model_.registers.last, texts_.language);
        return cfg::kTransferFailed;
    }
    // Swaps each word from the wire's big-endian order to the image's: bytes 12 34 are stored as
    // 34 12.
    for (std::size_t at = 0; at < image_.size(); at += 2)
        platform::StoreLe<uint16_t>(image_.data() + at, platform::LoadBe16(words.data() + at));
    progress = 100;
    return cfg::kTransferDone;
}

// Writes the ranges one after another and stops at the first failure; ranges already written stay
// in the meter.
int Device::WriteRegisters(CModbusR* link, std::atomic<int>& progress) {
    const std::vector<RegisterRange> ranges = DownloadRanges(model_);
    int done = 0;
    for (const RegisterRange& range : ranges) {
        std::vector<uint8_t> words(2u * (range.last - range.first + 1));
        for (std::size_t i = 0; i < words.size() / 2; ++i)
            platform::StoreBe16(words.data() + 2 * i, Register(static_cast<uint16_t>(range.first + i)));
        request::Failure failure;
        if (!request::WriteHolding(link, range.first, words.data(), static_cast<int>(words.size()), &failure)) {
            lastError_ = k04::RegistersFailureText(failure, true, range.first, range.last, texts_.language);
            return cfg::kTransferFailed;
        }
        // Counts finished ranges, not registers: three ranges show 33, 66 and 100, whatever their
        // lengths.
        progress = 100 * ++done / static_cast<int>(ranges.size());
    }
    return cfg::kTransferDone;
}

// Returns the image's size on success and 0 on refusal. The model's fitness check runs on the
// loaded bytes before they replace the image, so a refused file changes nothing but lastError_.
int Device::LoadFromBuffer(const char* data, unsigned length) {
    lastError_.clear();
    std::vector<uint8_t> read(image_.size());
    if (cfg::LoadImageFile(read, data, length, model_.code, texts_.language, lastError_) == 0) return 0;
    if (model_.unfit != nullptr) lastError_ = model_.unfit(texts_, read);
    if (!lastError_.empty()) return 0;
    image_ = std::move(read);
    return static_cast<int>(image_.size());
}

int Device::SaveToBuffer(char* data, unsigned length) const { return platform::SaveWholeImage(image_, data, length); }

// A model without defaults of its own starts from an image of zeros.
int Device::InitDefault() {
    if (model_.initDefault != nullptr) {
        model_.initDefault(*this);
    } else {
        std::ranges::fill(image_, 0);
    }
    return 1;
}

}  // namespace meter
