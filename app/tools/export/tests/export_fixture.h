#pragma once
// A history file for the export tests (the fake analyzer plug-in behind a real
// data manager, 1000 records every 10 s): shown, hidden and list-only
// channels, names that collide once made titles, and every invalid value
// state; the workbooks written are read back with openpyxl.
#include <string>
#include <vector>

#include "chart_fixture.h"
#include "temp_folder.h"

namespace export_test {

// Channel 0 温度(℃): record k is k / 2 with one decimal. Channel 1 压力(MPa):
// by k mod 5 the value 1.25, then "-.--", "NONE", "##.#" and no value at all.
// Channel 2 流量 hidden. Channel 3 " T"(℃) and channel 4 "T"(℃, list-only
// shown): 0. Channel 5 without name or unit: -k.
void FillExportChannels(_tagDevConfig& config);
int ExportChannelValues(int mode, double* value, double* fraction, int channel, uint64_t time);

class ExportTest : public views_test::ChartTest {
protected:
    void SetUp() override;
    std::shared_ptr<acquisition::CDataManager> OpenExportFile() {
        return Open(FillExportChannels, ExportChannelValues);
    }

    // The names in the folder, sorted.
    std::vector<std::string> Listing() const;
    std::string Path(const std::string& name) const { return folder_.path() + "/" + name; }

    testing_support::TempFolder folder_{"export"};
};

// Each sheet of the workbook as a line: its name and its rows, each cell as
// [openpyxl's data type, value], in JSON.
std::vector<std::string> ReadSheets(const std::string& path);

// Per sheet a line "name rows first last", first and last being the running
// numbers of its first and last data row as Python shows them, for long
// workbooks.
std::string SummariseSheets(const std::string& path);

}  // namespace export_test
