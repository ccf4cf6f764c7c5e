/*
 * Turns the reason code of an analyzer's last refused open into one line of text. A module that
 * could not be read is handled first, because its text needs a path and a system reason; the other
 * codes go through ReasonText, with the system's reason appended if there is one.
 */
#include "acquisition/open_refusal.h"

#include "acquisition/acquisition_texts.h"
#include "acquisition/save_outcome.h"
#include "analyzer_interface.h"
#include "text/common_texts.h"

namespace acquisition {
namespace {

// Returns 0 for a code without a text here, which the caller takes as nothing to tell.
int ReasonText(int reason) {
    switch (reason) {
        case kOpenErrorUnreadable: return IDS_OPEN_UNREADABLE;
        case kOpenErrorNotAFile: return IDS_OPEN_NOT_A_FILE;
        case kOpenErrorWrongFormat: return IDS_OPEN_WRONG_FORMAT;
        case kOpenErrorNewerVersion: return IDS_OPEN_NEWER_VERSION;
        case kOpenErrorDamaged: return IDS_OPEN_DAMAGED;
        case kOpenErrorWrongLength: return IDS_OPEN_WRONG_LENGTH;
        case kOpenErrorNoModule: return IDS_OPEN_NO_MODULE;
        case kOpenErrorOtherAnalyzer: return IDS_OPEN_OTHER_ANALYZER;
        default: return 0;
    }
}

}  // namespace

std::string OpenRefusalReason(IAnalyzer* analyzer) {
    if (analyzer == nullptr) return {};
    int systemError = 0;
    const int reason = analyzer->LastOpenError(&systemError);
    // Not the file: what it needs, which the system would not open (a file
    // opened while no descriptor is left is not one without its module).
    if (reason == kOpenErrorModuleUnreadable) {
        return app_text::FormatText(app_text::LoadString(IDS_OPEN_MODULE_UNREADABLE),
                                    {analyzer->LastOpenErrorPath(), SystemReason(systemError)});
    }
    const int text = ReasonText(reason);
    // This drops the system error too: without a known reason the result is empty even if
    // systemError is set.
    if (text == 0) return {};
    std::string told = app_text::LoadString(text);
    // Still 0 when the analyzer reported no system error, and then the reason stands alone.
    if (systemError != 0) told += std::string("：") + SystemReason(systemError);
    return told;
}

}  // namespace acquisition
