#include "Recparse.h"

#include <climits>
#include <cstring>
#include <new>

#include "LinkFile.h"
#include "ReportRules.h"
#include "platform/folders.h"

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
    _records = {};
    // The module saw the mapped view; it goes before the view does.
    _module.reset();
    _file.reset();
}

int CRecparse::Open(const std::string& path) {
    if (!path.empty()) _strPath = path;
    Close();
    ReportHeader() = {};

    _file = MappedFile::Open(_strPath);
    if (!_file) return 0;
    // The module reads the file through an int length.
    if (_file->size() > static_cast<uint64_t>(INT_MAX)) {
        Close();
        return 0;
    }
    _strModelName = ModelNameFromFileStart(_file->data(), _file->size());

    // Only a plain base name, looked up beside the program, can name the module:
    // neither the current folder nor a path in linkfile.xml chooses what runs.
    const std::string programFolder = platform::ProgramFolder();
    if (programFolder.empty()) {
        Close();
        return 0;
    }
    const std::string ioDevice = programFolder + "IO_Device/";
    const std::string moduleName = FindDeviceModule(ioDevice + "linkfile.xml", ModuleKeyForPath(_strPath));
    if (!IsPlainBaseName(moduleName)) {
        Close();
        return 0;
    }
    _module = ReportModule::Load(ioDevice + moduleName + ".so", kRecparseName);
    if (!_module) {
        Close();
        return 0;
    }

    IQZConfig48& config = _module->Config();
    _records.file = _file->data();
    _records.fileSize = _file->size();
    _records.dataOffset = static_cast<uint32_t>(config.SetConfigImage(static_cast<int>(_file->size()), _file->data()));
    uint8_t layout[sizeof(ReportLayout)] = {};
    config.GetConfigImage(layout, static_cast<int>(sizeof layout));
    std::memcpy(&_records.layout, layout, sizeof layout);
    ReadFileHeader();
    return 1;
}

void CRecparse::ReadFileHeader() {
    if (!_module) return;
    _tagQZHostHeader48 moduleHeader{};
    _module->Config().FileHeaderToHost(&moduleHeader);
    uint8_t bytes[sizeof moduleHeader];
    std::memcpy(bytes, &moduleHeader, sizeof bytes);

    _tagReportHeader& header = ReportHeader();
    std::memset(header.Alias, 0, sizeof header.Alias);
    std::memcpy(header.Alias, bytes + kModuleAliasOffset, kModuleAliasLength);
    header.ChannelCount = bytes[kModuleChannelsOffset];
    header.ReportType = bytes[kModuleChannelsOffset + 1];
    header.SettlementHour = bytes[kModuleChannelsOffset + 2];
    header.ReportParam = bytes[kModuleChannelsOffset + 3];
    header.LastTime = _records.layout.LastTime;
    header.FirstTime = _records.layout.FirstTime;
    _records.channelCount = header.ChannelCount;
}

int CRecparse::GetReportValue(int channel, uint64_t time, double* out) {
    if (!_file) return 0;
    return ReadReportValue(_records, channel, time, out);
}

std::string CRecparse::GetFileExt() { return _module ? _module->Config().GetDataFileExt() : std::string(); }

std::unique_ptr<IAnalyzer> CreateRecparse() { return std::unique_ptr<IAnalyzer>(new (std::nothrow) CRecparse()); }

}  // namespace recparse
