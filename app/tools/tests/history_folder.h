#pragma once
// Folders of small synthetic history files for the file tools' tests and
// benchmarks. The files are written by the family analyzers' own writer from
// the head and configuration of a real file (uploaded once from the simulated
// instrument), with the start time, record interval and record count each
// test chooses, so that the tools see files exactly as the program writes
// them. Record values come from a formula of the file's seed, the record time
// and the channel, so a test can compute what any record must hold without
// reading the files back through the code under test.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "history_format.h"

namespace tools_testing {

// One file of a folder.
struct FileShape {
    std::string name;  // with its extension
    int64_t firstTime = 0;
    uint32_t interval = 60;
    uint64_t count = 0;
    uint8_t seed = 0;          // tells the file's records apart from others'
    bool otherConfig = false;  // an instrument configuration unlike the others'
};

// The bytes of one record of a generated file: every channel a 16-bit raw
// value (little-endian) that follows a slow triangle over time, lifted by the
// seed.
std::vector<uint8_t> GeneratedRecord(uint8_t seed, int64_t time, int channels);

// The head and configuration that generated files share; made from a real
// file of the simulated instrument.
class HistoryTemplate {
public:
    // Uploads a short history from the simulated Y8BS574 and keeps its head.
    static HistoryTemplate FromSimulator();
    // The head of an existing history file of the family analyzers.
    static HistoryTemplate FromFile(const std::string& path);

    const std::string& Extension() const { return extension_; }
    int Channels() const { return channels_; }
    uint32_t RecordSize() const { return meta_.recordSize; }

    // Writes the file into `folder`; true when it is in place.
    bool Write(const std::string& folder, const FileShape& shape) const;

private:
    explicit HistoryTemplate(plotparse::HistoryMeta meta, std::string extension);

    plotparse::HistoryMeta meta_;
    plotparse::HistoryMeta other_;  // the same with one channel renamed
    std::string extension_;
    int channels_ = 0;
};

// The folder most splice tests use (interval 60 s, records from `start`):
//   A   records [0, 100)          the first of the chain
//   B   records [100, 150)        follows A without a gap
//   C   records [160, 200)        a gap of 10 missing records after B
//   D   records [190, 260)        overlaps C by 10 records
//   E   records [200, 230)        covered by D
//   F   records [320, 340)        a gap of 60 missing records after D
//   X   records [340, 360)        another configuration
// Names are "<letter>.<ext>".
std::vector<FileShape> StandardFolder(int64_t start, const std::string& extension);

// Writes the shapes into `folder` (created); true when every file was written.
bool WriteFolder(const HistoryTemplate& from, const std::string& folder, const std::vector<FileShape>& shapes);

}  // namespace tools_testing
