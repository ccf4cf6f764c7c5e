#pragma once
// The host's own texts, in English and in Chinese. The host speaks the language
// of the plug-in build it has loaded (<Model>_cn.so: Chinese).
#include <QString>
#include <string>

namespace cfghost {

enum class HostLanguage { kEnglish, kChinese };

// The language of a plug-in build, from its file name.
HostLanguage LanguageOfPlugin(const std::string& path);

enum class HostText {
    kPlugin,
    kNewConfig,
    kUpload,
    kDownload,
    kOpenFile,
    kSaveFile,
    kToolbar,
    kOk,
    kCancel,
    kPluginDialog,
    kPluginFilter,
    kFileDialog,
    kLinkBox,
    kSerialLine,
    kModbusTcp,
    kPort,
    kBaud,
    kHost,
    kTcpPort,
    kAddress,
    kFirmware,
    kFileModeTitle,
    kUploading,
    kDownloading,
    kUploadDone,
    kUploadFailed,
    kUploadFailedPlain,  // when the plug-in says why
    kUploadCancelled,
    kUploadRefused,
    kDownloadDone,
    kDownloadFailed,
    kDownloadFailedPlain,  // when the plug-in says why
    kDownloadCancelled,
    kDownloadCancelledByUser,
    kDownloadStoppedAfterCommit,
    kDownloadRefused,
    kUnknownResult,
    kResultReason,    // %1 the result, %2 the gist of its reason
    kOnLink,          // %1 the result, %2 the address, %3 the port or TCP place
    kInstrumentSaid,  // %1 the exception's meaning, %2 its code
    kLinkNotOpened,   // %1 the port or TCP place, %2 the system's reason
    kNoPlugin,
    kNothingToDownload,
    kCannotRead,    // %1 the file
    kNotThisModel,  // %1 the file
    kCannotSave,
    kCannotWrite,  // %1 the file
    kDiscardEdits,
    kAskVersion,
    kDownloadRunning,
    kDownloadRunningCancellable,
    kCommandPlace,  // %1 the port or TCP place, %2 the address
    kNoPages,
    kNoNewConfig,    // %1 the model
    kNoUpload,       // %1 the model, %2 the plug-in's reason
    kNewConfigMade,  // %1 the model
    kFileOpened,     // %1 the file
    kFileSaved,      // %1 the file
    kFileNotOpened,  // %1 the file
    kFileNotSaved,   // %1 the file
    kFileFilter,     // %1 the model, %2 its files' suffix
    kAllFiles,
    kNoAnswerYet,         // %1 the address, %2 the port or TCP place
    kOutOfRange,          // %1 the values named
    kFileOutOfRange,      // %1 the file, %2 the values named
    kDownloadOutOfRange,  // %1 the values named
    kMoreOutOfRange,
    kOtherModelFile,  // %1 the file, %2 its model, %3 its suffix, %4 the plug-in's model
    kCount
};

const QString& Text(HostText text, HostLanguage language);

// What the instrument answered with an exception reply of `code`, as the
// sentence that follows a failure.
QString ExceptionSentence(int code, HostLanguage language);

// The status line's form of a result and its reason: the result and the
// reason's first line (its gist; the lines after it are detail for the
// message box).
QString WithShortReason(const QString& result, const QString& reason, HostLanguage language);

// The system's reason for a failure (errno): in Chinese where a user meets
// it, else the system's own words.
QString SystemReasonText(int error, HostLanguage language);

}  // namespace cfghost
