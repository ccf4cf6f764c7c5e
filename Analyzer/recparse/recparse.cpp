/*
 * Opens a report file, has the instrument module chosen for it interpret its header and layout,
 * and then answers value queries from the file itself. Open closes any earlier file, finds the
 * module through the link table, shows it the file's bytes once, and copies its answers into the
 * record description and the report header. Value queries then use that description and the open
 * file without calling the module. Every failure in Open goes through Refuse, which closes
 * everything and keeps the reason for the caller to fetch.
 */
#include "recparse.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "link_file.h"
#include "report_rules.h"

namespace recparse {
namespace {

// The bytes of a file's start that name its model.
constexpr size_t kModelNameBytes = 10;

}  // namespace

CRecparse::~CRecparse() { Close(); }

void CRecparse::Close() {
    // The records hold a raw pointer to the file object, so they are cleared before file_ is
    // destroyed.
    records_ = {};
    module_.reset();
    file_.reset();
}

int CRecparse::Open(const std::string& path) {
    if (!path.empty()) path_ = path;
    Close();
    // Emptied before anything can fail, so a refused file doesn't leave the previous file's header
    // behind.
    ReportHeader() = {};

    file_ = ReportFile::Open(path_, &openError_, &openErrno_);
    if (!file_) return Refuse(openError_, openErrno_);
    // The module takes the file's size in 32 bits.
    if (file_->Size() > UINT32_MAX) return Refuse(kOpenErrorWrongLength);
    uint8_t start[kModelNameBytes];
    // A file shorter than the buffer passes its smaller byte count, so the unset tail of start is
    // not counted as part of the name.
    modelName_ = ModelNameFromFileStart(start, file_->ReadAt(0, start, sizeof start));

    // Only a plain base name, looked up beside the program, can name the module:
    // neither the current folder nor a path in linkfile.xml chooses what runs.
    const std::string ioDevice = analyzer_modules::ModuleFolder();
    if (ioDevice.empty()) return Refuse(kOpenErrorNoModule);
    const std::string linkFile = ioDevice + "linkfile.xml";
    int systemError = 0;
    const std::string moduleName = FindDeviceModule(linkFile, ModuleKeyForPath(path_), &systemError);
    // Checked before the name is used: on a descriptor shortage the returned name is just the key,
    // not the table's answer.
    if (systemError != 0) return Refuse(kOpenErrorModuleUnreadable, systemError, linkFile);
    if (!IsPlainBaseName(moduleName)) return Refuse(kOpenErrorNoModule);
    const std::string modulePath = ioDevice + moduleName + ".so";
    module_ = analyzer_modules::ModuleObject<IQZReportConfig>::Load(modulePath, kRecparseName, &systemError);
    if (!module_ && systemError != 0) return Refuse(kOpenErrorModuleUnreadable, systemError, modulePath);
    if (!module_) return Refuse(kOpenErrorNoModule);

    IQZReportConfig& config = module_->Config();
    {
        // The module sees the file whole, for the call only: a copy, so that
        // nothing it reads can vanish under it.
        const std::vector<uint8_t> bytes = file_->ReadAll();
        // The size is checked again because the file may have grown since the first check;
        // 4294967296 bytes would become 0 in the cast.
        if (bytes.size() > UINT32_MAX) return Refuse(kOpenErrorWrongLength);
        records_.dataOffset = config.SetReportFile(static_cast<uint32_t>(bytes.size()), bytes.data());
    }
    records_.file = file_.get();
    // The layout must be in place before ReadFileHeader, which copies the first and last times
    // from it.
    config.GetRecordLayout(&records_.layout);
    ReadFileHeader();
    return 1;
}

void CRecparse::ReadFileHeader() {
    if (!module_) return;
    _tagQZReportHeader moduleHeader{};
    module_->Config().GetReportHeader(&moduleHeader);

    _tagReportHeader& header = ReportHeader();
    // The whole field is zeroed first, so any bytes beyond the module's alias don't keep old text.
    std::memset(header.Alias, 0, sizeof header.Alias);
    std::memcpy(header.Alias, moduleHeader.Alias, sizeof moduleHeader.Alias);
    header.ChannelCount = moduleHeader.ChannelCount;
    header.ReportType = moduleHeader.ReportType;
    header.SettlementHour = moduleHeader.SettlementHour;
    header.ReportParam = moduleHeader.ReportParam;
    header.LastTime = records_.layout.LastTime;
    header.FirstTime = records_.layout.FirstTime;
    // ReadReportValue refuses channels at or above this count, so it has to follow the header just
    // read.
    records_.channelCount = header.ChannelCount;
}

int CRecparse::GetReportValue(int channel, uint64_t time, double* out) {
    if (!file_) return 0;
    return ReadReportValue(records_, channel, time, out);
}

// Close leaves path_ and the error fields alone, so the reason survives and an empty path can
// still retry the same file.
int CRecparse::Refuse(int reason, int systemError, const std::string& refusedPath) {
    Close();
    openError_ = reason;
    openErrno_ = systemError;
    openErrorPath_ = refusedPath;
    return 0;
}

int CRecparse::LastOpenError(int* systemError) {
    if (systemError != nullptr) *systemError = openErrno_;
    return openError_;
}

std::string CRecparse::LastOpenErrorPath() { return openErrorPath_; }

std::string CRecparse::GetFileExt() { return module_ ? module_->Config().GetDataFileExt() : std::string(); }

// Gives a null pointer when memory runs out, instead of throwing.
std::unique_ptr<IAnalyzer> CreateRecparse() { return std::unique_ptr<IAnalyzer>(new (std::nothrow) CRecparse()); }

}  // namespace recparse
