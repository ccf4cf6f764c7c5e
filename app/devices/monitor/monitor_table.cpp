/*
 * Queued lines become numbered rows as the run state allows, and a set of rows can be written out
 * as CSV. The export works only on the rows it is given, so a caller on another thread must pass
 * rows that nothing else changes meanwhile.
 */
#include "devices/monitor/monitor_table.h"

#include <unistd.h>

#include <string_view>

#include "platform/atomic_file.h"
#include "platform/codepage.h"

namespace devices {
namespace {

template <class Fields>
std::string CsvLine(const Fields& fields) {
    std::string line = " ";
    for (std::string_view field : fields) {
        line += field;
        line += ", ";
    }
    line += "\r\n";
    return platform::Utf8ToGbk(line);
}

}  // namespace

void MonitorTable::Start() {
    queue_->Clear();
    if (state_ == MonitorState::Stopped) {
        rows_.clear();
        numbered_ = 0;
        dropped_ = 0;
    }
    state_ = MonitorState::Running;
}

size_t MonitorTable::Poll() {
    // A pause returns before Take, which leaves the lines in the queue; a stop takes them first
    // and lets them go.
    if (state_ == MonitorState::Paused) return 0;
    std::vector<TrafficLine> lines = queue_->Take();
    if (state_ == MonitorState::Stopped) return 0;
    for (TrafficLine& line : lines) rows_.push_back({" " + std::to_string(++numbered_), std::move(line)});
    dropped_ += DropOldestLines(rows_, limit_);
    return lines.size();
}

ExportResult ExportMonitorCsv(const std::string& path, const std::vector<std::string>& header, const MonitorRows& rows,
                              const std::atomic<bool>& stop) {
    // Checked on the file itself, because replacing it by a rename depends on the folder's
    // permissions and could succeed on a write-protected file.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) return ExportResult::InUse;
    platform::AtomicFile file(path);
    if (!file.IsOpen()) return ExportResult::Failed;
    file.Write(CsvLine(header));
    for (const MonitorRow& row : rows) {
        if (stop) {
            file.Abort();
            return ExportResult::Stopped;
        }
        const std::string_view fields[] = {row.number, row.line.time, row.line.state, row.line.data};
        file.Write(CsvLine(fields));
    }
    return file.Commit() ? ExportResult::Written : ExportResult::Failed;
}

}  // namespace devices
