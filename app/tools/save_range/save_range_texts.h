#pragma once
// The texts of saving a time range as a new file.
#include <string>

#include "text/resource_texts.h"

namespace save_range {

enum SaveRangeTextId : int {
    kTextSaved = 2246,       // "保存成功"
    kTextNoInterval = 3420,  // the file has no record interval
    kTextNoRecord = 3421,    // no record lies inside the range
    kTextSaveFailed = 2247,  // "保存失败！"
    kTextOpenFile = 3422,    // the target is the open file
};

// The history view's command that opens the dialog.
inline constexpr int kCmdSaveRangeAs = 32788;

inline constexpr int kDialogSaveRange = 341;
inline constexpr int kControlStartDate = 1033;
inline constexpr int kControlStartTime = 1034;
inline constexpr int kControlEndDate = 1072;
inline constexpr int kControlEndTime = 1073;
inline constexpr int kControlRange = 1060;
inline constexpr int kControlSaveAs = 32790;
// Labels without a control of their own.
inline constexpr int kLabelRange = 3000;
inline constexpr int kLabelStart = 3001;
inline constexpr int kLabelEnd = 3002;
inline constexpr int kLabelPurpose = 3003;

const app_text::TextTable& SaveRangeTexts();

inline std::string SaveRangeString(int id) { return app_text::LoadString(id); }
inline std::string SaveRangeLabel(int control) { return app_text::DialogText(kDialogSaveRange, control); }

}  // namespace save_range
