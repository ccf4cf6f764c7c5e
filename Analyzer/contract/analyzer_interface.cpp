/*
 * Supplies the behaviour an analyzer inherits for whatever it does not override. Most bodies
 * ignore their arguments and return a fixed result, leaving output pointers unwritten. The
 * value-text and alarm operations do real work: they find the channel through ChannelRecord and
 * pass its record to the value_text functions. GetRecordValues loops over the virtual
 * GetRecordValue, so overriding the single read also serves column reads.
 */
#include "analyzer_interface.h"

#include "value_text.h"

// Every default refuses: an analyzer keeps the ones its family does not support
// and the main program turns each refusal into a message or a disabled command.

IAnalyzer::~IAnalyzer() = default;

int IAnalyzer::GetLabelCount() { return 0; }
int IAnalyzer::GetLabel(int, std::string*, int64_t*) { return 0; }
int IAnalyzer::SetLabel(int, const std::string&, int64_t) { return 0; }
int IAnalyzer::AddLabel(const std::string&, int64_t) { return 0; }
int IAnalyzer::DeleteLabel(int) { return 0; }
int IAnalyzer::Open(const std::string&) { return 0; }
int IAnalyzer::CreateDataFile(const std::string&, const std::string&, int) { return 0; }
int IAnalyzer::OpenConfigFile(const std::string&) { return 0; }
int IAnalyzer::CloseConfigFile() { return 0; }
int IAnalyzer::AttachDevice(const std::string&, const std::string&) { return 0; }
// For this operation 0 means success, so refusing is nonzero: an analyzer
// without it must not look as if it had read a configuration.
int IAnalyzer::ReadDeviceConfig(CModbusR*, std::atomic<int>*, std::atomic<int>*) { return 1; }
int IAnalyzer::FetchDeviceData(int, CModbusR*, int) { return 0; }
std::string IAnalyzer::GetFileExt() { return {}; }
void IAnalyzer::RefreshLiveData() {}
void IAnalyzer::Reserved15() {}
// Leaves *value untouched, so the returned state decides whether the number may be used.
int IAnalyzer::GetRecordValue(int, double*, double*, int, uint64_t) { return kValueNone; }
int IAnalyzer::GetLiveValue(int, double*, double*) { return kValueNone; }
int IAnalyzer::GetReportValue(int, uint64_t, double*) { return 0; }
void IAnalyzer::Reserved19() {}
void IAnalyzer::ApplySettings() {}
void IAnalyzer::ReadFileHeader() {}
int IAnalyzer::SaveToFile(const std::string&, uint32_t, uint32_t) { return 0; }
int IAnalyzer::SetDeviceClock(CModbusR*) { return 0; }
std::string IAnalyzer::GetModelName() { return modelName_; }
int IAnalyzer::ResetData() { return 0; }

// A valid value without a record has no known decimals and becomes "-.--". The other states never
// read the record, so a zeroed one suffices: state 3 still gives "NONE".
std::string IAnalyzer::FormatValue(int state, double value, int channel) {
    const _tagChnlInfo* record = ChannelRecord(channel);
    if (record) return FormatChannelValue(*record, state, value);
    // Without a channel record only the marked states have a text.
    return state == kValueValid ? "-.--" : FormatChannelValue(_tagChnlInfo{}, state, value);
}

// A channel outside the block must not yield 0, because 0 is kAlarmLowLow.
int IAnalyzer::CheckAlarm(int channel, double value) {
    const _tagChnlInfo* record = ChannelRecord(channel);
    return record ? ChannelAlarm(*record, value) : kAlarmNormal;
}

std::string IAnalyzer::FormatRangeLimit(int channel, int which) {
    const _tagChnlInfo* record = ChannelRecord(channel);
    return record ? FormatChannelRangeLimit(*record, which) : std::string();
}

int IAnalyzer::CanExtractConfig() { return 0; }
int IAnalyzer::ExtractConfig() { return 0; }
int IAnalyzer::CanMergeFiles() { return 0; }
// Negative when absent, so test the sign before using the result as a buffer size.
int IAnalyzer::GetConfigSize() { return -1; }
int IAnalyzer::GetConfigData(void*) { return 0; }
int IAnalyzer::WriteMergedHeader(const std::string&, uint32_t, uint32_t) { return 0; }
int IAnalyzer::GetRecordSize() { return 0; }
int IAnalyzer::ReadRawData(uint32_t, uint32_t, void*) { return 0; }
int IAnalyzer::GetHistoryFileCount(CModbusR*) { return 0; }
int IAnalyzer::GetHistoryFileInfo(CModbusR*, int, uint32_t*) { return 0; }
int IAnalyzer::GetHistoryFileType() { return 0; }
// As with ReadDeviceConfig, 0 would mean success here; progress and cancel are not touched.
int IAnalyzer::UploadHistoryFile(CModbusR*, uint64_t, std::atomic<int>*, std::atomic<int>*) { return 1; }
int IAnalyzer::UploadHistoryRange(CModbusR*, uint64_t, int, uint64_t, uint64_t, std::atomic<int>*, std::atomic<int>*) {
    return 1;
}
int IAnalyzer::Reserved42(int, int, int, int, int, int) { return 0; }
int IAnalyzer::Reserved43(int, int, int) { return 0; }
int IAnalyzer::LastOpenError(int* systemError) {
    if (systemError != nullptr) *systemError = 0;
    return kOpenErrorUnknown;
}

// The path string stays as the caller passed it; it has meaning only with a nonzero result.
int IAnalyzer::LastStoreError(std::string*) { return 0; }

int IAnalyzer::LastWriteError(std::string*) { return 0; }
void IAnalyzer::EndLiveData() {}
uint64_t IAnalyzer::RefusedRecords(int* error) {
    if (error != nullptr) *error = 0;
    return 0;
}
std::string IAnalyzer::LastOpenErrorPath() { return {}; }

// Each value is zeroed first, so a read that reports only a state leaves 0. Widening before the
// multiplication keeps long columns from overflowing int: record 3,000,000 at 1000 seconds is
// 3,000,000,000. A count of 0 or less writes nothing.
void IAnalyzer::GetRecordValues(int channel, uint64_t firstTime, int interval, int count, double* values, int* states) {
    for (int i = 0; i < count; ++i) {
        values[i] = 0;
        const uint64_t time = firstTime + static_cast<uint64_t>(i) * static_cast<uint64_t>(interval);
        states[i] = GetRecordValue(0, &values[i], nullptr, channel, time);
    }
}

// The bound is the block's capacity, not ChannelCount: channel 150 of a ten-channel device still
// gets a record. If that is all zero, CheckAlarm classes 5.0 as kAlarmHighHigh. The pointer refers
// into this object, so it sees in-place edits and dies with it.
const _tagChnlInfo* IAnalyzer::ChannelRecord(int channel) const {
    if (channel < 0 || channel >= kMaxChannels) return nullptr;
    return &devConfig_.Chnl[channel];
}
