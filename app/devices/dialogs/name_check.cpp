/*
 * Decides whether a name may be stored, and turns each refusal into a message for the user.
 * NameAccepted tests the name itself first and calls the caller's check function last.
 */
#include "devices/dialogs/name_check.h"

#include "acquisition/history_saving.h"
#include "devices/core/device_texts.h"
#include "devices/dialogs/dialog_support.h"
#include "text/resource_texts.h"

namespace devices {

bool NameAccepted(const QString& name, const QString& label, const std::function<device_db::NameCheck()>& check,
                  const device_db::CDeviceDatabase& database) {
    if (name.isEmpty()) {
        Tell(QString::fromStdString(app_text::FormatText(app_text::LoadString(IDS_EMPTY_NAME), {label.toStdString()})));
        return false;
    }
    // Ports and instruments save into folders of their names.
    if (const size_t bytes = acquisition::FolderNameBytes(name.toStdString());
        bytes > acquisition::kMaxFolderNameBytes) {
        // The message takes the label, the size found and the limit, in that order.
        Tell(QString::fromStdString(app_text::FormatText(
            app_text::LoadString(IDS_NAME_TOO_LONG),
            {label.toStdString(), std::to_string(bytes), std::to_string(acquisition::kMaxFolderNameBytes)})));
        return false;
    }
    // Reached only with a name that is not empty and not too long, so a caller may pass an empty
    // function along with an empty name.
    switch (check()) {
        case device_db::NameCheck::Free: return true;
        case device_db::NameCheck::Taken:
            Tell(QString::fromStdString(
                app_text::FormatText(app_text::LoadString(IDS_NAME_TAKEN), {label.toStdString()})));
            return false;
        case device_db::NameCheck::Failed: TellDatabaseFailure(database); return false;
    }
    // A result outside the three cases counts as a refusal.
    return false;
}

void TellDatabaseFailure(const device_db::CDeviceDatabase& database) {
    Tell(QString::fromStdString(
        app_text::FormatText(app_text::LoadString(IDS_DB_FAILED), {database.Path(), database.ErrorText()})));
}

}  // namespace devices
