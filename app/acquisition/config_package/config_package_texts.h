/*
 * Gives the texts of package import and export fixed numbers and declares the table that supplies
 * them. The test fixture registers that table in its constructor, so the messages can be compared.
 */
#pragma once
// The configuration package's file dialogs and messages to the user.
#include "text/resource_texts.h"

namespace config_package {

enum ConfigPackageStringId : int {
    IDS_PKG_FILE_KIND = 2306,
    IDS_PKG_EXTENSION = 2355,
    IDS_PKG_IMPORT_TITLE = 2947,
    IDS_PKG_EXPORT_TITLE = 2948,
    // The values are written out because they do not run on: 2949 is left out.
    IDS_PKG_EXPORT_FAILED = 2950,
    IDS_PKG_REFUSED = 2951,
    IDS_PKG_IMPORTED = 2952,
    IDS_PKG_NOT_A_PACKAGE = 2953,
    IDS_PKG_BAD_VERSION = 2954,
    IDS_PKG_LENGTH_MISMATCH = 2955,
    IDS_PKG_DAMAGED = 2956,
    IDS_PKG_BAD_NAME = 2957,
    IDS_PKG_CANNOT_READ = 2958,
    IDS_PKG_CANNOT_WRITE = 2959,
    IDS_PKG_BAD_DATABASE = 2960,
    IDS_PKG_NOT_LOADED = 2961,
    IDS_PKG_FILE_CHANGED = 2962,
};

const app_text::TextTable& ConfigPackageTexts();

}  // namespace config_package
