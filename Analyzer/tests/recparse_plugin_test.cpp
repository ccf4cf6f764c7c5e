// Recparse end to end: the plug-in loaded with dlopen from a program folder laid
// out like bin/ (Analyzer/Recparse.so, IO_Device/<module>.so, linkfile.xml),
// opening report files written by the independent fixture writer.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>

#include "analyzer_exports.h"
#include "fixed_text.h"
#include "fixture_files.h"
#include "temp_folder.h"

namespace {

constexpr uint32_t kFirst = 1700000000;
constexpr uint32_t kInterval = 60;
// Ten records have nine intervals between them: 1700000000 + 9 * 60 = 1700000540 is the time of
// record 9, the last.
constexpr uint32_t kLast = kFirst + 9 * kInterval;  // the writer's 10 records

// Gives each test its own program folder and data folder, loads a copy of the plug-in from there
// and keeps its exported functions and factory. A test then installs modules, writes a report and
// opens it through Open.
class RecparsePlugin : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a fresh program folder, so no module stays loaded
        // under a path that another test fills differently.
        const char* previous = std::getenv("TAVERIC_PROGRAM_DIR");
        previousProgramFolder_ = previous ? previous : "";
        // Must be set before the plug-in is loaded and used, so that the test's own folder is the
        // one in force from the start.
        setenv("TAVERIC_PROGRAM_DIR", program_.path().c_str(), 1);
        std::filesystem::create_directories(IoDevice());
        analyzer_test::CopyFileTo(RECPARSE_PLUGIN_PATH, program_.path() + "/Analyzer/Recparse.so");
        // RTLD_NOW makes an unresolved symbol fail here, with a message from dlerror, instead of
        // in the middle of a test. RTLD_LOCAL keeps the plug-in's symbols from serving other
        // libraries.
        plugin_ = ::dlopen((program_.path() + "/Analyzer/Recparse.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(plugin_, nullptr) << ::dlerror();
        getRegisterInfo_ = Symbol<analyzer_exports::GetRegisterInfoFn>(analyzer_exports::kGetRegisterInfoSymbol);
        getFilter_ = Symbol<analyzer_exports::GetFilterFn>(analyzer_exports::kGetFilterSymbol);
        getDocString_ = Symbol<analyzer_exports::GetDocStringFn>(analyzer_exports::kGetDocStringSymbol);
        getDevice_ = Symbol<analyzer_exports::GetDeviceFn>(analyzer_exports::kGetDeviceSymbol);
        ASSERT_TRUE(getRegisterInfo_ && getFilter_ && getDocString_ && getDevice_);
        std::string name;
        getRegisterInfo_(name, &factory_);
        ASSERT_NE(factory_, nullptr);
    }

    void TearDown() override {
        // The code of every analyzer lies in the plug-in, so they must be gone before this call.
        // Those held in local variables of a test are, since its body ends before TearDown. The
        // pointer is null when SetUp failed at the load.
        if (plugin_) ::dlclose(plugin_);
        setenv("TAVERIC_PROGRAM_DIR", previousProgramFolder_.c_str(), 1);
    }

    // A missing export gives a null pointer, which the ASSERT_TRUE in SetUp turns into a failure
    // before anything is called.
    template <class Fn>
    Fn Symbol(const char* name) {
        return reinterpret_cast<Fn>(::dlsym(plugin_, name));
    }

    std::string IoDevice() const { return program_.path() + "/IO_Device/"; }

    void InstallModule(const char* builtModule, const std::string& relativePath) {
        analyzer_test::CopyFileTo(builtModule, IoDevice() + relativePath);
    }

    void WriteLinkFile(const std::string& devices) {
        analyzer_test::WriteFile(IoDevice() + "linkfile.xml",
                                 "<?xml version=\"1.0\"?>\n<LinkParm>" + devices + "</LinkParm>\n");
    }

    // A report file in the data folder, written by the fixture writer.
    std::string WriteReport(const std::string& fileName, const std::string& options = "") {
        const std::string path = data_.path() + "/" + fileName;
        EXPECT_TRUE(analyzer_test::RunFixtureWriter("report " + path + " " + options));
        return path;
    }

    // A new analyzer that opened the file, or null when Open refused it.
    std::unique_ptr<IAnalyzer> Open(const std::string& path) {
        std::unique_ptr<IAnalyzer> analyzer = factory_();
        EXPECT_NE(analyzer, nullptr);
        if (!analyzer || !analyzer->Open(path)) return nullptr;
        return analyzer;
    }

    static bool IsLoaded(const std::string& path) {
        // RTLD_NOLOAD yields a handle only for a library that is already loaded. That handle
        // counts as a further reference, so it is closed again; otherwise the check itself would
        // keep the module loaded.
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle) ::dlclose(handle);
        return handle != nullptr;
    }

    // Both folders are members, so they still exist while TearDown closes the plug-in and are
    // removed only after it.
    testing_support::TempFolder program_{"recparse-program"};
    testing_support::TempFolder data_{"recparse-data"};
    std::string previousProgramFolder_;
    void* plugin_ = nullptr;
    analyzer_exports::GetRegisterInfoFn getRegisterInfo_ = nullptr;
    analyzer_exports::GetFilterFn getFilter_ = nullptr;
    analyzer_exports::GetDocStringFn getDocString_ = nullptr;
    analyzer_exports::GetDeviceFn getDevice_ = nullptr;
    AnalyzerFactory factory_ = nullptr;
};

}  // namespace

TEST_F(RecparsePlugin, ExportsNameTheAnalyzerItsFilesAndTheirDocument) {
    // The old name shows that the text is replaced, whereas the list of extensions below is
    // appended to.
    std::string name = "old";
    AnalyzerFactory factory = nullptr;
    getRegisterInfo_(name, &factory);
    EXPECT_EQ(name, "Recparse");
    EXPECT_EQ(factory, factory_) << "the same factory on every call";

    std::vector<std::string> extensions = {"XYZ"};
    // The result is the number of extensions added, 2, and not the length of the list, which is 3
    // afterwards.
    EXPECT_EQ(getFilter_(&extensions), 2);
    EXPECT_EQ(extensions, (std::vector<std::string>{"XYZ", "HNV", "JUQ"}));

    std::string document;
    getDocString_(&document);
    EXPECT_EQ(document, "Lumaset");
}

TEST_F(RecparsePlugin, OpensHnvAndJuqFilesAndReadsTheirRecords) {
    InstallModule(HNV_MODULE_PATH, "HNVRPT.so");
    InstallModule(JUQ_MODULE_PATH, "JUQRPT.so");
    // The lower-case extension must find HNVRPT.so too, because the module key is built in
    // capitals.
    for (const char* extension : {"HNV", "JUQ", "hnv"}) {
        SCOPED_TRACE(extension);
        const auto analyzer = Open(WriteReport(std::string("line1.") + extension));
        ASSERT_NE(analyzer, nullptr);
        EXPECT_EQ(analyzer->GetModelName(), "H7MD724");
        std::string upper = extension;
        std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
        EXPECT_EQ(analyzer->GetFileExt(), upper) << "the extension the module reports";

        const _tagReportHeader& header = analyzer->ReportHeader();
        EXPECT_EQ(ReadFixedText(header.Alias), "一号泵站");
        // The four characters take 8 bytes in GBK, so the second half of the field has to be zero
        // and not left-over memory.
        EXPECT_TRUE(std::all_of(header.Alias + 16, header.Alias + 32, [](char c) { return c == 0; }));
        EXPECT_EQ(header.ChannelCount, 4);
        EXPECT_EQ(header.ReportType, 1);
        EXPECT_EQ(header.SettlementHour, 8);
        EXPECT_EQ(header.ReportParam, 3);
        EXPECT_EQ(header.FirstTime, kFirst);
        EXPECT_EQ(header.LastTime, kLast);
        EXPECT_EQ(ChannelCount(analyzer->DevConfig()), 0) << "Recparse leaves the configuration block empty";

        // The record expected is the time since kFirst divided by 60 without remainder: 90 / 60
        // gives 1, 59 / 60 gives 0, 539 / 60 gives 8 and 540 / 60 gives 9.
        struct Read {
            int channel;
            uint64_t time;
            int record;  // -1: the read fails
        } reads[] = {
            {0, kFirst, 0},
            {3, kFirst, 0},
            {1, kFirst + 90, 1},  // between records: integer division
            {2, kFirst + kInterval - 1, 0},
            {2, kLast, 9},
            {3, kLast - 1, 8},
            {0, kLast + 1, -1},  // one second after the last record
            {0, kFirst - 1, -1},
            {4, kFirst, -1},  // beyond the report channels
            {-1, kFirst, -1},
        };
        for (const Read& read : reads) {
            // The writer stores whole numbers only, so 0.5 cannot come from the file and proves
            // that a failed read left the output alone.
            double value = 0.5;
            const int result = analyzer->GetReportValue(read.channel, read.time, &value);
            if (read.record < 0) {
                EXPECT_EQ(result, 0) << read.channel << " at " << read.time;
                EXPECT_EQ(value, 0.5);
            } else {
                EXPECT_EQ(result, 1) << read.channel << " at " << read.time;
                // Odd channels are negative, which checks the sign as well: record 1, channel 1
                // holds -(2 * 1000 + 1) = -2001.
                EXPECT_EQ(value, analyzer_test::ReportValue(read.record, read.channel));
            }
        }
    }
}

TEST_F(RecparsePlugin, ReadsPastTheEndOfTheDataFail) {
    InstallModule(HNV_MODULE_PATH, "HNVRPT.so");
    double value = 0;

    // Two and a half records of ten: the header is whole, the data is not.
    const auto truncated = Open(WriteReport("cut.HNV", "--truncate " + std::to_string(64 + 32 * 2 + 16)));
    ASSERT_NE(truncated, nullptr);
    EXPECT_EQ(truncated->ReportHeader().LastTime, kLast);
    EXPECT_EQ(truncated->GetReportValue(3, kFirst + kInterval, &value), 1);
    EXPECT_EQ(value, analyzer_test::ReportValue(1, 3));
    // Channel 0 of this record, bytes 128 to 135, is still in the file. The read fails all the
    // same, because the whole record has to be there.
    EXPECT_EQ(truncated->GetReportValue(0, kFirst + 2 * kInterval, &value), 0) << "the record is cut";
    EXPECT_EQ(truncated->GetReportValue(0, kLast, &value), 0);

    // A header claiming twenty records over ten.
    const auto claims = Open(WriteReport("claims.HNV", "--claim-records 20"));
    ASSERT_NE(claims, nullptr);
    EXPECT_EQ(claims->GetReportValue(0, kLast, &value), 1);
    EXPECT_EQ(claims->GetReportValue(0, kLast + kInterval, &value), 0);
    EXPECT_EQ(claims->GetReportValue(0, kFirst + 19 * kInterval, &value), 0);

    // Records said to start past the end of the file.
    const auto offset = Open(WriteReport("offset.HNV", "--data-offset 4096 --records 0 --claim-records 3"));
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->GetReportValue(0, kFirst, &value), 0);

    // A record of 520 bytes is beyond what is served, even inside the file.
    const auto wide = Open(WriteReport("wide.HNV", "--channels 65 --records 2"));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->GetReportValue(0, kFirst, &value), 0);

    // A file cut inside its header still opens (it has a type and a module)
    // but has nothing to read; so does one shorter than its model text.
    for (const char* cut : {"20", "6"}) {
        const auto stub = Open(WriteReport(std::string("stub") + cut + ".HNV", std::string("--truncate ") + cut));
        ASSERT_NE(stub, nullptr) << cut;
        EXPECT_EQ(stub->GetReportValue(0, kFirst, &value), 0) << cut;
        EXPECT_EQ(stub->ReportHeader().FirstTime, 0u) << cut;
    }
    // Without "ZJ" three characters are left of the seven a model name may have, and the name is
    // simply shorter.
    const auto shortModel = Open(WriteReport("model.HNV", "--model ZJH7M --truncate 5"));
    ASSERT_NE(shortModel, nullptr);
    EXPECT_EQ(shortModel->GetModelName(), "H7M") << "all five bytes name the model";
}

// Each refusal keeps its reason for the program's message.
TEST_F(RecparsePlugin, FilesWithoutAModuleOrContentAreNotOpenedAndSayWhy) {
    InstallModule(HNV_MODULE_PATH, "HNVRPT.so");
    analyzer_test::WriteFile(data_.path() + "/empty.HNV", "");
    // Each case names the reason and the system error expected. Only the missing file has an error
    // number, as the others are refused without a failing system call to report.
    const struct {
        std::string path;
        int reason;
        int systemError;
    } cases[] = {
        {WriteReport("line1.ABC"), kOpenErrorNoModule, 0},  // no module for the type
        {WriteReport("noextension"), kOpenErrorNoModule, 0},
        {data_.path() + "/missing.HNV", kOpenErrorUnreadable, ENOENT},
        {data_.path() + "/empty.HNV", kOpenErrorWrongLength, 0},
        {data_.path(), kOpenErrorNotAFile, 0},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.path);
        // Made by the factory and not by Open above, which would destroy the refused analyzer
        // together with its reason.
        std::unique_ptr<IAnalyzer> analyzer = factory_();
        ASSERT_NE(analyzer, nullptr);
        EXPECT_EQ(analyzer->Open(refused.path), 0);
        // Starts at -1 so that the 0 expected in most cases must have been written by the call.
        int systemError = -1;
        EXPECT_EQ(analyzer->LastOpenError(&systemError), refused.reason);
        EXPECT_EQ(systemError, refused.systemError);
    }
    // A file that opens leaves no reason behind.
    std::unique_ptr<IAnalyzer> analyzer = factory_();
    // The same object first fails and then succeeds, so a reason kept from the first call would
    // show up below.
    ASSERT_EQ(analyzer->Open(data_.path() + "/missing.HNV"), 0);
    ASSERT_NE(analyzer->Open(WriteReport("line1.HNV")), 0);
    int systemError = -1;
    EXPECT_EQ(analyzer->LastOpenError(&systemError), kOpenErrorUnknown);
    EXPECT_EQ(systemError, 0);
}

TEST_F(RecparsePlugin, ReportFilesAreOpenedReadOnlyAndNeverMapped) {
    InstallModule(HNV_MODULE_PATH, "HNVRPT.so");
    const std::string path = WriteReport("readonly.HNV");
    // Root may write to such a file regardless of its mode, so the open flags checked below matter
    // even though the open succeeds.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const auto analyzer = Open(path);
    ASSERT_NE(analyzer, nullptr) << "a read-only file opens";

    // The kernel's own account: one descriptor on the file, open for reading
    // only, and no mapping of it.
    int descriptors = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // The error code overload does not throw for an entry that cannot be read, such as a
        // descriptor closed in the meantime. It returns an empty path, which matches nothing.
        if (std::filesystem::read_symlink(entry.path(), error) != path) continue;
        ++descriptors;
        std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
        std::string key;
        unsigned flags = 0;
        // Skips word by word to the "flags:" label. If the label is missing, the read fails and
        // ends the loop.
        while (info >> key && key != "flags:") {
        }
        // The kernel writes the flags in octal, and O_ACCMODE below cuts out the bits of the
        // access mode.
        info >> std::oct >> flags;
        EXPECT_EQ(flags & O_ACCMODE, static_cast<unsigned>(O_RDONLY));
    }
    // The count also guards the loop: with no match, the check of the flags would never have run.
    EXPECT_EQ(descriptors, 1);
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) EXPECT_EQ(line.find(path), std::string::npos) << line;
}

// A report file cut short while it is open (rewritten by another program, or
// on a share that went away) gives no values past its new end, and no crash.
TEST_F(RecparsePlugin, AFileCutShortWhileOpenGivesNoValuesPastItsNewEnd) {
    InstallModule(HNV_MODULE_PATH, "HNVRPT.so");
    const std::string path = WriteReport("shrinking.HNV");
    const auto analyzer = Open(path);
    ASSERT_NE(analyzer, nullptr);
    double value = 0;
    // The last record must be readable before the cut, or its failure afterwards would prove
    // nothing.
    ASSERT_EQ(analyzer->GetReportValue(0, kLast, &value), 1);

    // The writer's header is 64 bytes, its records 32: keep one and a half.
    std::filesystem::resize_file(path, 64 + 32 + 16);
    EXPECT_EQ(analyzer->GetReportValue(2, kFirst, &value), 1);
    EXPECT_EQ(value, analyzer_test::ReportValue(0, 2));
    for (const uint64_t time : {kFirst + kInterval, kLast}) {
        value = 0.5;
        EXPECT_EQ(analyzer->GetReportValue(0, time, &value), 0) << time;
        EXPECT_EQ(value, 0.5) << "a missing value is never handed out";
    }
    std::filesystem::resize_file(path, 0);
    EXPECT_EQ(analyzer->GetReportValue(0, kFirst, &value), 0);
    // Reading the header again from an empty file must not wipe the fields already held.
    analyzer->ReadFileHeader();
    EXPECT_EQ(analyzer->ReportHeader().ChannelCount, 4) << "the header read at the open stands";
}

// Names of report files that are no regular files are refused before they are
// opened: a FIFO would otherwise hold Open until some program wrote to it.
TEST_F(RecparsePlugin, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    InstallModule(HNV_MODULE_PATH, "HNVRPT.so");
    const std::string fifo = data_.path() + "/pipe.HNV";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string device = data_.path() + "/zero.HNV";
    // The name is a link to a device whose content never ends, so the check has to look at the
    // link's target and not at the link.
    std::filesystem::create_symlink("/dev/zero", device);
    for (const std::string& path : {fifo, device}) {
        SCOPED_TRACE(path);
        // Open runs on a thread of its own, because a wait inside it would otherwise stop the
        // whole test program.
        auto opening = std::async(std::launch::async, [&] { return Open(path) == nullptr; });
        if (opening.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Let the stuck open go, so that the test ends with its verdict.
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            // The future's destructor would wait for the thread in any case, so the thread has to
            // be finished before the loop goes on.
            opening.wait();
            if (writer >= 0) ::close(writer);
            ADD_FAILURE() << "Open waited";
            continue;
        }
        EXPECT_TRUE(opening.get()) << "refused";
    }
}

TEST_F(RecparsePlugin, LinkFileOfTheModuleFolderRedirectsTheType) {
    InstallModule(JUQ_MODULE_PATH, "JUQRPT.so");
    const std::string report = WriteReport("line1.HNV");
    EXPECT_EQ(Open(report), nullptr) << "without an entry the key itself names the module";

    // The link file appears only after a refused open, so it must be looked up again at the next
    // one.
    WriteLinkFile("<Device name=\"HNVRPT\" dll=\"JUQRPT\"/>");
    const auto analyzer = Open(report);
    ASSERT_NE(analyzer, nullptr);
    EXPECT_EQ(analyzer->GetFileExt(), "JUQ") << "the module linkfile.xml named";
    // A null output is allowed: the call then only tells whether the value exists.
    EXPECT_EQ(analyzer->GetReportValue(1, kFirst, nullptr), 1);
}

TEST_F(RecparsePlugin, LinkFileInTheCurrentFolderIsIgnored) {
    InstallModule(HNV_MODULE_PATH, "HNVRPT.so");
    testing_support::TempFolder current("recparse-cwd");
    analyzer_test::WriteFile(current.path() + "/linkfile.xml",
                             "<LinkParm><Device name=\"HNVRPT\" dll=\"JUQRPT\"/></LinkParm>");
    // JUQRPT is present in the current folder too, so a lookup that used this folder would open
    // the file and be noticed by the extension below.
    analyzer_test::CopyFileTo(JUQ_MODULE_PATH, current.path() + "/IO_Device/JUQRPT.so");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(current.path());
    const auto analyzer = Open(WriteReport("line1.HNV"));
    // Restored before the assertion, since a failure there leaves the test at once and the
    // temporary folder is deleted afterwards.
    std::filesystem::current_path(previous);
    ASSERT_NE(analyzer, nullptr);
    EXPECT_EQ(analyzer->GetFileExt(), "HNV");
}

TEST_F(RecparsePlugin, ModulesOutsideTheModuleFolderOrOfAnotherAnalyzerAreRefused) {
    InstallModule(HNV_MODULE_PATH, "HNVRPT.so");
    // Modules that answer "Recparse", but not where a plain name finds them.
    analyzer_test::CopyFileTo(HNV_MODULE_PATH, program_.path() + "/evil.so");
    InstallModule(HNV_MODULE_PATH, "sub/nested.so");
    InstallModule(FOREIGN_MODULE_PATH, "Foreign.so");
    analyzer_test::WriteFile(IoDevice() + "text.so", "not a library\n");
    const std::string report = WriteReport("line1.HNV");
    // Shows that the report opens while no link file exists, so that the refusals below are due to
    // the names written there.
    ASSERT_NE(Open(report), nullptr);

    // The first four contain a dot or a slash and so are no plain names, even where a matching
    // file exists. "Foreign" and "text" are plain, but one module answers for another analyzer and
    // the other file is no library. HNVRPT.so stays installed throughout, so a bad entry must not
    // fall back to the key.
    const std::vector<std::string> refused = {
        "../evil", program_.path() + "/evil", "sub/nested", "HNVRPT.so", "Foreign", "text"};
    for (const std::string& dll : refused) {
        WriteLinkFile("<Device name=\"HNVRPT\" dll=\"" + dll + "\"/>");
        EXPECT_EQ(Open(report), nullptr) << dll;
    }

    // The foreign module under the name the key gives.
    std::filesystem::remove(IoDevice() + "linkfile.xml");
    // The analyzer opened above was a temporary and is gone, so the module is no longer in use
    // when its file is overwritten.
    InstallModule(FOREIGN_MODULE_PATH, "HNVRPT.so");
    EXPECT_EQ(Open(report), nullptr) << "a module answering another analyzer's name";
}

TEST_F(RecparsePlugin, ModuleStaysLoadedWhileAFileIsOpen) {
    InstallModule(HNV_MODULE_PATH, "HNVRPT.so");
    InstallModule(JUQ_MODULE_PATH, "JUQRPT.so");
    const std::string hnvModule = IoDevice() + "HNVRPT.so", juqModule = IoDevice() + "JUQRPT.so";
    const std::string juqReport = WriteReport("b.JUQ");
    auto analyzer = Open(WriteReport("a.HNV"));
    ASSERT_NE(analyzer, nullptr);
    EXPECT_TRUE(IsLoaded(hnvModule));

    // A second open replaces the file and its module.
    ASSERT_EQ(analyzer->Open(juqReport), 1);
    EXPECT_EQ(analyzer->GetFileExt(), "JUQ");
    EXPECT_FALSE(IsLoaded(hnvModule));
    EXPECT_TRUE(IsLoaded(juqModule));
    // An empty path opens the last file again.
    ASSERT_EQ(analyzer->Open(""), 1);
    EXPECT_EQ(analyzer->GetReportValue(0, kFirst, nullptr), 1);

    analyzer.reset();
    EXPECT_FALSE(IsLoaded(juqModule)) << "released with the analyzer";
}

TEST_F(RecparsePlugin, AModuleServingTwoOpenFilesIsReleasedWithTheLast) {
    InstallModule(HNV_MODULE_PATH, "HNVRPT.so");
    const std::string hnvModule = IoDevice() + "HNVRPT.so";
    auto first = Open(WriteReport("a.HNV"));
    auto second = Open(WriteReport("b.HNV"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The loader counts references per library. Each open file holds one, and the module may go
    // only when the second is given back.
    first.reset();
    EXPECT_TRUE(IsLoaded(hnvModule)) << "the second file still needs it";
    EXPECT_EQ(second->GetReportValue(0, kFirst, nullptr), 1);
    second.reset();
    EXPECT_FALSE(IsLoaded(hnvModule)) << "no reference may be left behind";
}

TEST_F(RecparsePlugin, GetDeviceListsTheModulesThatServeRecparse) {
    InstallModule(HNV_MODULE_PATH, "HNVRPT.so");
    // Placed in a subfolder: the list includes modules there, although a link entry such as
    // "sub/nested" is refused for opening.
    InstallModule(JUQ_MODULE_PATH, "reports/JUQRPT.so");
    InstallModule(FOREIGN_MODULE_PATH, "Foreign.so");
    analyzer_test::WriteFile(IoDevice() + "readme.txt", "modules of this folder\n");
    // The literal is split because E is a hex digit and would otherwise be read as part of the
    // escape. The file begins like a library but cannot be loaded, and it must be passed over.
    analyzer_test::WriteFile(IoDevice() + "fake.so",
                             "\x7f"
                             "ELF but no more");
    WriteLinkFile("<Device name=\"HNVRPT\" dll=\"HNVRPT\"/>");

    std::vector<std::string> models = {"K38J547"};
    // The result counts the names added, 2, while the entry already in the list stays in front.
    // The text files, the link file and the foreign module add nothing.
    EXPECT_EQ(getDevice_(&models), 2);
    EXPECT_EQ(models, (std::vector<std::string>{"K38J547", "HNVRPT", "JUQRPT"}));
    EXPECT_EQ(getDevice_(nullptr), 0);

    std::filesystem::remove_all(IoDevice());
    // Emptied so that names from the first call cannot hide what the second one does.
    models.clear();
    EXPECT_EQ(getDevice_(&models), 0) << "no module folder";
    EXPECT_TRUE(models.empty());
}
