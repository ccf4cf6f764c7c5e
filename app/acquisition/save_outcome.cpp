#include "acquisition/save_outcome.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "acquisition/acquisition_texts.h"
#include "platform/atomic_file.h"
#include "text/common_texts.h"

namespace acquisition {

std::string SystemReason(int error) {
    if (error == 0) return app_text::LoadString(IDS_NO_SYSTEM_REASON);
    return app_text::SystemErrorText(error);
}

std::string FileFaultText(int stringId, const FileFault& fault) {
    return app_text::FormatText(app_text::LoadString(stringId), {fault.path, SystemReason(fault.error)});
}

int CheckSaveFolder(const std::string& folder) {
    if (folder.empty()) return ENOENT;
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) return made.value();
    std::string probe;
    const std::string base = folder.back() == '/' ? folder : folder + "/";
    const int fd = platform::CreateTemporaryBeside(base + "probe", probe);
    if (fd < 0) return errno != 0 ? errno : EIO;
    ::close(fd);
    ::unlink(probe.c_str());
    return 0;
}

int SaveFailureReason(int savedErrno, const std::string& folder) {
    return savedErrno != 0 ? savedErrno : CheckSaveFolder(folder);
}

namespace {

std::string FailureLines(const std::string& instrument, const SaveOutcome& outcome) {
    return app_text::FormatText(app_text::LoadString(IDS_SAVE_FAILED),
                                {instrument, outcome.path, SystemReason(outcome.error)});
}

}  // namespace

std::string SaveFailureText(const std::string& instrument, const SaveOutcome& outcome) {
    return FailureLines(instrument, outcome) + "\n\n" +
           (outcome.keptAs.empty() ? app_text::LoadString(IDS_SAVE_NOT_KEPT)
                                   : app_text::FormatText(app_text::LoadString(IDS_SAVE_KEPT), {outcome.keptAs}));
}

std::string FailedWhileAcquiringText(const std::vector<FailedSave>& failures) {
    std::string text;
    for (const FailedSave& failure : failures) text += FailureLines(failure.instrument, failure.outcome) + "\n\n";
    return text + app_text::LoadString(IDS_SAVE_STILL_ACQUIRING);
}

std::string UnusableFolderText(const std::string& folder, int error) {
    return app_text::FormatText(app_text::LoadString(IDS_FOLDER_UNUSABLE), {folder, SystemReason(error)});
}

}  // namespace acquisition
