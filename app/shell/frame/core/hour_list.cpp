/*
 * Produces the 24 hour labels in either clock style and decides which style the user has. The
 * decision asks the regional profile first and the system locale only when the profile gives no
 * pattern.
 */
#include "shell/frame/core/hour_list.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdio>
#include <string_view>

#include "platform/profile.h"
#include "text/date_time_text.h"

namespace frame {

std::vector<std::string> HourListTexts(bool twelveHourClock) {
    std::vector<std::string> texts;
    for (int hour = 0; hour < 24; ++hour) {
        char text[16];
        if (twelveHourClock) {
            // Hours 0 and 12 leave remainder 0 and are shown as 12; hour 13 becomes "01:00 PM".
            const int shown = hour % 12 == 0 ? 12 : hour % 12;
            std::snprintf(text, sizeof text, "%02d:00 %s", shown, hour < 12 ? "AM" : "PM");
        } else {
            std::snprintf(text, sizeof text, "%02d:00", hour);
        }
        texts.emplace_back(text);
    }
    return texts;
}

bool UsesTwelveHourClock() {
    const std::string profile = app_text::RegionalProfilePath();
    if (!profile.empty()) {
        const std::string pattern = platform::ProfileReadString(profile, "International", "sTimeFormat", "");
        // A non-empty pattern settles it alone: "h:mm tt" gives true, "HH:mm" false.
        if (!pattern.empty()) return pattern.find('t') != std::string::npos;
    }
    bool twelve = false;
    const locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (locale != static_cast<locale_t>(0)) {
        const std::string_view format = nl_langinfo_l(T_FMT, locale);
        // The format text belongs to `locale`, so it is searched before freelocale.
        twelve = format.find("%p") != std::string_view::npos || format.find("%r") != std::string_view::npos ||
                 format.find("%I") != std::string_view::npos;
        freelocale(locale);
    }
    return twelve;
}

}  // namespace frame
