/*
 * Builds the set-ups that the package tests export and import, and reads them back in forms that
 * compare easily. The constructor registers the message texts and creates both folders, so a test
 * can start writing at once. FillSetUp writes through the device database class and plain streams,
 * and DeviceLines and FilesIn read the same folder again as text lines and as a map of contents.
 */
#include "package_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "acquisition/config_package/config_package_texts.h"
#include "acquisition/device_db/device_database.h"
#include "platform/fixed_field.h"

namespace config_package_test {

namespace fs = std::filesystem;

std::map<std::string, std::string> FilesIn(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadFile(entry.path().string());
    }
    return files;
}

void WriteFile(const std::string& path, const std::string& content) {
    // The stream is a temporary that closes at the end of the statement, so the content is written
    // out before the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    // A missing file and an empty one both give an empty string.
    content << in.rdbuf();
    return content.str();
}

PackageTest::PackageTest() {
    // The tests look for parts of the messages, so the texts must be known before an import or
    // export produces one.
    app_text::RegisterTextTable(config_package::ConfigPackageTexts());
    fs::create_directories(source());
    fs::create_directories(target());
}

void PackageTest::FillSetUp(const std::string& folder) {
    device_db::CDeviceDatabase db(folder + "/EquipList.VLB");
    // A failed ASSERT here leaves only this function; the calling test goes on.
    ASSERT_TRUE(db.CreateDeviceDatabase());
    device_db::PortRecord serial{.id = 0, .name = "Kessel 'Nord' 锅炉房", .param = {}};
    serial.param.Baudrate = 19200;
    ASSERT_TRUE(platform::CopyToFixedField(serial.param.COM, "/dev/ttyUSB0"));
    device_db::PortRecord tcp{.id = 0, .name = "网关 2", .param = {}};
    tcp.param.Type = 1;
    tcp.param.TCPPort = 502;
    ASSERT_TRUE(platform::CopyToFixedField(tcp.param.StrIP, "10.1.2.3"));
    const int32_t p1 = db.InsertPort(serial);
    const int32_t p2 = db.InsertPort(tcp);
    device_db::EquipRecord equip;
    equip.portId = p1;
    equip.name = "O'Neil 温度";
    ASSERT_GT(db.InsertEquip(equip), 0);
    equip.name = "压力";
    // Nothing resets the address, so the third instrument is inserted with 7 as well.
    equip.addr = 7;
    ASSERT_GT(db.InsertEquip(equip), 0);
    equip.portId = p2;
    equip.name = "流量";
    ASSERT_GT(db.InsertEquip(equip), 0);

    std::string binary;
    // Since 7 and 256 share no factor, all 256 byte values occur, NUL and line ends among them.
    // The size is more than 16 bits can count.
    for (int i = 0; i < 70000; ++i) binary += static_cast<char>((i * 7) & 0xFF);
    WriteFile(folder + "/CFG1-2.HNA", binary);
    // The length is given because the text starts with a NUL; 14 also takes in the literal's own
    // terminator.
    WriteFile(folder + "/CFG10-3.HNB", std::string("\0\x01\x02 ten-three", 14));
    WriteFile(folder + "/CFG2-1.HNC", "");
    // Not carried: other letter case, other files, a folder.
    WriteFile(folder + "/cfg1-2.HNA", "lower prefix");
    WriteFile(folder + "/CFG1-2.hna", "lower extension");
    WriteFile(folder + "/equiplist.vlb", "lower database");
    WriteFile(folder + "/SoftInfo.ini", "[Soft]\n");
    // A folder whose name qualifies, so choosing by name alone would not be enough.
    fs::create_directories(folder + "/CFG3-3.HNA");
}

std::vector<std::string> PackageTest::DeviceLines(const std::string& folder) {
    device_db::CDeviceDatabase db(folder + "/EquipList.VLB");
    const auto list = db.LoadAll();
    // A database without ports gives the same empty result.
    if (!list) return {};
    std::vector<std::string> lines;
    for (const auto& entry : list->ports) {
        const auto& p = entry.port;
        lines.push_back("port " + std::to_string(p.id) + " " + p.name + " " +
                        std::string(platform::FixedFieldText(p.param.COM)) + " " +
                        std::string(platform::FixedFieldText(p.param.StrIP)) + " " + std::to_string(p.param.Baudrate));
        for (const auto& e : entry.equips) {
            lines.push_back("equip " + std::to_string(e.id) + " " + e.name + " " + std::to_string(e.addr));
        }
    }
    return lines;
}

}  // namespace config_package_test
