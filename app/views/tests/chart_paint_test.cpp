// The font size a text is drawn in to fit its box whole.
#include <gtest/gtest.h>
#include <QFontMetrics>

#include "qt_test.h"
#include "views/widgets/chart_paint.h"

namespace views_test {
namespace {

using ChartPaint = testing_support::QtTest<>;

TEST_F(ChartPaint, FittingPixelSizeIsTheLargestThatFitsTheWidth) {
    struct Case {
        const char* text;
        int maxPixels;
        int width;
        bool fits;  // at some size from 6 up
    };
    const Case cases[] = {
        {"12.000", 90, 150, true},       {"80.50", 90, 150, true},
        {"-12345.678", 90, 150, true},   {"12.000", 20, 1000, true},  // a wide box keeps the largest size
        {"12345678.901", 40, 20, false}, {"", 30, 0, true},
    };
    const QFont font(QStringLiteral("Times New Roman"));
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const int pixels = views::FittingPixelSize(font, text, c.maxPixels, c.width, 6);
        EXPECT_EQ(pixels > 0, c.fits) << c.text;
        if (pixels == 0) continue;
        EXPECT_LE(pixels, c.maxPixels) << c.text;
        QFont sized = font;
        sized.setPixelSize(pixels);
        EXPECT_LE(QFontMetrics(sized).horizontalAdvance(text), c.width) << c.text;
        if (pixels < c.maxPixels) {
            sized.setPixelSize(pixels + 1);
            EXPECT_GT(QFontMetrics(sized).horizontalAdvance(text), c.width) << c.text << " fits larger";
        }
    }
}

}  // namespace
}  // namespace views_test
