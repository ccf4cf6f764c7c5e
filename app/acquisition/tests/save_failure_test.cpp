// Saves that cannot be written: for every kind the user is told which
// instrument, which file and why, the acquired data is kept, and another
// folder takes it when the user chooses one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "acquisition/acquisition_control.h"
#include "acquisition/acquisition_texts.h"
#include "acquisition/data_folders.h"
#include "acquisition/history_saving.h"
#include "acquisition/instrument.h"
#include "acquisition_fixture.h"
#include "sim/server.h"
#include "text/common_texts.h"
#include "text/date_time_text.h"

namespace acquisition_test {
namespace {

namespace fs = std::filesystem;
using acquisition::AcquisitionControl;
using acquisition::CQZEquip;
using acquisition::CQZModule;
using acquisition::SaveOutcome;
using Result = acquisition::SaveOutcome::Result;

class SaveFailures : public AcquisitionTest {
protected:
    void SetUp() override {
        AcquisitionTest::SetUp();
        server = sim::Server::StartPty(instrument.slave());
        // Below a plain file no folder can be made, whoever runs the test.
        std::ofstream(productFolder + "plain") << "not a folder";
        unwritable = productFolder + "plain/saved/";
        other = productFolder + "elsewhere/";
        fs::create_directories(other);
    }

    // Port P with instrument B (or `name`) connected and configured
    // (multi-device mode).
    CQZModule* ConfiguredPort(AcquisitionControl& control, TestHost& host, const std::string& name = "B") {
        CQZModule* port = control.Ports().AddPort(std::make_unique<CQZModule>(host, 2, "P", 0, ParamFor(*server)));
        port->AddDevice(std::make_unique<CQZEquip>(host, 1, name, 2, Settings(5)));
        EXPECT_EQ(port->Connect(0), 1);
        EXPECT_TRUE(
            host.RunUntil([&] { return port->State() == acquisition::kStateConfigured && !port->TimerRunning(10); }));
        return port;
    }

    // Instrument B (or `name`) of port P acquiring (multi-device mode), or the
    // single-device instrument, with a few values served.
    CQZEquip& StartAcquiring(AcquisitionControl& control, TestHost& host, const std::string& name = "B") {
        CQZModule* port = nullptr;
        const int start = instrument.Served();
        if (host.MultiDevice()) {
            port = ConfiguredPort(control, host, name);
            EXPECT_EQ(control.StartAll(), AcquisitionControl::StartResult::Started);
        } else {
            EXPECT_EQ(control.StartSingle(ParamFor(*server), Settings(5)), AcquisitionControl::StartResult::Started);
            port = control.Ports().FindPort(acquisition::kSinglePortId);
            EXPECT_TRUE(host.RunUntil([&] { return port->State() == acquisition::kStateAcquiring; }));
        }
        CQZEquip& equip = *port->FindDevice(1);
        EXPECT_TRUE(
            host.RunUntil([&] { return instrument.Served() >= start + 3 && equip.Data()->Config()->FirstTime != 0; }));
        return equip;
    }

    static bool Below(const std::string& path, const std::string& folder) { return path.rfind(folder, 0) == 0; }

    CountingInstrument instrument{5};
    std::unique_ptr<sim::Server> server;
    std::string unwritable;
    std::string other;
};

TEST_F(SaveFailures, AFailedStopSaveIsKeptToldAndWrittenWhereTheUserChooses) {
    struct Case {
        const char* what;
        bool multiDevice;
        int kind;
        const char* name;
    } cases[] = {{"stop with saving", true, acquisition::kSaveOnStop, "B"},
                 {"stop into a chosen file", false, acquisition::kSaveChosen, "#EQUIP1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetSaveParam(unwritable, 0, 0);
        TestHost host(registry, c.multiDevice);
        host.chosenPath = unwritable + "run.dat";
        // The first folder chosen fails too; the second takes the file.
        const std::string stillUnwritable = productFolder + "plain/again/";
        host.otherFolders = {stillUnwritable, other};
        AcquisitionControl control(host);
        const int servedBefore = instrument.Served();
        StartAcquiring(control, host);

        const std::vector<SaveOutcome> outcomes = c.multiDevice ? control.StopAll(c.kind) : control.StopSingle(c.kind);
        const int served = instrument.Served() - servedBefore;
        ASSERT_EQ(host.toldAtStop.size(), 2u);
        ASSERT_EQ(host.toldAtStop[0].size(), 1u);
        ASSERT_EQ(host.toldAtStop[1].size(), 1u);
        const SaveOutcome& first = host.toldAtStop[0][0].outcome;
        EXPECT_EQ(host.toldAtStop[0][0].instrument, c.name);
        EXPECT_EQ(first.result, Result::Failed);
        EXPECT_EQ(first.kind, c.kind);
        EXPECT_TRUE(Below(first.path, unwritable)) << first.path;
        EXPECT_EQ(first.error, ENOTDIR);
        // The data was kept as the acquisition's backup before anyone was asked.
        ASSERT_FALSE(first.keptAs.empty());
        EXPECT_TRUE(Below(first.keptAs, acquisition::TempStoreFolder())) << first.keptAs;
        EXPECT_EQ(ReadSavedRecords(first.keptAs).size(), static_cast<size_t>(served));
        const SaveOutcome& again = host.toldAtStop[1][0].outcome;
        EXPECT_TRUE(Below(again.path, stillUnwritable)) << again.path;
        EXPECT_EQ(again.keptAs, first.keptAs);

        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].result, Result::Written);
        EXPECT_TRUE(Below(outcomes[0].path, other)) << outcomes[0].path;
        EXPECT_EQ(fs::path(outcomes[0].path).filename(), fs::path(first.path).filename());
        EXPECT_EQ(ReadSavedRecords(outcomes[0].path).size(), static_cast<size_t>(served));
        fs::remove_all(other);
        fs::create_directories(other);
    }
}

TEST_F(SaveFailures, AUserWhoWantsNoOtherFolderStillHasTheBackup) {
    SetSaveParam(unwritable, 0, 0);
    TestHost host(registry, true);
    AcquisitionControl control(host);
    StartAcquiring(control, host);
    const std::vector<SaveOutcome> outcomes = control.StopAll(acquisition::kSaveOnStop);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].Failed());
    ASSERT_EQ(host.toldAtStop.size(), 1u);
    EXPECT_EQ(ReadSavedRecords(outcomes[0].keptAs).size(), static_cast<size_t>(instrument.Served()));
    // The question says so, and where.
    const std::string question = acquisition::StopElsewhereQuestion(host.toldAtStop[0]);
    const std::string backups = acquisition::TempStoreFolder() + "P/B/";
    EXPECT_TRUE(question.ends_with("数据只保留在备份文件夹中：\n" + backups)) << question;
}

// The disk is full at the stop: neither the file nor the backup can be
// written, and the backup of a minute before holds what it held; the user is
// told when it was written, and that 否 loses what came after.
TEST_F(SaveFailures, AStopWhoseBackupFailsTooNamesTheBackupWrittenBefore) {
    SetSaveParam(other, 0, 0);
    TestHost host(registry, true);
    AcquisitionControl control(host);
    StartAcquiring(control, host);
    const CQZModule& port = *control.Ports().FindPort(2);
    host.now = 1773563400;
    control.SaveAcquiring(acquisition::kSaveBackup);
    ASSERT_TRUE(host.RunUntil([&] { return port.PendingSaves() == 0; }));
    const int64_t backedUpAt = host.now;
    host.now += 60;
    const std::vector<std::string> files = FilesBelow(acquisition::TempStoreFolder());
    const auto named = std::find_if(files.begin(), files.end(),
                                    [](const std::string& file) { return file.find("BACKUP@") != std::string::npos; });
    ASSERT_NE(named, files.end());
    const std::string backup = acquisition::TempStoreFolder() + *named;
    const std::vector<SavedRecord> backedUp = ReadSavedRecords(backup);
    ASSERT_FALSE(backedUp.empty());
    const int served = instrument.Served();
    ASSERT_TRUE(host.RunUntil([&] { return instrument.Served() >= served + 2; }));

    alpha->saveResult = 0;
    const std::vector<SaveOutcome> outcomes = control.StopAll(acquisition::kSaveOnStop);
    alpha->saveResult = 1;
    ASSERT_EQ(outcomes.size(), 1u);
    const SaveOutcome& outcome = outcomes[0];
    EXPECT_TRUE(outcome.Failed());
    EXPECT_EQ(outcome.keptAs, backup);
    EXPECT_EQ(outcome.keptWrittenAt, backedUpAt);
    EXPECT_EQ(ReadSavedRecords(backup).size(), backedUp.size());
    ASSERT_EQ(host.toldAtStop.size(), 1u);
    const std::string told = acquisition::StopFailuresReport(host.toldAtStop[0]).summary;
    for (const std::string& part : {app_text::FormatDateTimeText(backedUpAt, false) + "写入的备份", backup}) {
        EXPECT_NE(told.find(part), std::string::npos) << part << " in " << told;
    }
    const std::string question = acquisition::StopElsewhereQuestion(host.toldAtStop[0]);
    EXPECT_TRUE(question.ends_with("其中 1 台的备份只到停止前最后一次备份为止，其后的数据将丢失。")) << question;
}

// While acquiring, a save that cannot be written is told once (not every
// minute), again after one succeeded, and can be written elsewhere; the
// acquisition goes on and keeps everything.
TEST_F(SaveFailures, BackupAndAutomaticSavesThatFailAreToldOnceAndWrittenElsewhere) {
    SetSaveParam(unwritable, 1, 8);
    const std::string backups = acquisition::TempStoreFolder();
    fs::create_directories(backups);
    std::ofstream(backups + "P") << "where the port's backup folder should be";
    TestHost host(registry, true);
    AcquisitionControl control(host);
    CQZEquip& equip = StartAcquiring(control, host);
    CQZModule& port = *control.Ports().FindPort(2);
    host.now = equip.Data()->Config()->FirstTime + 86400 - 60;
    const auto saveTwice = [&](int kind) {
        control.SaveAcquiring(kind);
        control.SaveAcquiring(kind);
        ASSERT_TRUE(host.RunUntil([&] { return port.PendingSaves() == 0; }));
    };

    for (int kind : {acquisition::kSaveBackup, acquisition::kSaveAutomatic}) {
        SCOPED_TRACE(kind);
        const size_t before = host.FailedMeanwhile().size();
        saveTwice(kind);
        const auto failed = host.FailedMeanwhile();
        ASSERT_EQ(failed.size(), before + 1);
        const SaveOutcome& outcome = failed.back().outcome;
        EXPECT_EQ(failed.back().portId, 2);
        EXPECT_EQ(failed.back().instrumentId, 1);
        EXPECT_EQ(outcome.kind, kind);
        EXPECT_TRUE(outcome.Failed());
        EXPECT_NE(outcome.error, 0);
        EXPECT_TRUE(Below(outcome.path, kind == acquisition::kSaveBackup ? backups : unwritable)) << outcome.path;

        // The user chose another folder: the save goes there.
        ASSERT_TRUE(control.Ports().SaveAgainIn(2, 1, outcome, other));
        ASSERT_TRUE(host.RunUntil([&] { return port.PendingSaves() == 0; }));
        const std::string elsewhere = other + "P/B/" + fs::path(outcome.path).filename().string();
        EXPECT_FALSE(ReadSavedRecords(elsewhere).empty()) << elsewhere;
    }
    EXPECT_EQ(host.toldAtStop.size(), 0u) << "nobody is asked on the save thread";

    // Mended, the backup works; broken again, it is told again.
    fs::remove(backups + "P");
    saveTwice(acquisition::kSaveBackup);
    EXPECT_EQ(host.FailedMeanwhile().size(), 2u);
    fs::remove_all(backups + "P");
    std::ofstream(backups + "P") << "broken again";
    saveTwice(acquisition::kSaveBackup);
    EXPECT_EQ(host.FailedMeanwhile().size(), 3u);

    // The end of the program cannot write its backup either: it reports it
    // and asks nothing.
    const std::vector<SaveOutcome> atExit = control.SaveBeforeExit();
    ASSERT_EQ(atExit.size(), 1u);
    EXPECT_TRUE(atExit[0].Failed());
    EXPECT_EQ(host.FailedMeanwhile().size(), 4u);
    EXPECT_EQ(host.FailedMeanwhile().back().outcome.kind, acquisition::kSaveBackup);
    EXPECT_EQ(host.toldAtStop.size(), 0u);
}

TEST_F(SaveFailures, AStartNamesTheFoldersThatCannotTakeFiles) {
    TestHost multi(registry, true);
    TestHost single(registry, false);
    SetSaveParam(unwritable, 0, 0);
    const auto unusable = AcquisitionControl(multi).UnusableSaveFolders();
    ASSERT_EQ(unusable.size(), 1u);
    EXPECT_EQ(unusable[0].folder, unwritable);
    EXPECT_EQ(unusable[0].error, ENOTDIR);
    EXPECT_FALSE(unusable[0].backups);
    // Single-device mode asks for the file at the stop; only automatic saving
    // uses the folder.
    EXPECT_TRUE(AcquisitionControl(single).UnusableSaveFolders().empty());
    SetSaveParam(unwritable, 1, 8);
    EXPECT_EQ(AcquisitionControl(single).UnusableSaveFolders().size(), 1u);

    SetSaveParam(other, 0, 0);
    fs::remove_all(acquisition::TempStoreFolder());
    std::ofstream(acquisition::TempStoreFolder().substr(0, acquisition::TempStoreFolder().size() - 1)) << "x";
    const auto backups = AcquisitionControl(multi).UnusableSaveFolders();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_TRUE(backups[0].backups);
    EXPECT_EQ(backups[0].folder, acquisition::TempStoreFolder());
}

// A device list from before names were checked may hold a name too long for
// a folder (86 Chinese characters, 258 bytes): its data is still saved, in a
// folder of a shortened name of its own.
TEST_F(SaveFailures, AnInstrumentNamedTooLongForAFolderStillSaves) {
    SetSaveParam(other, 0, 0);
    std::string name;
    for (int i = 0; i < 86; ++i) name += "锅";
    ASSERT_GT(name.size(), acquisition::kMaxFolderNameBytes);
    TestHost host(registry, true);
    AcquisitionControl control(host);
    StartAcquiring(control, host, name);
    const std::vector<SaveOutcome> outcomes = control.StopAll(acquisition::kSaveOnStop);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].result, Result::Written) << acquisition::SystemReason(outcomes[0].error);
    EXPECT_TRUE(host.toldAtStop.empty());
    const fs::path folder = fs::path(outcomes[0].path).parent_path();
    EXPECT_EQ(folder.parent_path(), fs::path(other + "P"));
    EXPECT_EQ(folder.filename().string(), acquisition::FolderSafeName(name));
    EXPECT_FALSE(ReadSavedRecords(outcomes[0].path).empty());
}

// The data folder cannot take the live store: the row names the folder and
// the system's reason, not an unsupported model.
TEST_F(SaveFailures, AStartWhoseDataFolderCannotTakeFilesSaysWhereAndWhy) {
    ASSERT_TRUE(app_text::RegisterTextTable(acquisition::AcquisitionTexts()));
    const std::string data = acquisition::TempStoreFolder();
    fs::remove_all(data);
    std::ofstream(data.substr(0, data.size() - 1)) << "not a folder";
    TestHost host(registry, true);
    AcquisitionControl control(host);
    CQZModule* port = ConfiguredPort(control, host);
    control.StartAll();
    const CQZEquip& equip = *port->FindDevice(1);
    EXPECT_NE(equip.State(), acquisition::kStateAcquiring);
    const std::string row = equip.StatusText();
    EXPECT_NE(row, app_text::LoadString(acquisition::IDS_MODEL_UNSUPPORTED));
    EXPECT_NE(row.find(data), std::string::npos) << row;
    std::error_code made;
    fs::create_directories(data, made);
    ASSERT_TRUE(made);
    EXPECT_NE(row.find(acquisition::SystemReason(made.value())), std::string::npos) << row;
    fs::remove(data.substr(0, data.size() - 1));
}

// A save that failed on a full disk.
SaveOutcome FailedOnFullDisk(std::string path) {
    SaveOutcome outcome;
    outcome.result = Result::Failed;
    outcome.path = std::move(path);
    outcome.error = ENOSPC;
    return outcome;
}

TEST(SaveOutcomeTexts, TellTheInstrumentTheFileTheReasonAndWhereTheDataIs) {
    ASSERT_TRUE(app_text::RegisterTextTable(acquisition::AcquisitionTexts()));
    SaveOutcome outcome = FailedOnFullDisk("/mnt/full/DAT@2026-03-15 08-30-00.TMX");
    const std::string stopped = acquisition::SaveFailureText("锅炉 1", outcome);
    for (const std::string& part :
         {std::string("锅炉 1"), outcome.path, std::string("设备上没有剩余空间"), std::string("也未能作为备份保存")}) {
        EXPECT_NE(stopped.find(part), std::string::npos) << part << " in " << stopped;
    }
    outcome.keptAs = "/home/u/.local/share/QVX/Data/BACKUP@x.TMX";
    EXPECT_NE(acquisition::SaveFailureText("B", outcome).find(outcome.keptAs), std::string::npos);
    // Only a backup from before the stop keeps the data: until when.
    outcome.keptWrittenAt = 1773563400;
    const std::string earlier = acquisition::SaveFailureText("B", outcome);
    for (const std::string& part :
         {outcome.keptAs, app_text::FormatDateTimeText(1773563400, false) + "写入的备份保存了此前的数据"}) {
        EXPECT_NE(earlier.find(part), std::string::npos) << part << " in " << earlier;
    }
    outcome.keptWrittenAt.reset();

    SaveOutcome noReason = outcome;
    noReason.error = 0;
    noReason.path = "/data/AUTO@2026-03-15 08.TMX";
    const std::string meanwhile = acquisition::FailedWhileAcquiringText(
        {{.instrument = "A", .outcome = outcome}, {.instrument = "B", .outcome = noReason}});
    for (const std::string& part :
         {outcome.path, noReason.path, std::string("系统未说明原因"), std::string("采集仍在进行")}) {
        EXPECT_NE(meanwhile.find(part), std::string::npos) << part << " in " << meanwhile;
    }

    // A plant's thousand backups on a full disk: a message that fits a screen.
    std::vector<acquisition::FailedSave> many(1000, {.instrument = "A", .outcome = outcome});
    many[5].outcome.path = "/mnt/full/sixth.TMX";
    const std::string plant = acquisition::FailedWhileAcquiringText(many);
    EXPECT_NE(plant.find(outcome.path), std::string::npos);
    EXPECT_EQ(plant.find("sixth"), std::string::npos) << "only the first five are listed";
    EXPECT_NE(plant.find("另有 995 台仪表的数据也未能保存"), std::string::npos) << plant;
    EXPECT_LT(plant.size(), 2000u);
}

// A stop's saves that failed, in its one message: a few one by one; a
// plant's thousand on a full disk summed up by reason with the first names,
// so that the message fits a screen, and each one named in the details.
TEST(SaveOutcomeTexts, AStopNamesEveryInstrumentItCouldNotSaveAndWhy) {
    ASSERT_TRUE(app_text::RegisterTextTable(acquisition::AcquisitionTexts()));
    const SaveOutcome full = FailedOnFullDisk("/mnt/full/P/B/DAT@2026-03-15 08-30-00.TMX");
    SaveOutcome lost = full;
    lost.error = ENOENT;
    lost.storeLost = true;
    lost.path = "/home/u/.local/share/QVX/Data/temp9.tmp";

    const std::vector<acquisition::FailedSave> fewFailed{{.instrument = "锅炉 1", .outcome = full},
                                                         {.instrument = "B", .outcome = lost}};
    const acquisition::FailureReport few = acquisition::StopFailuresReport(fewFailed);
    EXPECT_TRUE(few.details.empty());
    EXPECT_EQ(acquisition::StopElsewhereQuestion(fewFailed),
              "是否另选文件夹保存这些数据？\n选“否”或“取消”，这些数据将丢失。");
    for (const std::string& part : {std::string("锅炉 1"), full.path, acquisition::SystemReason(ENOSPC),
                                    std::string("“B”采集的数据已丢失"), lost.path, acquisition::SystemReason(ENOENT)}) {
        EXPECT_NE(few.summary.find(part), std::string::npos) << part << " in " << few.summary;
    }

    std::vector<acquisition::FailedSave> plant;
    for (int i = 0; i < 1000; ++i) {
        SaveOutcome outcome = i < 990 ? full : lost;
        if (i % 2 == 0) outcome.keptAs = "/home/u/.local/share/QVX/Data/P" + std::to_string(i % 3) + "/B/BACKUP@x.TMX";
        // Half of those only a backup from before the stop keeps.
        if (i % 4 == 2) outcome.keptWrittenAt = 1773563400;
        plant.push_back({.instrument = "仪表" + std::to_string(i), .outcome = outcome});
    }
    const acquisition::FailureReport many = acquisition::StopFailuresReport(plant);
    EXPECT_LT(many.summary.size(), 2000u) << many.summary;
    for (const std::string& part :
         {std::string("1000 台仪表的数据未能保存"), acquisition::SystemReason(ENOSPC) + " —— 990 台：仪表0、仪表1",
          std::string("仪表4 等"),
          "采集的数据已丢失（临时文件已不能读取），原因：" + acquisition::SystemReason(ENOENT) + " —— 10 台：仪表990",
          std::string("250 台的数据已作为备份保存"), std::string("250 台的数据只有此前的备份"),
          std::string("500 台的数据也未能作为备份保存")}) {
        EXPECT_NE(many.summary.find(part), std::string::npos) << part << " in " << many.summary;
    }
    EXPECT_EQ(many.summary.find("仪表5、"), std::string::npos) << "only the first names in the summary";
    // 否 leaves the backups, in the folder that holds them all, and loses the
    // rest; a lost store counts as neither.
    EXPECT_TRUE(acquisition::StopElsewhereQuestion(plant).ends_with(
        "选“否”或“取消”，495 台的数据只保留在备份文件夹中：\n/home/u/.local/share/QVX/Data/\n"
        "其中 247 台的备份只到停止前最后一次备份为止，其后的数据将丢失。\n"
        "其余 495 台的数据将丢失。"))
        << acquisition::StopElsewhereQuestion(plant);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_NE(many.details.find("仪表“仪表" + std::to_string(i) + "”"), std::string::npos) << i;
    }

    // What a lost store held is kept nowhere: no folder can take it. A
    // program without a descriptor left has none for another folder either,
    // while its data is still there.
    SaveOutcome spent = full;
    spent.error = EMFILE;
    const std::vector<acquisition::FailedSave> allLost(2, {.instrument = "B", .outcome = lost});
    const std::vector<acquisition::FailedSave> noDescriptor(2, {.instrument = "B", .outcome = spent});
    const std::vector<acquisition::FailedSave> mixed{{.instrument = "A", .outcome = spent},
                                                     {.instrument = "B", .outcome = full}};
    const struct {
        const char* what;
        const std::vector<acquisition::FailedSave>& failures;
        bool folderMayHelp;
        bool stillKept;
    } folders[] = {
        {"a plant's full disk", plant, true, true},
        {"every store lost", allLost, false, false},
        {"no descriptor left", noDescriptor, false, true},
        {"no descriptor, and a full disk", mixed, true, true},
    };
    for (const auto& c : folders) {
        EXPECT_EQ(acquisition::AnotherFolderMayHelp(c.failures), c.folderMayHelp) << c.what;
        EXPECT_EQ(acquisition::FailedWhileAcquiringText(c.failures).find("数据保留在程序中") != std::string::npos,
                  c.stillKept)
            << c.what;
    }
}

// Records the live stores refused, told at the stop: with the figures of
// the moments they were refused (not of the stop, when descriptors are free
// again), and, for the instruments whose files were not saved, that the
// records are lost rather than marked in a saved file.
TEST(SaveOutcomeTexts, RecordsRefusedAreToldWithTheFiguresOfTheirMomentAndWhereTheyAreMissing) {
    ASSERT_TRUE(app_text::RegisterTextTable(acquisition::AcquisitionTexts()));
    acquisition::DescriptorsAtRefusal early;
    early.Add({.open = 464, .limit = 512, .reserved = 64});
    acquisition::DescriptorsAtRefusal late;
    late.Add({.open = 509, .limit = 512, .reserved = 64});
    const std::vector<acquisition::RefusedRecords> refused{
        {.instrument = "A", .seconds = 4, .error = EMFILE, .descriptors = early, .saved = true},
        {.instrument = "B", .seconds = 6, .error = EMFILE, .descriptors = late, .saved = true},
        {.instrument = "C", .seconds = 3, .error = EMFILE, .descriptors = late, .saved = false},
        {.instrument = "D", .seconds = 2, .error = ENOSPC, .descriptors = {}, .saved = false},
    };
    const std::string spent = "原因：" + app_text::SystemErrorText(EMFILE) + "（当时本程序已打开 ";
    const std::string limit = " 个文件，上限 512 个，其中 64 个留给窗口和保存）";
    const std::string lines[] = {
        "2 台仪表有记录未能写入，共 10 秒；保存的文件中这些时段记为中断。",
        spent + "464 至 509" + limit + " —— 2 台：A（4 秒）、B（6 秒）",
        "2 台仪表有记录未能写入，共 5 秒，这些记录已丢失；这些仪表的数据也未能保存。",
        spent + "509" + limit + " —— 1 台：C（3 秒）",
        "原因：" + app_text::SystemErrorText(ENOSPC) + " —— 1 台：D（2 秒）",
    };
    std::string expected;
    for (const std::string& line : lines) expected += (expected.empty() ? "" : "\n") + line;
    EXPECT_EQ(acquisition::RefusedRecordsText(refused), expected);
}

}  // namespace
}  // namespace acquisition_test
