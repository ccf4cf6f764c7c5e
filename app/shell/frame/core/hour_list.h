#pragma once
// The hour list of the save-settings dialog: one entry per hour of the day,
// the list index being the hour.
#include <string>
#include <vector>

namespace frame {

// "00:00" .. "23:00", or with a twelve-hour clock "12:00 AM", "01:00 AM" ..
// "11:00 AM", "12:00 PM", "01:00 PM" .. "11:00 PM".
std::vector<std::string> HourListTexts(bool twelveHourClock);

// True when the user's time format shows AM/PM: sTimeFormat of the regional
// profile (a 't' pattern letter) when set, else the locale's time format.
bool UsesTwelveHourClock();

}  // namespace frame
