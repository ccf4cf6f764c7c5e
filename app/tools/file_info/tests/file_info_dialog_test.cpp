// The file-information dialog driven offscreen over a real history file:
// uploaded from the simulated Y8BS574 through its family analyzer, saved, and
// opened again through the registry as the program opens a file.
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include "controls/clr_btn.h"
#include "family_bench.h"
#include "file_size_limit.h"
#include "qt_test.h"
#include "settings/settings_write.h"
#include "text/common_texts.h"
#include "text/text_hooks.h"
#include "tools/file_info/file_info_dialog.h"
#include "tools/file_info/file_info_texts.h"
#include "tools/file_info/owned_fields.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/dialog_texts.h"
#include "views/model/view_texts.h"

namespace file_info {
namespace {

using namespace plotparse_test;

// Goes to the upload helper as the recording interval, and is also the step by which the
// acquisition test moves LastTime on.
constexpr int kRecordSeconds = 60;
constexpr int kRecords = 20;

// Dialog widgets carry their control number as object name, so control 1016 is looked up as
// "1016". The result is null when no child has that name, and also when the child is not a W.
template <typename W>
W* Find(QWidget& dialog, int control) {
    return dialog.findChild<W*>(QString::number(control));
}

// The ASSERT leaves only this helper, not the calling test: a missing button is recorded as a
// failure and the test runs on to its next line.
void Click(QWidget& dialog, int control) {
    auto* button = Find<QAbstractButton>(dialog, control);
    ASSERT_NE(button, nullptr) << control;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Types into an edit as a user does: each change is reported as typed.
void TypeText(QWidget& dialog, int control, const QString& text) {
    auto* edit = Find<QLineEdit>(dialog, control);
    ASSERT_NE(edit, nullptr) << control;
    // With the whole text selected, one Delete empties the edit. Without this the typed characters
    // would be added to the old text instead of replacing it.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Chinese characters come as the input method hands them over: a key
    // event that carries the character.
    for (const QChar character : text) {
        // QLineEdit inserts the text a key event carries, whatever its key code, and emits
        // textEdited for it. Setting the text directly would emit only textChanged, so handlers
        // for typed input would not run.
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

// Copies the entire block, padding included, so the snapshot stays as it was while the dialog or a
// thread writes to the block, and two snapshots can be compared offset by offset.
std::vector<unsigned char> Bytes(const _tagDevConfig& block) {
    const auto* begin = reinterpret_cast<const unsigned char*>(&block);
    return {begin, begin + sizeof block};
}

class FileInfoDialog : public testing_support::QtTest<> {
protected:
    // The asserts stop a test before its body when the file did not open or has no usable first
    // channel, because the tests use Config() and Chnl[0] without checking again.
    void SetUp() override {
        for (const app_text::TextTable& table :
             {app_text::CommonTexts(), FileInfoTexts(), views::ViewTexts(), views::dialogs::ViewDialogTexts()}) {
            ASSERT_TRUE(app_text::RegisterTextTable(table));
        }
        // Messages are collected here for the tests to count. The hook captures this fixture, so
        // TearDown has to take it off before the fixture is destroyed.
        views::dialogs::SetDialogMessageHook(
            [this](const std::string& text, const std::string&) { messages.push_back(text); });
        UseFixedTimeZone();
        path = UploadedFile();
        data = families.NewManager();
        ASSERT_TRUE(data->OpenFile(path)) << path;
        ASSERT_NE(data->Config(), nullptr);
        ASSERT_GT(data->Config()->ChannelCount, 0);
        // The display page lists only channels in state 0 or 1. EditPages types into the channel
        // shown first and the tests look for the result in Chnl[0], so channel 0 has to be a
        // listed one.
        ASSERT_LT(data->Config()->Chnl[0].State, 2);
    }
    void TearDown() override { views::dialogs::SetDialogMessageHook({}); }

    std::string UploadedFile() {
        return UploadedHistoryFile(families, "Y8BS574", kRecords, kRecordSeconds, "kiln.VGY");
    }

    // Edits on every page: a channel's colour and tag, and the alias.
    void EditPages(CFileCfgDlg& dialog) {
        // Keyboard focus needs a window that is on screen, so the dialog is shown and exposed
        // before anything is typed.
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        Find<app_controls::CClrBtn>(dialog, 1014)->SetColour(0x00AA55);
        TypeText(dialog, 1016, QStringLiteral("炉温A"));
        // The alias edit is typed into only after its tab is in front, since a widget on a hidden
        // page cannot take the focus.
        Find<QTabWidget>(dialog, 1087)->setCurrentIndex(2);
        TypeText(dialog, 1020, QStringLiteral("一号窑"));
    }

    // Each page in turn: its picture kept, every shown text fits.
    void LookAtEveryPage(CFileCfgDlg& dialog) {
        auto* tabs = Find<QTabWidget>(dialog, 1087);
        // Indexed by tab number for the picture's file name, so a tab added to the dialog also
        // needs a name here.
        const char* names[] = {"display", "circle", "file"};
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QApplication::processEvents();
            QDir().mkpath(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR));
            dialog.grab().save(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR "/file_info_%1.png").arg(names[page]));
            for (QLabel* label : tabs->widget(page)->findChildren<QLabel*>()) {
                if (!label->isVisible()) continue;
                EXPECT_GE(label->width(), label->sizeHint().width())
                    << names[page] << ": " << label->text().toStdString();
            }
            for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
                if (!button->isVisible()) continue;
                EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
            }
        }
        // Back to the first tab, because EditPages starts with the channel controls and does not
        // select their page itself.
        tabs->setCurrentIndex(0);
    }

    // Members are destroyed in reverse order, so data lets go of its manager before the families
    // that created it go away.
    InstalledFamilies families;
    std::string path;
    std::shared_ptr<acquisition::CDataManager> data;
    std::vector<std::string> messages;
};

TEST_F(FileInfoDialog, OkChangesOnlyTheOwnedOffsets) {
    // The file, as uploaded, for a person to open in the program.
    QDir().mkpath(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR));
    const QString kept = QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR "/kiln.VGY");
    // QFile::copy refuses to overwrite, so a copy left by an earlier run has to go first or the
    // old file would stay.
    QFile::remove(kept);
    QFile::copy(QString::fromStdString(path), kept);
    // Taken before the dialog exists, so a byte changed by merely opening it would be noticed as
    // well.
    const std::vector<unsigned char> before = Bytes(*data->Config());
    {
        CFileCfgDlg dialog(data);
        LookAtEveryPage(dialog);
        EditPages(dialog);
        Click(dialog, app_text::IDOK_BUTTON);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    const _tagDevConfig& block = *data->Config();
    const std::vector<unsigned char> after = Bytes(block);
    // Which bytes belong to the dialog depends on the channel count and on the display mode, so
    // the spans are worked out for this very file.
    const auto spans = OwnedSpans(block.ChannelCount, DisplayModeOf(block));
    int changed = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        if (after[i] == before[i]) continue;
        ++changed;
        bool owned = false;
        // A span is half open: offset 100 with size 4 owns bytes 100 to 103, and byte 104 is
        // already outside.
        for (const ByteSpan& span : spans) owned = owned || (i >= span.offset && i < span.offset + span.size);
        EXPECT_TRUE(owned) << "offset " << i;
    }
    // Without this the loop above would also pass if OK had written nothing at all.
    EXPECT_GT(changed, 0);
    EXPECT_EQ(block.Chnl[0].Clr, 0x00AA55u);
    EXPECT_EQ(app_text::FormatStrDown2Up(block.Chnl[0].Name, 32, data->Identity()), "炉温A");
    EXPECT_EQ(app_text::FormatStrDown2Up(block.Alias, 32, data->Identity()), "一号窑");
    EXPECT_TRUE(messages.empty());
}

// The file's disk is full when OK writes the settings back: the dialog says
// which file and why, and the file keeps what it held.
TEST_F(FileInfoDialog, OkOnAFullDiskSaysWhichFileAndWhy) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    {
        CFileCfgDlg dialog(data);
        EditPages(dialog);
        // From here to the end of the block a write that would make a file grow past 0 bytes fails
        // with EFBIG, which is why the expected message carries that code. The limit starts after
        // the edits and ends before the file is read again.
        const testing_support::FileSizeLimit full(0);
        Click(dialog, app_text::IDOK_BUTTON);
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], app_settings::SettingsNotWrittenText({path, EFBIG}));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// Page edits and the restored defaults both have to stay in the dialog's own copy until OK. If
// either wrote straight to the block, the snapshots would differ after Cancel.
TEST_F(FileInfoDialog, CancelChangesNothing) {
    const std::vector<unsigned char> before = Bytes(*data->Config());
    CFileCfgDlg dialog(data);
    EditPages(dialog);
    Click(dialog, 1022);  // restore defaults, too
    Click(dialog, app_text::IDCANCEL_BUTTON);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(Bytes(*data->Config()) == before);
}

TEST_F(FileInfoDialog, RecordTimesAcquiredWhileTheDialogIsOpenAreKept) {
    std::atomic<bool> acquiring{true};
    std::atomic<uint32_t> lastWritten{0};
    // The dialog is built before the thread starts, so the record times it read at opening are
    // older than those in the block by the time OK is clicked.
    CFileCfgDlg dialog(data);
    EditPages(dialog);
    // Acquisition goes on: its record span moves on in the block, held as
    // the dialog's OK holds it.
    std::thread consumer([&] {
        while (acquiring) {
            data->EditConfig([&](_tagDevConfig& block) {
                block.LastTime += kRecordSeconds;
                // Noted inside the edit, so the value belongs to the same step that changed the
                // block.
                lastWritten = block.LastTime;
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // Zero means the thread has not written yet. OK waits for the first step, since until then the
    // block and the dialog's copy hold the same time and the check would prove nothing.
    ASSERT_TRUE(testing_support::WaitFor([&] { return lastWritten != 0; }));
    Click(dialog, app_text::IDOK_BUTTON);
    acquiring = false;
    // After the join nothing moves LastTime any more, so the block and the last noted value can be
    // compared.
    consumer.join();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(data->Config()->LastTime, lastWritten.load());
    EXPECT_EQ(data->Config()->Chnl[0].Clr, 0x00AA55u);
}

TEST_F(FileInfoDialog, TwoAuxiliaryScalesOnOneChannelKeepTheDialogOpen) {
    // Both scales are enabled with Type 0, which puts them on channel 0. This is set before the
    // dialog is built, because the dialog edits a copy of the block.
    data->EditConfig([](_tagDevConfig& block) {
        block.CurveView.AuxScale[0].Enable = 1;
        block.CurveView.AuxScale[0].Type = 0;
        block.CurveView.AuxScale[1].Enable = 1;
        block.CurveView.AuxScale[1].Type = 0;
    });
    const _tagDevConfig& block = *data->Config();
    const std::vector<unsigned char> before = Bytes(block);
    CFileCfgDlg dialog(data);
    EditPages(dialog);
    Click(dialog, app_text::IDOK_BUTTON);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], FileInfoString(kTextDuplicateScale));
    // The refusal covers the whole dialog: the colour, tag and alias typed by EditPages must not
    // reach the block either.
    EXPECT_TRUE(Bytes(block) == before);
    Click(dialog, app_text::IDCANCEL_BUTTON);
}

// ZM44744 files carry a signal range per channel, typed on the display page
// within the channel's signal type (type 100: 4-20 mA).
TEST_F(FileInfoDialog, ASignalRangeOutsideItsTypeIsRefusedAndOneInsideIsStored) {
    // Builds the first channel's record by hand: low end at byte 0, high end at 8, signal type at
    // 16. The values go in through memcpy, which needs no alignment. The 8 bytes of the model are
    // its seven characters and the closing zero.
    data->EditConfig([](_tagDevConfig& block) {
        std::memcpy(block.Reserved0, "ZM44744", 8);
        auto* record = reinterpret_cast<unsigned char*>(&block) + kSignalRangeOffset;
        const double low = 4, high = 20;
        const uint16_t type = 100;
        std::memcpy(record, &low, sizeof low);
        std::memcpy(record + 8, &high, sizeof high);
        std::memcpy(record + 16, &type, sizeof type);
        record[20] = 2;
    });
    // Points into the live block, so reading through it after OK gives the value just stored.
    const auto* record = reinterpret_cast<const unsigned char*>(data->Config()) + kSignalRangeOffset;
    CFileCfgDlg dialog(data);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* signalLow = Find<QLineEdit>(dialog, 1041);
    ASSERT_NE(signalLow, nullptr);
    ASSERT_TRUE(signalLow->isVisible());
    EXPECT_EQ(signalLow->text(), QStringLiteral("4.00"));
    TypeText(dialog, 1041, QStringLiteral("25"));
    // Return ends the entry and has it judged. 25 lies above the 20 of type 100, so one message
    // appears and the edit goes back to 4.00.
    QTest::keyClick(signalLow, Qt::Key_Return);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(signalLow->text(), QStringLiteral("4.00"));
    TypeText(dialog, 1041, QStringLiteral("5.5"));
    QTest::keyClick(signalLow, Qt::Key_Return);
    // Still the one message from before: 5.5 lies between 4 and 20 and is taken silently.
    EXPECT_EQ(messages.size(), 1u);
    Click(dialog, app_text::IDOK_BUTTON);
    double stored = 0;
    std::memcpy(&stored, record, sizeof stored);
    EXPECT_NEAR(stored, 5.5, 2e-5);
}

// A file the program acquired from a ZM44744 or a flow meter and saved
// names its model, so the display page offers what the model keeps: the
// display range typed here, and for ZM44744 the signal range per channel.
TEST_F(FileInfoDialog, AFileAcquiredFromAZm44744OrAFlowMeterShowsItsModelsFields) {
    const struct {
        const char* model;
        DisplayMode mode;
    } cases[] = {{"ZM44744", DisplayMode::Signal}, {"W54N74x", DisplayMode::Flow}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        // Each model gets its own file name, so the second case does not write over the file of
        // the first.
        const std::string acquired = AcquiredHistoryFile(families, c.model, 2, std::string("live-") + c.model + ".TMX");
        ASSERT_FALSE(acquired.empty());
        const auto file = families.NewManager();
        ASSERT_TRUE(file->OpenFile(acquired));
        EXPECT_EQ(DisplayModeOf(*file->Config()), c.mode);
        CFileCfgDlg dialog(file);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The display range can be edited for both models, whereas the signal range edit 1041 is
        // shown only in Signal mode.
        EXPECT_FALSE(Find<QLineEdit>(dialog, 1024)->isReadOnly());
        EXPECT_EQ(Find<QLineEdit>(dialog, 1041)->isVisible(), c.mode == DisplayMode::Signal);
        Click(dialog, app_text::IDCANCEL_BUTTON);
    }
}

}  // namespace
}  // namespace file_info
