/*
 * Reads and writes the settings that last between runs, kept in one profile file with a section
 * each for the link, the firmware versions and the last folder. Readers take the path from
 * HostSettingsFile and create no folder for it, while writers go through WritableFile, which
 * creates the folder first. Section and key names must match between each Remember function and
 * its reader, or the saved value is not found again.
 */
#include "host_settings.h"

#include <filesystem>
#include <system_error>

#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/serial_ports.h"

namespace cfghost {
namespace {

constexpr const char* kLinkSection = "Link";
constexpr const char* kVersionSection = "FirmwareVersion";
constexpr const char* kFilesSection = "Files";
constexpr const char* kLastFolderKey = "LastFolder";
constexpr const char* kProductFolder = "QVX";

// The file, its folder created.
std::string WritableFile() {
    const std::string file = HostSettingsFile();
    // Without a data folder the empty path goes back to the caller and nothing is created.
    if (file.empty()) return file;
    std::error_code ignored;  // an uncreatable folder shows up when the file is written
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    return file;
}

}  // namespace

std::string HostSettingsFile() {
    const std::string data = platform::ApplicationDataFolder();
    return data.empty() ? data : platform::JoinPath(platform::JoinPath(data, kProductFolder), "cfghost.ini");
}

std::string FileDialogFolder() {
    const std::string file = HostSettingsFile();
    if (file.empty()) return file;
    std::error_code ignored;
    const std::string last = platform::ProfileReadString(file, kFilesSection, kLastFolderKey, "");
    // The error_code form does not throw, so a folder that has been deleted or cannot be reached
    // just leads to the default folder.
    if (!last.empty() && std::filesystem::is_directory(last, ignored)) return last;
    const std::string data =
        platform::JoinPath(platform::JoinPath(platform::ApplicationDataFolder(), kProductFolder), "Data");
    std::filesystem::create_directories(data, ignored);  // a folder that cannot be made shows in the dialog
    return data;
}

// Works in two layers: the link defaults fill the choice, then each field serves as the fallback
// when its own key is read. A file holding only Baud changes just the baud rate.
LinkChoice RememberedLink() {
    CModbusR::_tagCommParam defaults{};
    CModbusR::GetCommParam(defaults);
    LinkChoice link;
    link.tcp = defaults.Type == 1;
    link.port = platform::SerialDevicePath(defaults.COM);
    link.baud = defaults.Baudrate;
    link.host = defaults.TCPMode == 0 ? defaults.StrIP : defaults.StrDomain;
    link.tcpPort = defaults.TCPPort;
    link.address = defaults.Addr;

    const std::string file = HostSettingsFile();
    if (file.empty()) return link;
    using platform::ProfileReadInt;
    using platform::ProfileReadString;
    // Stored as 1 for TCP and 0 for serial; a number other than 1 reads as serial.
    link.tcp = ProfileReadInt(file, kLinkSection, "Type", link.tcp ? 1 : 0) == 1;
    link.port = ProfileReadString(file, kLinkSection, "Port", link.port);
    link.baud = ProfileReadInt(file, kLinkSection, "Baud", link.baud);
    link.host = ProfileReadString(file, kLinkSection, "Host", link.host);
    link.tcpPort = ProfileReadInt(file, kLinkSection, "TcpPort", link.tcpPort);
    link.address = ProfileReadInt(file, kLinkSection, "Address", link.address);
    return link;
}

// The model is the key inside the section, so each model has its own version.
std::string RememberedVersion(const std::string& model) {
    const std::string file = HostSettingsFile();
    return file.empty() || model.empty() ? std::string()
                                         : platform::ProfileReadString(file, kVersionSection, model, "");
}

bool RememberLink(const LinkChoice& link) {
    platform::ProfileSectionWriter writer(WritableFile(), kLinkSection);
    writer.Int("Type", link.tcp ? 1 : 0);
    writer.String("Port", link.port);
    writer.Int("Baud", link.baud);
    writer.String("Host", link.host);
    writer.Int("TcpPort", link.tcpPort);
    writer.Int("Address", link.address);
    return writer.Commit().Written();
}

// The empty model is tested first, so in that case neither the file nor its folder is touched.
bool RememberVersion(const std::string& model, const std::string& version) {
    return !model.empty() && platform::ProfileWriteString(WritableFile(), kVersionSection, model, version).Written();
}

bool RememberFileDialogChoice(const std::string& file) {
    // "/home/u/a.cfg" gives "/home/u". A bare file name has no parent path, so nothing is stored
    // and the result is false.
    const std::string folder = std::filesystem::path(file).parent_path().string();
    return !folder.empty() && platform::ProfileWriteString(WritableFile(), kFilesSection, kLastFolderKey, folder);
}

}  // namespace cfghost
