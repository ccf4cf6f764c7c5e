#pragma once
// What the history upload asks of an instrument: a link of its own to it, its
// identity, and an analyzer of its model that lists, uploads and saves its
// history files. InstrumentHistory is the instrument on a port of the list;
// tests stand other sources in its place.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "acquisition/analyzer_registry.h"
#include "acquisition/data_manager.h"
#include "modbus_r.h"

namespace devices {

class HistorySource {
public:
    virtual ~HistorySource() = default;
    // CModbusR::OpenModbusR's result.
    virtual int Open() = 0;
    // After an Open that failed: the port and the system's reason, for the
    // line under the message; empty when there is nothing to add.
    virtual std::string OpenFailureDetail() { return {}; }
    // Closes the link and lets go of the store the last file was read into,
    // whose temporary file goes with it: a listing and an upload end so.
    virtual void Close() = 0;
    // Empty when the instrument did not answer.
    virtual std::string ReadIdentity() = 0;
    // A fresh analyzer of the identity's model for an upload; false when none
    // serves it.
    virtual bool CreateStore(const std::string& identity) = 0;
    virtual int FileCount() = 0;
    virtual bool FileInfo(int index, uint32_t* startEnd) = 0;
    virtual int FileType() = 0;
    // 0 ok, 1 failure, 2 cancelled; on 0 Config() is the file's block.
    virtual int UploadFile(uint64_t fileStart, std::atomic<int>* progress, std::atomic<int>* cancel) = 0;
    virtual int UploadRange(uint64_t fileKey, int fileType, uint64_t from, uint64_t to, std::atomic<int>* progress,
                            std::atomic<int>* cancel) = 0;
    virtual const _tagDevConfig* Config() = 0;
    // After an UploadRange that failed: the store's file and why the system
    // would not write a record into it; no fault when that was not why.
    virtual acquisition::FileFault StoreFault() = 0;
    // False, with errno telling why when the system refused, when the file
    // was not written.
    virtual bool Save(const std::string& path) = 0;
    virtual std::string FileExtension() = 0;
    virtual void Reset() = 0;
};

// An instrument at `address` on a line with the parameter record `param`.
class InstrumentHistory final : public HistorySource {
public:
    InstrumentHistory(const CModbusR::_tagCommParam& param, int address, int recordInterval,
                      const acquisition::CAnalyzerRegistry& registry = acquisition::g_AnalyzerRegistry());

    int Open() override;
    std::string OpenFailureDetail() override;
    void Close() override;
    std::string ReadIdentity() override;
    bool CreateStore(const std::string& identity) override;
    int FileCount() override;
    bool FileInfo(int index, uint32_t* startEnd) override;
    int FileType() override;
    int UploadFile(uint64_t fileStart, std::atomic<int>* progress, std::atomic<int>* cancel) override;
    int UploadRange(uint64_t fileKey, int fileType, uint64_t from, uint64_t to, std::atomic<int>* progress,
                    std::atomic<int>* cancel) override;
    const _tagDevConfig* Config() override;
    acquisition::FileFault StoreFault() override;
    bool Save(const std::string& path) override;
    std::string FileExtension() override;
    void Reset() override;

private:
    const CModbusR::_tagCommParam param_;
    const int address_;
    const int recordInterval_;
    const acquisition::CAnalyzerRegistry& registry_;
    std::unique_ptr<CModbusR> link_;
    std::shared_ptr<acquisition::CDataManager> data_;
};

}  // namespace devices
