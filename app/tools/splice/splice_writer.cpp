/*
 * Joins the records of several history files into one file with a gapless record grid.
 * WriteSplicedFile checks the plan, lets the analyzer write a header for the whole range to a file
 * of its own, and passes the plan to Splicer. Splicer works out how many filler and own records
 * each part adds, then streams the header, and after it the filler and records part by part, into
 * an atomic file that is committed last. The step arithmetic relies on the checks made before it:
 * a positive interval and parts that share it and start on the grid.
 */
#include "splice_writer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include "analyzer_interface.h"
#include "platform/atomic_file.h"

namespace splice {
namespace {

// A multiple of 4, so the filler pattern runs on unbroken from one block to the next.
constexpr uint32_t kBlock = 4096;

// What each part contributes once the parts before it are written.
struct PartSteps {
    // Written before the part's own records.
    uint64_t fillerRecords = 0;
    // Index within the part of the first record to copy; those before it are already written.
    uint64_t firstRecord = 0;
    uint64_t records = 0;
};

// The records each part adds: after the running end P of what is written, a
// part that starts later adds filler for the missing records and all its own;
// one that starts at or before P adds only its records after P. P never moves
// back, so a part inside the span already written adds nothing.
std::vector<PartSteps> Steps(const SplicePlan& plan) {
    std::vector<PartSteps> steps;
    const int64_t interval = plan.interval;
    int64_t written = 0;
    for (size_t i = 0; i < plan.parts.size(); ++i) {
        const SplicePart& part = plan.parts[i];
        // Both ends count: 0 to 600 at interval 60 is 11 records.
        const uint64_t own = static_cast<uint64_t>((part.last - part.first) / interval + 1);
        PartSteps step;
        // The first part has nothing before it. Without this case, the starting value 0 of
        // `written` would count as a record time and bring filler from time 0 on.
        if (i == 0) {
            step.records = own;
        } else if (written >= part.first) {
            // With records written up to 600 and a part from 480 to 900 at interval 60, the first
            // 3 records (480, 540, 600) are skipped and 5 are copied (660 to 900). For a part that
            // ends by 600 the index may lie past its end, which does no harm as no records are
            // copied.
            step.firstRecord = static_cast<uint64_t>((written - part.first) / interval + 1);
            step.records = part.last > written ? static_cast<uint64_t>((part.last - written) / interval) : 0;
        } else {
            // The grid times strictly between the two: from 600 to a part starting at 780 these
            // are 660 and 720, so 180 / 60 - 1 = 2. A part starting at 660 gets none.
            step.fillerRecords = static_cast<uint64_t>((part.first - written) / interval - 1);
            step.records = own;
        }
        steps.push_back(step);
        written = i == 0 ? part.last : std::max(written, part.last);
    }
    return steps;
}

// Divides by the plan's interval, so the caller must have refused 0 first. A part that starts 90 s
// after a grid time at interval 60 leaves a remainder of 30 and fails; one that starts before the
// grid time passes if it lies whole intervals away.
bool OnGrid(const SplicePlan& plan) {
    return std::all_of(plan.parts.begin(), plan.parts.end(), [&](const SplicePart& part) {
        return part.analyzer && part.interval == plan.interval && part.last >= part.first &&
               (part.first - plan.grid) % plan.interval == 0;
    });
}

bool Cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(); }

class Splicer {
public:
    // Keeps references to the plan and the progress function, so both must outlive the Splicer.
    // The filler word is laid out lowest byte first: 0xE0AD78EC becomes EC 78 AD E0.
    Splicer(const SplicePlan& plan, const SpliceProgress& progress, const std::atomic<bool>* cancel)
        : plan_(plan), progress_(progress), cancel_(cancel), out_(plan.target) {
        for (size_t i = 0; i < filler_.size(); i += 4) {
            for (int b = 0; b < 4; ++b) filler_[i + static_cast<size_t>(b)] = static_cast<char>(plan.filler >> (8 * b));
        }
    }

    SpliceResult Run() {
        if (!out_.IsOpen()) return SpliceResult::kWriteFailed;
        const std::vector<PartSteps> steps = Steps(plan_);
        // Summed up before the first write, so the total stays fixed while progress is told.
        // Header bytes are not part of it.
        for (const PartSteps& step : steps) total_ += (step.fillerRecords + step.records) * plan_.recordSize;
        if (SpliceResult header = CopyHeader(); header != SpliceResult::kWritten) return header;
        for (size_t i = 0; i < steps.size(); ++i) {
            SpliceResult result = Fill(steps[i].fillerRecords * plan_.recordSize);
            if (result == SpliceResult::kWritten) {
                result = Copy(*plan_.parts[i].analyzer, steps[i].firstRecord * plan_.recordSize,
                              steps[i].records * plan_.recordSize);
            }
            if (result != SpliceResult::kWritten) return result;
        }
        // Fill and Copy look at the flag before a block, so a cancel during the last block is
        // first noticed here, before the target is replaced.
        if (Cancelled(cancel_)) return SpliceResult::kCancelled;
        return out_.Commit() ? SpliceResult::kWritten : SpliceResult::kWriteFailed;
    }

private:
    SpliceResult CopyHeader() {
        std::ifstream header(plan_.headerPath, std::ios::binary);
        if (!header) return SpliceResult::kHeaderFailed;
        std::array<char, 65536> buffer{};
        while (header) {
            header.read(buffer.data(), buffer.size());
            // The last read usually comes up short and puts the stream in a failed state, yet
            // gcount still holds the bytes it got, so they are written before the loop tests the
            // stream again.
            if (header.gcount() > 0 && !out_.Write(buffer.data(), static_cast<size_t>(header.gcount()))) {
                return SpliceResult::kWriteFailed;
            }
        }
        // The loop also ends on a read error; only the end of the file means the header was copied
        // whole.
        return header.eof() ? SpliceResult::kWritten : SpliceResult::kHeaderFailed;
    }

    SpliceResult Fill(uint64_t bytes) {
        while (bytes > 0) {
            if (Cancelled(cancel_)) return SpliceResult::kCancelled;
            const uint32_t length = static_cast<uint32_t>(std::min<uint64_t>(bytes, kBlock));
            if (!out_.Write(filler_.data(), length)) return SpliceResult::kWriteFailed;
            Advance(length);
            bytes -= length;
        }
        return SpliceResult::kWritten;
    }

    // The analyzer addresses its records with a 32-bit byte offset.
    SpliceResult Copy(IAnalyzer& analyzer, uint64_t offset, uint64_t bytes) {
        // Checked for the whole span up front, so no offset is cut off by the cast below. A part
        // that adds nothing passes whatever its offset.
        if (bytes > 0 && offset + bytes > std::numeric_limits<uint32_t>::max()) return SpliceResult::kReadFailed;
        std::array<char, kBlock> buffer{};
        while (bytes > 0) {
            if (Cancelled(cancel_)) return SpliceResult::kCancelled;
            const uint32_t length = static_cast<uint32_t>(std::min<uint64_t>(bytes, kBlock));
            if (analyzer.ReadRawData(static_cast<uint32_t>(offset), length, buffer.data()) !=
                static_cast<int>(length)) {
                return SpliceResult::kReadFailed;
            }
            if (!out_.Write(buffer.data(), length)) return SpliceResult::kWriteFailed;
            Advance(length);
            offset += length;
            bytes -= length;
        }
        return SpliceResult::kWritten;
    }

    void Advance(uint64_t bytes) {
        done_ += bytes;
        if (progress_) progress_(done_, total_);
    }

    const SplicePlan& plan_;
    const SpliceProgress& progress_;
    uint64_t done_ = 0;
    uint64_t total_ = 0;
    const std::atomic<bool>* cancel_;
    platform::AtomicFile out_;
    std::array<char, kBlock> filler_{};
};

}  // namespace

// The comparison is case-sensitive: "hwq" gets the raw code.
uint32_t FillerWord(const std::string& extension) { return extension == "HWQ" ? 0xE0AD78ECu : 0x86868686u; }

SpliceResult WriteSplicedFile(const SplicePlan& plan, const SpliceProgress& progress, const std::atomic<bool>* cancel) {
    if (plan.interval <= 0) return SpliceResult::kNoInterval;
    if (plan.parts.empty() || !plan.headerWriter || plan.recordSize == 0) return SpliceResult::kHeaderFailed;
    if (!OnGrid(plan)) return SpliceResult::kOffGrid;
    int64_t from = plan.parts.front().first;
    int64_t to = plan.parts.front().last;
    // A part may end before an earlier one does, so the end is the latest of all, while the start
    // comes from the first part because parts are in ascending time.
    for (const SplicePart& part : plan.parts) to = std::max(to, part.last);
    // The header writer takes 32-bit times; a range outside them would wrap in the casts.
    if (from < 0 || to > std::numeric_limits<uint32_t>::max()) return SpliceResult::kHeaderFailed;
    std::error_code ignored;
    // Clears a header left from before. That there is usually none is no failure, so the error is
    // dropped.
    std::filesystem::remove(plan.headerPath, ignored);
    SpliceResult result = SpliceResult::kHeaderFailed;
    if (plan.headerWriter->WriteMergedHeader(plan.headerPath, static_cast<uint32_t>(from), static_cast<uint32_t>(to))) {
        result = Splicer(plan, progress, cancel).Run();
    }
    std::filesystem::remove(plan.headerPath, ignored);
    return result;
}

}  // namespace splice
