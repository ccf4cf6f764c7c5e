#pragma once
// The communication monitor without its window: the run state (started
// stopped; start, pause, stop), the table of lines (the newest, up to a
// bound, each with its number in the run), and the export of the table as a
// CSV file.
#include <atomic>
#include <deque>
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

using MonitorRows = std::deque<MonitorRow>;

class MonitorTable {
public:
    explicit MonitorTable(std::shared_ptr<TrafficQueue> queue, size_t limit = kMonitorLineLimit)
        : queue_(std::move(queue)), limit_(limit) {}

    MonitorState State() const { return state_; }
    // Start drops what waited before it, and after a stop the table too.
    void Start();
    void Pause() { state_ = MonitorState::Paused; }
    void Stop() { state_ = MonitorState::Stopped; }

    // Running: the waiting lines become rows, in order; the number of new rows.
    // Paused: the lines wait. Stopped: they are dropped. Past the bound the
    // oldest rows go.
    size_t Poll();

    const MonitorRows& Rows() const { return rows_; }
    // Rows dropped at the front since the table was last emptied.
    size_t Dropped() const { return dropped_; }

private:
    std::shared_ptr<TrafficQueue> queue_;
    const size_t limit_;
    MonitorState state_ = MonitorState::Stopped;
    MonitorRows rows_;
    size_t numbered_ = 0;  // rows numbered since the table was last emptied
    size_t dropped_ = 0;
};

enum class ExportResult { Written, InUse, Failed, Stopped };

// Writes a header line and one line per row, each " " and every column's text
// followed by ", ", then "\r\n", in code page 936, to a temporary file that
// replaces `path` once complete. A set `stop` ends it between rows and leaves
// no file. Lines of any length are written.
ExportResult ExportMonitorCsv(const std::string& path, const std::vector<std::string>& header, const MonitorRows& rows,
                              const std::atomic<bool>& stop);

}  // namespace devices
