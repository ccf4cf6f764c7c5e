/*
 * Numbers the writer's error messages; an id added here needs its text in the table that
 * SpreadsheetTexts returns.
 */
#pragma once
// The spreadsheet writer's error texts.
#include "text/resource_texts.h"

namespace spreadsheet {

enum SpreadsheetStringId : int {
    IDS_XLS_CANNOT_CREATE = 2970,
    IDS_XLS_WRITE_FAILED = 2971,
    IDS_XLS_NOT_OPEN = 2972,
    IDS_XLS_BAD_COLUMNS = 2973,
    IDS_XLS_TOO_MANY_VALUES = 2974,
    IDS_XLS_SHEET_FULL = 2975,
};

const app_text::TextTable& SpreadsheetTexts();

}  // namespace spreadsheet
