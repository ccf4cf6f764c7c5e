#pragma once
// A device database file of the test's own, records to fill it with, and
// Python's sqlite3 module to write rows our code would never write.
#include <gtest/gtest.h>

#include <string>

#include "acquisition/device_db/device_database.h"
#include "acquisition/device_db/device_db_texts.h"
#include "platform/fixed_field.h"
#include "temp_folder.h"

namespace device_db_test {

class DeviceDbTest : public ::testing::Test {
protected:
    DeviceDbTest() : path_(folder_.path() + "/EquipList.VLB"), db_(path_) {
        app_text::RegisterTextTable(device_db::DeviceDbTexts());
        db_.SetBusyTimeout(100);
    }

    const std::string& folder() const { return folder_.path(); }
    const std::string& path() const { return path_; }
    device_db::CDeviceDatabase& db() { return db_; }

private:
    testing_support::TempFolder folder_{"device-db"};
    std::string path_;
    device_db::CDeviceDatabase db_;
};

device_db::PortRecord SerialPort(const std::string& name, const std::string& device);
device_db::PortRecord TcpPort(const std::string& name, const std::string& ip, const std::string& host);
device_db::EquipRecord Equip(const std::string& name, int32_t portId);

// Runs SQL on the file with Python's sqlite3 module; its error, empty when
// none.
std::string RunSql(const std::string& path, const std::string& sql);

void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);

}  // namespace device_db_test
