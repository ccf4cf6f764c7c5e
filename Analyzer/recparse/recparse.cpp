#include "recparse.h"

#include <climits>
#include <cstring>
#include <new>

#include "link_file.h"
#include "report_rules.h"

namespace recparse {
namespace {

// The report header that a report module fills through FileHeaderToHost: 32
// bytes, of which Recparse reads these.
constexpr size_t kModuleAliasOffset = 10;
constexpr size_t kModuleAliasLength = 16;
constexpr size_t kModuleChannelsOffset = 26;

}  // namespace

CRecparse::~CRecparse() { Close(); }

void CRecparse::Close() {
    records_ = {};
    // The module saw the mapped view; it goes before the view does.
    module_.reset();
    file_.reset();
}

int CRecparse::Open(const std::string& path) {
    if (!path.empty()) path_ = path;
    Close();
    ReportHeader() = {};

    file_ = MappedFile::Open(path_);
    if (!file_) return 0;
    // The module reads the file through an int length.
    if (file_->size() > static_cast<uint64_t>(INT_MAX)) {
        Close();
        return 0;
    }
    modelName_ = ModelNameFromFileStart(file_->data(), file_->size());

    // Only a plain base name, looked up beside the program, can name the module:
    // neither the current folder nor a path in linkfile.xml chooses what runs.
    const std::string ioDevice = analyzer_modules::ModuleFolder();
    if (ioDevice.empty()) {
        Close();
        return 0;
    }
    const std::string moduleName = FindDeviceModule(ioDevice + "linkfile.xml", ModuleKeyForPath(path_));
    if (!IsPlainBaseName(moduleName)) {
        Close();
        return 0;
    }
    module_ = analyzer_modules::ModuleObject<IQZConfig48>::Load(ioDevice + moduleName + ".so", kRecparseName);
    if (!module_) {
        Close();
        return 0;
    }

    IQZConfig48& config = module_->Config();
    records_.file = file_->data();
    records_.fileSize = file_->size();
    records_.dataOffset = static_cast<uint32_t>(config.SetConfigImage(static_cast<int>(file_->size()), file_->data()));
    uint8_t layout[sizeof(ReportLayout)] = {};
    config.GetConfigImage(layout, static_cast<int>(sizeof layout));
    std::memcpy(&records_.layout, layout, sizeof layout);
    ReadFileHeader();
    return 1;
}

void CRecparse::ReadFileHeader() {
    if (!module_) return;
    _tagQZHostHeader48 moduleHeader{};
    module_->Config().FileHeaderToHost(&moduleHeader);
    uint8_t bytes[sizeof moduleHeader];
    std::memcpy(bytes, &moduleHeader, sizeof bytes);

    _tagReportHeader& header = ReportHeader();
    std::memset(header.Alias, 0, sizeof header.Alias);
    std::memcpy(header.Alias, bytes + kModuleAliasOffset, kModuleAliasLength);
    header.ChannelCount = bytes[kModuleChannelsOffset];
    header.ReportType = bytes[kModuleChannelsOffset + 1];
    header.SettlementHour = bytes[kModuleChannelsOffset + 2];
    header.ReportParam = bytes[kModuleChannelsOffset + 3];
    header.LastTime = records_.layout.LastTime;
    header.FirstTime = records_.layout.FirstTime;
    records_.channelCount = header.ChannelCount;
}

int CRecparse::GetReportValue(int channel, uint64_t time, double* out) {
    if (!file_) return 0;
    return ReadReportValue(records_, channel, time, out);
}

std::string CRecparse::GetFileExt() { return module_ ? module_->Config().GetDataFileExt() : std::string(); }

std::unique_ptr<IAnalyzer> CreateRecparse() { return std::unique_ptr<IAnalyzer>(new (std::nothrow) CRecparse()); }

}  // namespace recparse
