// The main frame's open command and file search over real history files:
// the dialogs driven offscreen, and the chosen files open as history
// documents in the frame; what no analyzer reads, or what is no history file
// at all, is refused at once and the user is told why.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "acquisition/analyzer_registry.h"
#include "qt_test_support.h"
#include "recording_prompt.h"
#include "settings/config_settings.h"
#include "shell/frame/core/command_ids.h"
#include "shell/frame/core/doc_templates.h"
#include "shell/frame/history_documents.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/taveric_app.h"
#include "tagged_history.h"
#include "temp_folder.h"
#include "tools/accumulation/report_view.h"
#include "tools/open_preview/open_dialog.h"
#include "tools/search/file_search_dialog.h"
#include "tools/statistics/stat_dlg.h"
#include "views/dialogs/dialog_message.h"
#include "views/document/taveric_view.h"

namespace frame_test {
namespace {

namespace fs = std::filesystem;
using namespace frame;

// Lets the reader of a FIFO go after a while (a writer comes and goes), so
// that a test of an open that waits on it ends with its verdict.
class FifoWatch {
public:
    explicit FifoWatch(std::string fifo) : fifo_(std::move(fifo)), thread_([this] { Watch(); }) {}
    // Ends the watch early: the flag is set under the mutex, so the waiting thread cannot miss it
    // between its check and its sleep, and join() keeps the members alive until Watch has
    // returned. A quick test therefore does not sit out the five seconds.
    ~FifoWatch() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_all();
        thread_.join();
    }
    bool Waited() const { return waited_; }

private:
    void Watch() {
        std::unique_lock lock(mutex_);
        // wait_for returns the predicate's value: true means the test finished in time and there
        // is nothing to release, false means five seconds passed with the open still waiting.
        if (ended_.wait_for(lock, std::chrono::seconds(5), [this] { return done_; })) return;
        waited_ = true;
        // A writer's arrival wakes a reader blocked in open(), and closing it at once leaves that
        // reader at end of file. With O_NONBLOCK the call fails when nobody reads, instead of
        // hanging this thread in turn.
        const int writer = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }

    const std::string fifo_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    // Atomic because the test asks Waited() while the thread may still be running.
    std::atomic<bool> waited_{false};
    // Declared last: members are initialised in this order, so the mutex, the condition and the
    // flags exist before the thread starts to use them.
    std::thread thread_;
};

// Wires the frame as the program does, over generated history files: a path goes from OpenDocument
// through OpenByExtension, which asks the registry and picks a template, and the template puts a
// document into the same frame. Analyzers and files therefore come first in SetUp, and the window
// is shown last.
class OpenToolsTest : public QtTest {
protected:
    void SetUp() override {
        files = std::make_unique<tools_test::TaggedHistory>();
        acquisition::g_AnalyzerRegistry().LoadAnalyzerFolder(acquisition::AnalyzerFolder());
        folder = fs::path(files->BaseFile()).parent_path() / "frame";
        // The extensions differ in case on purpose, so both spellings go through the registry and
        // the search. Both copies carry the tag the search test looks for.
        for (const char* name : {"一号.VGY", "二号.vgy"}) {
            files->WriteCopy((folder / name).string(), [](_tagDevConfig& config) {
                tools_test::SetTags(config, {{"位置", "A区"}});
            });
        }
        // Built before the frame exists. That is fine because the lambdas follow the `frame`
        // pointer only when a file is opened, never while SetUp is still putting the parts
        // together.
        templates = ProgramDocTemplates(
            [this](const std::string& path) { return OpenHistoryDocument(*frame, path, hooks); },
            [this](const std::string& path) { return accumulation::OpenReportDocument(frame->MdiArea(), path); });
        frame = std::make_unique<CMainFrame>(false, [this](const std::string& path) {
            return OpenByExtension(path, acquisition::g_AnalyzerRegistry(), templates);
        });
        InstallViewHooks(*frame);
        frame->resize(1100, 760);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    std::string Path(const std::string& name) const { return (folder / name).string(); }

    std::vector<std::string> OpenDocuments() const {
        std::vector<std::string> paths;
        // subWindowList() gives creation order by default, so the paths come back in the order the
        // files were opened. Children that hold no history view, or a view without data, are left
        // out.
        for (QMdiSubWindow* child : frame->MdiArea()->subWindowList()) {
            auto* view = qobject_cast<CTavericView*>(child->widget());
            if (view != nullptr && view->Data()) paths.push_back(view->Data()->Path());
        }
        return paths;
    }

    void Grab(QWidget& window, const char* name) {
        const std::string artifacts = TAVERIC_TEST_ARTIFACT_DIR;
        fs::create_directories(artifacts);
        window.grab().save(QString::fromStdString(artifacts + "/" + name));
    }

    std::unique_ptr<tools_test::TaggedHistory> files;
    fs::path folder;
    LiveCloseHooks hooks{[] { return false; }, [] { return 0; }, [](int) {}};
    DocTemplates templates;
    // Declared last and so destroyed first, while the templates and hooks its callbacks use are
    // still alive.
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(OpenToolsTest, TheOpenDialogPreviewsTheChosenFileAndOpensIt) {
    SaveLastDir(folder.string());
    const std::string chosen = Path("二号.vgy");
    bool previewed = false;
    // The action's trigger() blocks until the dialog closes, so the steps are queued beforehand:
    // the hook receives the dialog, and the zero timer fires inside the dialog's own event loop.
    frame->SetToolDialogHook([&](QDialog& dialog) {
        QTimer::singleShot(0, &dialog, [&] {
            auto& open = dynamic_cast<tools::open_preview::CFileDialogEx&>(dialog);
            EXPECT_EQ(open.directory().absolutePath().toStdString(), folder.string());
            open.selectFile(QString::fromStdString(chosen));
            // As a click on it in the list does.
            auto* list = open.findChild<QListView*>("listView");
            auto* model = qobject_cast<QFileSystemModel*>(list->model());
            const QString file = QString::fromStdString(chosen);
            // QFileSystemModel reads folders in the background, so the file's index may not be
            // valid straight away.
            WaitFor([&] { return model->index(file).isValid(); }, 10000);
            list->setCurrentIndex(model->index(file));
            // The preview fills in after the selection; the model name read from the file shows
            // that it belongs to this file and is not an empty form.
            previewed = WaitFor(
                [&] { return open.Preview()->FieldText(tools::open_preview::kFieldModel) == "Y8BS574"; }, 10000);
            Grab(open, "frame_open_dialog.png");
            static_cast<QDialog&>(open).accept();  // as the dialog's own button does
        });
    });
    frame->Action(kCmdOpen)->trigger();
    EXPECT_TRUE(previewed);
    EXPECT_EQ(OpenDocuments(), std::vector<std::string>{chosen});
    // After an open the remembered place is the file's full path, not its folder.
    EXPECT_EQ(GetLastDir(), chosen);
    ASSERT_FALSE(frame->RecentFiles().Paths().empty());
    EXPECT_EQ(frame->RecentFiles().Paths().front(), chosen);
}

TEST_F(OpenToolsTest, AFifoNamedLikeAHistoryFileIsRefusedAtOnceAndTheProgramStartsWithIt) {
    const std::string fifo = Path("pipe.VGY");
    // A FIFO without a writer blocks a plain open for reading, and its extension is one the
    // analyzers accept, so only a check of the file's kind can refuse it in time.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> warned;
    views::dialogs::SetDialogMessageHook([&](const std::string& text, const std::string&) { warned.push_back(text); });
    const std::vector<std::string> refused{"文件打开失败\n" + fifo + "\n不是普通文件（文件夹、管道或设备）"};
    {
        // The block ends the watch as soon as the verdict is in.
        FifoWatch watch(fifo);
        EXPECT_FALSE(frame->OpenDocument(fifo));
        EXPECT_FALSE(watch.Waited());
    }
    EXPECT_EQ(warned, refused);

    // Started with it, the program shows its window.
    testing_support::TempFolder runtime("taveric-runtime");
    // The runtime folder must belong to the user alone (mode 0700), and Qt checks this when it
    // uses XDG_RUNTIME_DIR.
    fs::permissions(runtime.path(), fs::perms::owner_all, fs::perm_options::replace);
    setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    // With the hook cleared, the second refusal reaches the prompt declared next, where it is
    // compared with the same text.
    views::dialogs::SetDialogMessageHook({});
    text_test::RecordingPrompt prompt;  // the program's own windows speak through it
    {
        FifoWatch watch(fifo);
        frame::CTavericApp app;
        // A refused file on the command line must not end the start: the result is still Running
        // and the window is visible.
        ASSERT_EQ(app.Start({QString::fromStdString(fifo)}), frame::StartResult::Running);
        EXPECT_FALSE(watch.Waited());
        ASSERT_NE(app.MainFrame(), nullptr);
        EXPECT_TRUE(app.MainFrame()->isVisible());
    }
    EXPECT_EQ(prompt.warned, refused);
}

TEST_F(OpenToolsTest, AFileNoAnalyzerReadsSaysSoFromTheOpenDialog) {
    const std::string notes = Path("notes.txt");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the dialog opens.
    std::ofstream(notes) << "shift log";
    text_test::RecordingPrompt prompt;
    frame->SetToolDialogHook([&](QDialog& dialog) {
        QTimer::singleShot(0, &dialog, [&] {
            auto& open = dynamic_cast<tools::open_preview::CFileDialogEx&>(dialog);
            open.selectFile(QString::fromStdString(notes));
            // accept() is public in QDialog, and being virtual it still runs the open dialog's own
            // version.
            static_cast<QDialog&>(open).accept();
        });
    });
    frame->Action(kCmdOpen)->trigger();
    EXPECT_TRUE(OpenDocuments().empty());
    EXPECT_EQ(prompt.warned, std::vector<std::string>{"没有分析器能读取该类型的文件：" + notes});
}

TEST_F(OpenToolsTest, TheFileSearchFindsFilesAndOpensTheSelectedOnes) {
    ASSERT_TRUE(frame->Action(kCmdFileSearch)->isEnabled());
    frame->SetToolDialogHook([&](QDialog& dialog) {
        QTimer::singleShot(0, &dialog, [&] {
            EXPECT_EQ(dialog.objectName(), "401");
            dialog.findChild<QLineEdit*>("1110")->setText("A区");
            dialog.findChild<QLineEdit*>("1111")->setText(QString::fromStdString(folder.string()));
            QTest::mouseClick(dialog.findChild<QToolButton*>("1113"), Qt::LeftButton);
            // The walk runs beside the window thread until it has listed what it found.
            auto* search = dynamic_cast<tools::search::CFileSearchDlg*>(&dialog);
            ASSERT_NE(search, nullptr);
            // The rows are complete only when the search has ended; counted earlier, the list
            // could still be short.
            EXPECT_TRUE(WaitFor([search] { return !search->Searching(); }, 30000));
            auto* list = dialog.findChild<QTableWidget*>("1173");
            // The two tagged copies from SetUp are the only matches expected under this folder.
            EXPECT_EQ(list->rowCount(), 2);
            list->selectAll();
            Grab(dialog, "frame_file_search.png");
            QTest::mouseClick(dialog.findChild<QPushButton*>("1102"), Qt::LeftButton);
        });
    });
    frame->Action(kCmdFileSearch)->trigger();
    EXPECT_EQ(OpenDocuments(), (std::vector<std::string>{Path("一号.VGY"), Path("二号.vgy")}));
    Grab(*frame, "frame_after_search.png");
}

TEST_F(OpenToolsTest, TheStatisticsCommandOpensItsDialogOverTheActiveFileAndTheRangeOfItsPage) {
    EXPECT_FALSE(frame->Action(kCmdStatistics)->isEnabled()) << "no history file yet";
    ASSERT_TRUE(frame->OpenDocument(Path("一号.VGY")));
    auto* view = qobject_cast<CTavericView*>(frame->MdiArea()->activeSubWindow()->widget());
    ASSERT_NE(view, nullptr);
    frame->RefreshCommandStates();
    ASSERT_TRUE(frame->Action(kCmdStatistics)->isEnabled());
    // Taken before the dialog opens, as the range its two time fields have to start with.
    const views::TimeRange range = view->CurrentRange();
    bool shown = false;
    // This dialog is looked up as the active modal window rather than handed over by a hook. If it
    // never appears, the callback returns, `shown` stays false and the last check fails.
    QTimer::singleShot(0, [&] {
        WaitFor([] { return qobject_cast<statistics::CStatDlg*>(QApplication::activeModalWidget()) != nullptr; },
                10000);
        auto* dialog = qobject_cast<statistics::CStatDlg*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        shown = true;
        EXPECT_EQ(dialog->findChild<QDateTimeEdit*>("1034")->dateTime().toSecsSinceEpoch(), range.start);
        EXPECT_EQ(dialog->findChild<QDateTimeEdit*>("1073")->dateTime().toSecsSinceEpoch(), range.end);
        EXPECT_EQ(dialog->findChild<QComboBox*>("1117")->itemText(0), QStringLiteral("所有通道"));
        EXPECT_GT(dialog->findChild<QComboBox*>("1117")->count(), 1);
        QTest::mouseClick(dialog->findChild<QPushButton*>("1123"), Qt::LeftButton);
        WaitFor([&] { return !dialog->Running(); }, 30000);
        EXPECT_EQ(dialog->Table().kind, statistics::StatKind::PeakValleyMean);
        // The first entry of the box stands for all channels and has no row of its own: nine
        // entries would mean eight rows.
        EXPECT_EQ(dialog->Table().rows.size() + 1, static_cast<size_t>(dialog->findChild<QComboBox*>("1117")->count()));
        Grab(*dialog, "frame_statistics.png");
        // Closes the modal dialog, so that the trigger() below can return.
        dialog->reject();
    });
    frame->Action(kCmdStatistics)->trigger();
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace frame_test
