#pragma once
// The communication monitor without its window: the run state (started
// stopped; start, pause, stop), the growing table of lines, and the export of
// the table as a CSV file.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "devices/monitor/traffic_queue.h"

namespace devices {

enum class MonitorState { Running = 0, Paused = 1, Stopped = 2 };

struct MonitorRow {
    std::string number;  // " 1", " 2", ...
    TrafficLine line;
};

class MonitorTable {
public:
    explicit MonitorTable(std::shared_ptr<TrafficQueue> queue) : queue_(std::move(queue)) {}

    MonitorState State() const { return state_; }
    // Start drops what waited before it, and after a stop the table too.
    void Start();
    void Pause() { state_ = MonitorState::Paused; }
    void Stop() { state_ = MonitorState::Stopped; }

    // Running: the waiting lines become rows, in order; the number of new rows.
    // Paused: the lines wait. Stopped: they are dropped.
    size_t Poll();

    const std::vector<MonitorRow>& Rows() const { return rows_; }

private:
    std::shared_ptr<TrafficQueue> queue_;
    MonitorState state_ = MonitorState::Stopped;
    std::vector<MonitorRow> rows_;
};

enum class ExportResult { Written, InUse, Failed, Stopped };

// Writes a header line and one line per row, each " " and every column's text
// followed by ", ", then "\r\n", in code page 936, to a temporary file that
// replaces `path` once complete. A set `stop` ends it between rows and leaves
// no file. Lines of any length are written.
ExportResult ExportMonitorCsv(const std::string& path, const std::vector<std::string>& header,
                              const std::vector<MonitorRow>& rows, const std::atomic<bool>& stop);

}  // namespace devices
