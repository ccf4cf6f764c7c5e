/*
 * Sets up the surroundings of an acquisition test and gives it the means to check the result.
 * Setup loads the fake analyzer from a plugin folder, points its hooks at test data and empties
 * the product's data folder. A simulated instrument answers identity and live requests, counting
 * each live value it hands out. The history reader returns what was saved, so a test can compare
 * the number of records with the number of values served.
 */
#include "acquisition_fixture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "acquisition/acquisition_texts.h"
#include "acquisition/data_folders.h"
#include "platform/profile.h"
#include "settings/app_folders.h"
#include "sim/server.h"
#include "sim_link.h"

namespace acquisition_test {

namespace fs = std::filesystem;

namespace {
// An address nobody on the line has.
constexpr uint8_t kNowhere = 247;
}  // namespace

// The live handler keeps `this`, so the object must stay where it was built for as long as its
// slave is used.
CountingInstrument::CountingInstrument(uint8_t address, int base) : slave_(address), address_(address), base_(base) {
    slave_.setHandler(0x41, [](sim::Slave&, const sim::Bytes& pdu) -> std::optional<sim::Bytes> {
        if (pdu.size() != 3) return sim::ExceptionPdu(pdu[0], sim::kIllegalDataValue);
        sim::Bytes reply{0x41, 8};
        reply.insert(reply.end(), kIdentity, kIdentity + 8);
        return reply;
    });
    slave_.setHandler(0x04, [this](sim::Slave&, const sim::Bytes& pdu) -> std::optional<sim::Bytes> {
        if (pdu.size() != 5) return sim::ExceptionPdu(pdu[0], sim::kIllegalDataValue);
        // Malformed requests return before this line and are not counted. With base 0 the 300th
        // poll gives 300, sent high byte first as 0x01, 0x2C.
        const int value = base_ + ++served_;
        return sim::Bytes{0x04, 2, static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value & 0xFF)};
    });
}

// Moves the slave to another address instead of stopping it, so the count goes on from where it
// was once it answers again.
void CountingInstrument::SetSilent(bool silent) { slave_.setAddress(silent ? kNowhere : address_); }

std::vector<SavedRecord> ReadSavedRecords(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string header;
    std::vector<SavedRecord> records;
    // A missing file ends here too, with an empty list.
    if (!std::getline(in, header) || header != "FAKE-HISTORY") return records;
    SavedRecord record{};
    while (in >> record.time >> record.value) records.push_back(record);
    return records;
}

_tagEquipParam Settings(int address, int periodMs) {
    return {.Addr = address, .BreakType = 0, .ReadInt = 1, .Status = 0, .ReadFrq = periodMs, .BKClr = 0};
}

CModbusR::_tagCommParam ParamFor(const sim::Server& server) {
    CModbusR::_tagCommParam param = testing_support::LinkParamFor(server);
    param.CommSleep = 1000;
    return param;
}

void AcquisitionTest::SetUp() {
    ASSERT_TRUE(app_text::RegisterTextTable(acquisition::AcquisitionTexts()));
    const std::string path = folder.Place(kAlphaLive, "Alpha.so");
    registry.LoadAnalyzerFolder(folder.path());
    alpha = ResetControl(path);
    ASSERT_NE(alpha, nullptr);
    alpha->modelName = "K04T771";
    alpha->fileExt = "dat";
    alpha->saveConfig = [](const std::string& base) { std::ofstream(base + ".dat") << "configuration"; };
    productFolder = acquisition::ProductDataFolder();
    // With an empty folder name, paths that tests build from it would land in the working
    // directory.
    ASSERT_FALSE(productFolder.empty());
    fs::remove_all(productFolder);
    fs::create_directories(productFolder);
}

_tagSaveParam AcquisitionTest::SavedParam() {
    _tagSaveParam param{};
    LoadSaveParam(&param);
    return param;
}

void AcquisitionTest::SetSaveParam(const std::string& savePath, int autoFlag, int autoTime) {
    const std::string file = GetModuleFolder() + "Config.ini";
    platform::ProfileWriteString(file, "SaveParam", "SavePath", savePath);
    platform::ProfileWriteInt(file, "SaveParam", "Autoflag", autoFlag);
    platform::ProfileWriteInt(file, "SaveParam", "AutoTime", autoTime);
}

std::vector<std::string> AcquisitionTest::FilesBelow(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // With the error code, a missing folder gives an empty list instead of an exception; tests
    // rely on this after removing a folder.
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace acquisition_test
