/*
 * Connects the package commands to the user prompt: it supplies the file dialog's texts and
 * folder, runs the export or import, and reports the outcome. Import passes the device list reload
 * into the package code as a callback, so the result of that reload is part of the import's own
 * result.
 */
#include "shell/frame/core/package_commands.h"

#include "acquisition/config_package/config_package.h"
#include "acquisition/config_package/config_package_texts.h"
#include "acquisition/device_db/load_device_records.h"
#include "settings/app_folders.h"
#include "settings/config_settings.h"
#include "text/common_texts.h"
#include "text/user_prompt.h"

namespace frame {
namespace {

std::string Text(int id) { return app_text::LoadString(id); }

device_db::LoadPrompts Prompts() {
    return {
        .ask =
            [](const std::string& text) {
                // No and Cancel both count as a refusal.
                return app_text::UserPrompt().AskYesNoCancel(text, Text(app_text::IDS_NOTE)) ==
                       app_text::PromptAnswer::Yes;
            },
        .warn = [](const std::string& text) { app_text::UserPrompt().Warn(text, Text(app_text::IDS_NOTE)); },
    };
}

}  // namespace

std::string PackageExtension() { return Text(config_package::IDS_PKG_EXTENSION); }

std::string PackageFilter() {
    const std::string pattern = "*." + PackageExtension();
    // The pattern is used twice, once in the visible label and once as the filter itself.
    return app_text::FormatText("%s(%s)|%s||", {Text(config_package::IDS_PKG_FILE_KIND), pattern, pattern});
}

std::string PackageDialogFolder() {
    const std::string path = GetAccessPath();
    const size_t slash = path.rfind('/');
    // "/data/logs" gives "/data", "/data/logs/" gives "/data/logs", and a path without a slash is
    // returned whole.
    return slash == std::string::npos ? path : path.substr(0, slash);
}

std::string PackageDialogTitle(bool exporting) {
    return Text(exporting ? config_package::IDS_PKG_EXPORT_TITLE : config_package::IDS_PKG_IMPORT_TITLE);
}

DeviceListLoad LoadDeviceList(const ApplyDeviceList& apply) {
    device_db::CDeviceDatabase database(GetDeviceDatabasePath());
    bool declined = false;
    const std::optional<device_db::DeviceList> devices = device_db::LoadDeviceRecords(database, Prompts(), &declined);
    // Both cases come back without a list; only `declined` tells the user's choice from a real
    // failure.
    if (!devices) return declined ? DeviceListLoad::Declined : DeviceListLoad::Failed;
    // An empty `apply` is allowed: the database is still loaded and the answer is Loaded.
    if (apply) apply(*devices);
    return DeviceListLoad::Loaded;
}

bool ExportConfigPackageTo(const std::string& packagePath) {
    config_package::CConfigPackage package;
    if (package.Export(GetAppDataPath(), packagePath)) return true;
    app_text::UserPrompt().Warn(Text(config_package::IDS_PKG_EXPORT_FAILED) + package.ErrorText(),
                                Text(app_text::IDS_ERROR));
    return false;
}

bool ImportConfigPackageFrom(const std::string& packagePath, const ApplyDeviceList& apply) {
    GetAppDataFolder();  // made when missing
    // Declined is false to the importer just as Failed is. The lambda holds `apply` by reference,
    // so it is valid only during this call.
    const config_package::ImportResult result = config_package::ImportConfigPackage(
        packagePath, GetAppDataPath(), [&apply] { return LoadDeviceList(apply) == DeviceListLoad::Loaded; });
    if (result.loaded) {
        app_text::UserPrompt().Inform(result.message, Text(app_text::IDS_NOTE));
    } else {
        app_text::UserPrompt().Warn(result.message, Text(app_text::IDS_ERROR));
    }
    return result.loaded;
}

}  // namespace frame
