#include "text/date_time_text.h"

#include <langinfo.h>
#include <locale.h>

#include <ctime>

#include "platform/folders.h"
#include "platform/profile.h"
#include "text/regional_patterns.h"

namespace app_text {
namespace {

enum class Part { Date, Time };

// The time part of the user's locale, made per call rather than set for the
// process, so that formatting changes nothing global and needs no lock.
class UserTimeLocale {
public:
    UserTimeLocale() : locale_(newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0))) {}
    ~UserTimeLocale() {
        if (locale_ != static_cast<locale_t>(0)) freelocale(locale_);
    }
    UserTimeLocale(const UserTimeLocale&) = delete;
    UserTimeLocale& operator=(const UserTimeLocale&) = delete;

    // Null when the user's locale is not installed.
    locale_t get() const { return locale_; }

private:
    locale_t locale_;
};

// The strftime format of the part.
std::string UserFormat(Part part, locale_t locale) {
    const std::string profile = RegionalProfilePath();
    if (!profile.empty()) {
        const std::string pattern = platform::ProfileReadString(profile, "International",
                                                                part == Part::Date ? "sShortDate" : "sTimeFormat", "");
        if (!pattern.empty()) {
            return part == Part::Date ? StrftimeFromDatePattern(pattern) : StrftimeFromTimePattern(pattern);
        }
    }
    if (locale != static_cast<locale_t>(0)) {
        const char* format = nl_langinfo_l(part == Part::Date ? D_FMT : T_FMT, locale);
        if (format != nullptr && *format != '\0') return format;
    }
    return part == Part::Date ? "%Y-%m-%d" : "%H:%M:%S";
}

std::string Strftime(const std::string& format, const struct tm& local, locale_t locale) {
    // strftime gives 0 both for a result that does not fit and for an empty
    // one; a few bounded retries with more room tell them apart.
    for (size_t size = 256; size <= 65536; size *= 16) {
        std::string text(size, '\0');
        const size_t length = locale != static_cast<locale_t>(0)
                                  ? strftime_l(text.data(), size, format.c_str(), &local, locale)
                                  : strftime(text.data(), size, format.c_str(), &local);
        if (length > 0) {
            text.resize(length);
            return text;
        }
    }
    return {};
}

std::string FormatPart(int64_t time, Part part, bool fileSafe) {
    const time_t t = static_cast<time_t>(time);
    struct tm local {};
    if (localtime_r(&t, &local) == nullptr) return kNoTimeText;
    const UserTimeLocale locale;
    const std::string text = Strftime(UserFormat(part, locale.get()), local, locale.get());
    // Applied to the result, not the format: a locale's %T or %r brings its
    // own ':' along.
    return fileSafe ? MakeFileSafe(text) : text;
}

}  // namespace

std::string RegionalProfilePath() {
    const std::string data = platform::ApplicationDataFolder();
    return data.empty() ? std::string() : data + "QVX/Regional.ini";
}

std::string FormatDateText(int64_t time, bool fileSafe) { return FormatPart(time, Part::Date, fileSafe); }

std::string FormatTimeText(int64_t time, bool fileSafe) { return FormatPart(time, Part::Time, fileSafe); }

std::string FormatDateTimeText(int64_t time, bool fileSafe) {
    return FormatDateText(time, fileSafe) + " " + FormatTimeText(time, fileSafe);
}

}  // namespace app_text
