#pragma once
// The line of one channel across a run of pixel columns: for each column the
// first, the lowest, the highest and the last point of the records that fall
// on it. Joined in order, these points cover exactly the pixels that joining
// every record would, whatever the number of records behind a column.
#include <vector>

#include "views/model/curve_scale.h"
#include "views/model/time_axis.h"
#include "views/model/value_summary.h"

namespace views {

struct TracePoint {
    int x = 0;
    int y = 0;
    bool operator==(const TracePoint&) const = default;
};

// Where the records of a data set lie: record k at first + k * interval.
struct RecordGrid {
    Time first = 0;
    int interval = 0;
    int64_t records = 0;
};

// Maps values to pixel rows: bottom - span * fraction.
struct TraceRows {
    ChannelNormaliser normaliser;
    int bottom = 0;
    int span = 0;
};

// The polyline of the records in [start, end] over `width` columns; a record
// lies on column TimeToPixel(width, its time, start, end). Columns of records
// the summary has not taken in yet are previewed (ChannelSummary::EnvelopeOf).
std::vector<TracePoint> TraceLine(const ChannelSummary& summary, const RecordGrid& grid, Time start, Time end,
                                  int width, const TraceRows& rows);

// Whether the line of the records in [start, end] has a point at all (with
// positiveOnly, a point above 0, as a logarithmic scale draws): a channel
// without one draws no curve there.
bool TraceHasPoint(const ChannelSummary& summary, const RecordGrid& grid, Time start, Time end, bool positiveOnly);

}  // namespace views
