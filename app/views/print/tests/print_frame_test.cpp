// The print-preview frame offscreen: it takes a stand-in main window's place
// and gives it back however it goes, leaves no frame behind for its owner,
// prints through the print dialog into a PDF that poppler reads back, and
// draws empty pages when it has no printout.
#include <QAction>
#include <QMainWindow>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTimer>

#include "qt_test.h"
#include "text/common_texts.h"
#include "views/print/print_frame.h"
#include "views/print/print_texts.h"

namespace {

using namespace views::print;
using testing_support::WaitFor;

class PrintFrameTest : public testing_support::QtTest<> {
protected:
    void SetUp() override {
        ASSERT_TRUE(app_text::RegisterTextTable(app_text::CommonTexts()));
        ASSERT_TRUE(app_text::RegisterTextTable(PrintTexts()));
        main.setObjectName("MainFrame");
        main.show();
        // As a child of main it is deleted with it; a test may also delete it earlier, since Qt
        // then takes it off the parent's list.
        owner = new QWidget(&main);
        pdf = std::string(std::getenv("XDG_DATA_HOME")) + "/printed.pdf";
    }
    // The runner set by a test outlives that test and may hold a pointer to this fixture, so it
    // has to go before the fixture does.
    void TearDown() override { SetPrintDialogRunner(nullptr); }

    // The print dialog answered with "print to this PDF file".
    void PrintToPdf() {
        // Returning true stands for OK in the dialog. The page count is kept so that a test can
        // check what the dialog was offered.
        SetPrintDialogRunner([this](QPrinter& printer, QWidget*, int pages) {
            offered = pages;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf));
            return true;
        });
    }

    // Takes the count from the "Pages:" line of pdfinfo, whose label is six characters long.
    // Without such a line, as for a file that cannot be read, the result is -1, which no expected
    // count equals.
    static int PdfPages(const std::string& path) {
        QProcess info;
        info.start("pdfinfo", {QString::fromStdString(path)});
        EXPECT_TRUE(info.waitForFinished(30000));
        for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n')) {
            if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
        }
        return -1;
    }

    // The actions are found by object name, which is the control id written in decimal; an unknown
    // id gives null.
    static QAction* Button(CPrintFrame& frame, int control) {
        return frame.findChild<QAction*>(QString::number(control));
    }

    QMainWindow main;
    QWidget* owner = nullptr;
    std::string pdf;
    int offered = 0;
};

// A printout of numbered pages, counting the pages it drew.
PrintPages NumberedPages(int* drawn) {
    // The counter is held by pointer and must outlive every call of the routine.
    return [drawn](QPrinter& printer) {
        QPainter painter(&printer);
        // Without a page range toPage() is 0, and a single page is drawn.
        const int last = printer.toPage() > 0 ? printer.toPage() : 1;
        for (int page = std::max(1, printer.fromPage()); page <= last; ++page) {
            // The painter already opened the first page, so a new one is started only before the
            // later ones: for 2 to 4 that is before 3 and 4.
            if (page > std::max(1, printer.fromPage())) printer.newPage();
            painter.drawText(100, 100, QString("page %1").arg(page));
            ++*drawn;
        }
        return true;
    };
}

TEST_F(PrintFrameTest, TakesTheMainWindowsPlaceUntilItsCloseBoxAndLeavesNoFrameForItsOwner) {
    int drawn = 0;
    auto* frame = new CPrintFrame(owner, static_cast<int>(PrintMode::Curve), 1, NumberedPages(&drawn));
    // The frame deletes itself, so only a QPointer can tell safely when it is gone.
    QPointer<CPrintFrame> alive(frame);
    frame->Open();
    EXPECT_FALSE(main.isVisible());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(frame->windowTitle(), QString("打印预览"));
    EXPECT_EQ(CPrintFrame::OpenFor(owner), frame);
    EXPECT_EQ(frame->Printer().pageLayout().orientation(), QPageLayout::Landscape);
    // The preview draws from the event loop, hence the wait.
    ASSERT_TRUE(WaitFor([&] { return drawn > 0; }));

    frame->close();
    EXPECT_TRUE(main.isVisible());
    // The owner has no open frame as soon as close() returns, while the deletion itself may come
    // later and is waited for.
    EXPECT_EQ(CPrintFrame::OpenFor(owner), nullptr);
    ASSERT_TRUE(WaitFor([&] { return alive.isNull(); }));
}

TEST_F(PrintFrameTest, TheToolbarsCloseButtonAndTheOwnersEndBothGiveTheMainWindowBack) {
    auto* frame = new CPrintFrame(owner, static_cast<int>(PrintMode::Circle), 1, nullptr);
    QPointer<CPrintFrame> alive(frame);
    frame->Open();
    ASSERT_FALSE(main.isVisible());
    Button(*frame, kControlPreviewClose)->trigger();
    EXPECT_TRUE(main.isVisible());
    ASSERT_TRUE(WaitFor([&] { return alive.isNull(); }));

    frame = new CPrintFrame(owner, static_cast<int>(PrintMode::Circle), 1, nullptr);
    alive = frame;
    frame->Open();
    ASSERT_FALSE(main.isVisible());
    delete owner;  // the history view goes: its printout's objects with it
    EXPECT_TRUE(main.isVisible());
    ASSERT_TRUE(WaitFor([&] { return alive.isNull(); }));
}

TEST_F(PrintFrameTest, PrintingFromTheToolbarOffersEveryPagePrintsThemAndCloses) {
    PrintToPdf();
    int drawn = 0;
    bool printed = false;
    // OpenPrintPreview returns only when the preview has ended, so the button press is queued
    // beforehand and runs inside its event loop.
    QTimer::singleShot(0, [&] {
        CPrintFrame* frame = CPrintFrame::OpenFor(owner);
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(main.isVisible());
        Button(*frame, kControlPreviewPrint)->trigger();
    });
    printed = OpenPrintPreview(owner, PrintMode::DataList, 3, NumberedPages(&drawn));
    EXPECT_TRUE(printed);
    EXPECT_EQ(offered, 3);
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(CPrintFrame::OpenFor(owner), nullptr);
    // NumberedPages draws one page when no range is set, so three pages show that the range
    // reached the printer.
    EXPECT_EQ(PdfPages(pdf), 3);
}

TEST_F(PrintFrameTest, ACancelledPrintDialogKeepsThePreviewAndClosingItPrintsNothing) {
    SetPrintDialogRunner([](QPrinter&, QWidget*, int) { return false; });
    QTimer::singleShot(0, [&] {
        CPrintFrame* frame = CPrintFrame::OpenFor(owner);
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(frame->OnFilePrint());
        EXPECT_EQ(CPrintFrame::OpenFor(owner), frame);
        frame->close();
    });
    // False means that nothing was printed, even though the preview opened and closed normally.
    EXPECT_FALSE(OpenPrintPreview(owner, PrintMode::Curve, 1, [](QPrinter&) { return true; }));
    EXPECT_TRUE(main.isVisible());
}

TEST_F(PrintFrameTest, StatisticsAreUprightAndEveryOtherPrintoutOnItsSide) {
    // The modes run from below the valid 0 to 4 to above it, so the fallback to landscape is
    // covered on both sides.
    for (int mode = -1; mode <= 6; ++mode) {
        CPrintFrame frame(owner, mode, 1, nullptr);
        const auto expected =
            mode == static_cast<int>(PrintMode::Statistics) ? QPageLayout::Portrait : QPageLayout::Landscape;
        EXPECT_EQ(frame.Printer().pageLayout().orientation(), expected) << mode;
        EXPECT_EQ(IsPrintMode(mode), mode >= 0 && mode <= 4) << mode;
    }
}

TEST_F(PrintFrameTest, WithoutAPrintoutOrWithAModeThatHasNoneThePagesAreEmpty) {
    PrintToPdf();
    struct Case {
        int mode;
        bool routine;
    };
    // A valid mode without a routine, and two invalid modes with one that must not be called:
    // drawn has to stay 0.
    for (const Case c : {Case{static_cast<int>(PrintMode::Sterilization), false}, Case{7, true}, Case{-1, true}}) {
        int drawn = 0;
        auto* frame = new CPrintFrame(owner, c.mode, 2, c.routine ? NumberedPages(&drawn) : PrintPages());
        QPointer<CPrintFrame> alive(frame);
        frame->Open();
        ASSERT_TRUE(WaitFor([&] { return frame->Preview()->pageCount() == 2; })) << c.mode;
        ASSERT_TRUE(frame->OnFilePrint());
        // The old frame must be gone before the next case opens its own for the same owner.
        ASSERT_TRUE(WaitFor([&] { return alive.isNull(); }));
        EXPECT_EQ(drawn, 0) << c.mode;
        EXPECT_EQ(PdfPages(pdf), 2) << c.mode;
        QProcess text;
        text.start("pdftotext", {QString::fromStdString(pdf), "-"});
        ASSERT_TRUE(text.waitForFinished(30000));
        // pdftotext puts a form feed after each page, so these are removed before the text is
        // compared with nothing.
        EXPECT_EQ(QString::fromUtf8(text.readAllStandardOutput()).trimmed().remove('\f'), QString()) << c.mode;
    }
    EXPECT_TRUE(main.isVisible());
}

}  // namespace
