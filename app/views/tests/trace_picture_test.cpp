// The trend drawn from per-column envelopes is the same picture as the trend
// drawn through every record.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <random>

#include "qt_test.h"
#include "views/model/trend_trace.h"
#include "views/widgets/chart_paint.h"

namespace views {
namespace {

using TracePicture = testing_support::QtTest<>;

// A new QImage holds undefined pixels, so two blanks compare equal only after the fill.
QImage Blank(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// Draws the same records twice, once from the summary's envelopes and once record by record, and
// requires equal pixels. Both pictures share size, pen and rows, so a difference points to the
// choice of points or the way they are joined.
TEST_F(TracePicture, EnvelopesDrawEveryRecordsPixels) {
    std::mt19937 random(5);
    std::normal_distribution<double> step(0, 3);
    std::vector<int> states;
    std::vector<double> values;
    double v = 50;
    for (int k = 0; k < 120000; ++k) {
        // The walk can pass the 0 to 100 scale by 20 on either side, so the rows also have to
        // handle values off the scale.
        v = std::clamp(v + step(random), -20.0, 120.0);
        // Records 0 to 39, 997 to 1036 and so on get state 0.
        states.push_back(k % 997 < 40 ? 0 : 1);  // gaps
        values.push_back(v);
    }
    const RecordReader reader = [&](int64_t k, double* value) {
        *value = values[k];
        return states[k];
    };
    ChannelSummary summary(reader);
    summary.Extend(static_cast<int64_t>(values.size()));
    const RecordGrid grid{0, 2, static_cast<int64_t>(values.size())};
    const TraceRows rows{{ChannelNormaliser::Kind::Linear, 0, 100}, 394, 388};
    const int width = 700;
    struct Case {
        Time start, end;
    };
    // About 171 records a column, then about two, then fewer than one. The last range starts at an
    // odd time while records lie at even ones, so its first record is 25001, at 50002.
    for (const Case c : {Case{0, 2 * 119999}, Case{1000, 1000 + 2 * 1400}, Case{50001, 50001 + 2 * 300}}) {
        QImage envelope = Blank(width, 400);
        {
            // The painter has to end before the image is read, hence the block.
            QPainter painter(&envelope);
            painter.setPen(ChartPen(Qt::white));
            const std::vector<TracePoint> line = TraceLine(summary, grid, c.start, c.end, width, rows);
            ASSERT_FALSE(line.empty());
            std::vector<QPoint> points;
            for (const TracePoint& p : line) points.emplace_back(p.x, p.y);
            DrawJoined(painter, points);
        }
        // Every record joined to the next.
        QImage every = Blank(width, 400);
        {
            QPainter painter(&every);
            painter.setPen(ChartPen(Qt::white));
            std::vector<QPoint> points;
            for (int64_t k = 0; k < grid.records; ++k) {
                const Time t = grid.first + k * grid.interval;
                // A record in a gap adds no point, so record 996 is joined straight to 1037.
                if (t < c.start || t > c.end || states[k] == 0) continue;
                points.emplace_back(TimeToPixel(width, t, c.start, c.end),
                                    FractionToY(*rows.normaliser.Fraction(values[k]), rows.bottom, rows.span));
            }
            // Plain lines of the painter, one from each record to the next.
            painter.drawPoint(points.front());
            for (size_t i = 1; i < points.size(); ++i) painter.drawLine(points[i - 1], points[i]);
        }
        int differ = 0;
        for (int y = 0; y < envelope.height(); ++y) {
            for (int x = 0; x < width; ++x) {
                // Each differing pixel is counted, but only the first ten are reported.
                if (envelope.pixel(x, y) != every.pixel(x, y) && differ++ < 10) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " envelope " << std::hex << envelope.pixel(x, y)
                                  << " every " << every.pixel(x, y) << std::dec << " range from " << c.start;
                }
            }
        }
        EXPECT_EQ(differ, 0);
    }
}

}  // namespace
}  // namespace views
