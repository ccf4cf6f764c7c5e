#pragma once
// The texts of the charts and their windows: resource strings by id, the menu
// texts of their context menus by command id, and their dialogs' texts. The
// table is registered in the program's one lookup with the other subsystems'
// tables; a loaded language library is asked first.
#include <string>

#include "text/resource_texts.h"

namespace views {

enum ViewTextId : int {
    kTextFontSystem = 2102,
    kTextTime = 2200,
    kTextPercent = 2201,
    kTextValue = 2202,
    kTextRefresh = 2204,
    kTextSequence = 2205,
    kTextCursorA = 2237,
    kTextCursorB = 2238,
    kTextDifference = 2239,
    kTextRecordNumber = 2240,
    kTextAbsoluteTime = 2241,
    kTextChannel = 2242,
    kTextValueA = 2243,
    kTextValueB = 2244,
    kTextValueBA = 2245,
    kTextAccumulated = 2248,
    kTextAuxChannel = 2340,  // "通道 %d"
    kTextVacuum = 2360,
};

// Dialogs of the views and their controls; control 0 is the caption.
inline constexpr int kDialogCursorValues = 339;
inline constexpr int kDialogCumulative = 343;
inline constexpr int kControlCaption = 0;
inline constexpr int kControlClose = 2;
inline constexpr int kControlCopy = 1096;

// The views' table, for registration.
const app_text::TextTable& ViewTexts();

inline std::string ViewText(int id) { return app_text::LoadString(id); }
inline std::string ViewMenuText(int commandId) { return app_text::MenuText(commandId); }
inline std::string ViewDialogText(int dialog, int control) { return app_text::DialogText(dialog, control); }

}  // namespace views
