// The font size a text is drawn in to fit its box whole, in width and in
// height, whatever fonts the machine resolves.
#include <gtest/gtest.h>
#include <QFontMetrics>
#include <QImage>

#include "controls/line_font.h"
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

// The charts lay out a box as high as its font; its text's line fits it in
// any font, at the largest size that does.
TEST_F(ChartPaint, AChartFontsLineFitsABoxAsHighAsTheFont) {
    const QImage page(400, 100, QImage::Format_RGB32);
    for (const char* face : {views::kTimesFace, "System", "Microsoft YaHei"}) {
        for (const int height : {6, 12, 14, 15, 16, 40, 80}) {
            for (const int weight : {0, 600}) {
                const QFont font = views::ChartFont(face, height, weight);
                const QRect box(0, 0, 400, height);
                const QRect line = QFontMetrics(font, &page)
                                       .boundingRect(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                                                     QStringLiteral("温度 [gy] -12.5"));
                EXPECT_TRUE(line.top() >= box.top() && line.bottom() <= box.bottom())
                    << face << " " << height << " " << weight << ": line " << line.top() << ".." << line.bottom();
                if (font.pixelSize() < height) {
                    QFont larger = font;
                    larger.setPixelSize(font.pixelSize() + 1);
                    EXPECT_GT(app_controls::LineHeight(larger), height) << face << " " << height << " fits larger";
                }
            }
        }
    }
}

}  // namespace
}  // namespace views_test
