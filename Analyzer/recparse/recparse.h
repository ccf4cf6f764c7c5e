#pragma once
// Recparse: the analyzer of the report files HNV and JUQ (shift and daily
// accumulation reports). It opens a report file read-only, lets the instrument
// module of the file's type interpret its header and record layout, fills the
// report header of the analyzer object and reads report values from the file a
// record at a time. Everything else keeps the contract's refusing defaults: it
// never fills the device configuration block and serves no instrument.
#include <memory>
#include <string>

#include "analyzer_interface.h"
#include "module_object.h"
#include "report_file.h"
#include "report_records.h"

namespace recparse {

// The analyzer name every module of this family answers.
inline constexpr const char* kRecparseName = "Recparse";

// The document-template name of the report files and their extensions.
inline constexpr const char* kDocString = "Lumaset";
inline constexpr const char* kReportExtensions[] = {"HNV", "JUQ"};

class CRecparse final : public IAnalyzer {
public:
    CRecparse() = default;
    ~CRecparse() override;

    // Opens the file (an empty path reopens the last one), names its model and
    // loads the module that linkfile.xml of the IO_Device folder gives for the
    // file's type. Nonzero when the file is open and its module accepted it.
    int Open(const std::string& path) override;
    std::string GetFileExt() override;
    int GetReportValue(int channel, uint64_t time, double* out) override;
    void ReadFileHeader() override;
    int LastOpenError(int* systemError) override;
    std::string LastOpenErrorPath() override;

private:
    void Close();
    // Closes and keeps why Open refused its file (and what the system would
    // not open for it); 0 for Open to return.
    int Refuse(int reason, int systemError = 0, const std::string& refusedPath = {});

    std::string path_;
    std::unique_ptr<ReportFile> file_;
    std::unique_ptr<analyzer_modules::ModuleObject<IQZReportConfig>> module_;
    ReportRecords records_;
    int openError_ = kOpenErrorUnknown;
    int openErrno_ = 0;
    std::string openErrorPath_;
};

std::unique_ptr<IAnalyzer> CreateRecparse();

}  // namespace recparse
