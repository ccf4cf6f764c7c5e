#include "text/date_time_text.h"

#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <mutex>

#include "platform/folders.h"
#include "platform/profile.h"
#include "text/regional_patterns.h"

namespace app_text {
namespace {

constexpr const char* kFallbackDate = "%Y-%m-%d";
constexpr const char* kFallbackTime = "%H:%M:%S";

// What the formats are made from: the regional profile as it lies on disk and
// the name of the user's time locale. While neither changes, the formats made
// before still hold.
struct Source {
    std::string profile;
    bool profileExists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    std::string localeName;

    bool operator==(const Source& other) const {
        return profile == other.profile && profileExists == other.profileExists && device == other.device &&
               inode == other.inode && size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec && changed.tv_sec == other.changed.tv_sec &&
               changed.tv_nsec == other.changed.tv_nsec && localeName == other.localeName;
    }
};

// The locale the C library takes for LC_TIME from the environment.
std::string TimeLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return "C";
}

bool IsCLocale(const std::string& name) { return name == "C" || name == "POSIX" || name.starts_with("C."); }

Source CurrentSource() {
    Source source;
    source.profile = RegionalProfilePath();
    struct stat status {};
    if (!source.profile.empty() && stat(source.profile.c_str(), &status) == 0) {
        source.profileExists = true;
        source.device = status.st_dev;
        source.inode = status.st_ino;
        source.size = status.st_size;
        source.modified = status.st_mtim;
        source.changed = status.st_ctim;
    }
    source.localeName = TimeLocaleName();
    return source;
}

// The strftime formats and the locale they are written in; never changed once
// made, so any number of threads may use them at once.
class Formats {
public:
    explicit Formats(const Source& source) {
        if (!IsCLocale(source.localeName)) locale_ = newlocale(LC_TIME_MASK, source.localeName.c_str(), locale_t{});
        userLocale_ = locale_ != locale_t{};
        if (!userLocale_) locale_ = newlocale(LC_TIME_MASK, "C", locale_t{});
        date_ = Format(source, "sShortDate", D_FMT, kFallbackDate, StrftimeFromDatePattern);
        time_ = Format(source, "sTimeFormat", T_FMT, kFallbackTime, StrftimeFromTimePattern);
    }
    ~Formats() {
        if (locale_ != locale_t{}) freelocale(locale_);
    }
    Formats(const Formats&) = delete;
    Formats& operator=(const Formats&) = delete;

    const std::string& Date() const { return date_; }
    const std::string& Time() const { return time_; }
    locale_t Locale() const { return locale_; }

private:
    // The profile's pattern, else the user's locale's format (not the C
    // locale's two-digit-year date), else the fallback.
    std::string Format(const Source& source, const char* key, nl_item item, const char* fallback,
                       std::string (*convert)(std::string_view)) const {
        if (source.profileExists) {
            const std::string pattern = platform::ProfileReadString(source.profile, "International", key, "");
            if (!pattern.empty()) return convert(pattern);
        }
        if (userLocale_) {
            const char* format = nl_langinfo_l(item, locale_);
            if (format != nullptr && *format != '\0') return format;
        }
        return fallback;
    }

    locale_t locale_{};  // the user's, else the C locale
    bool userLocale_ = false;
    std::string date_;
    std::string time_;
};

class FormatCache {
public:
    std::shared_ptr<const Formats> Current() {
        Source source = CurrentSource();
        const std::lock_guard lock(mutex_);
        if (formats_ == nullptr || !(source == source_)) {
            formats_ = std::make_shared<const Formats>(source);
            source_ = std::move(source);
        }
        return formats_;
    }

private:
    std::mutex mutex_;
    Source source_;
    std::shared_ptr<const Formats> formats_;
};

FormatCache& Cache() {
    static FormatCache cache;
    return cache;
}

enum class Part { Date, Time };

std::string Strftime(const std::string& format, const struct tm& local, locale_t locale) {
    // strftime gives 0 both for a result that does not fit and for an empty
    // one; a few bounded retries with more room tell them apart.
    char small[128];
    size_t length = strftime_l(small, sizeof small, format.c_str(), &local, locale);
    if (length > 0) return std::string(small, length);
    for (size_t size = 1024; size <= 65536; size *= 8) {
        std::string text(size, '\0');
        length = strftime_l(text.data(), size, format.c_str(), &local, locale);
        if (length > 0) {
            text.resize(length);
            return text;
        }
    }
    return {};
}

// The texts of the parts, from one breakdown of the time into local time and
// one look at the formats.
std::string FormatParts(int64_t time, std::initializer_list<Part> parts, bool fileSafe) {
    const time_t t = static_cast<time_t>(time);
    struct tm local {};
    const bool inCalendar = localtime_r(&t, &local) != nullptr;
    const std::shared_ptr<const Formats> formats = inCalendar ? Cache().Current() : nullptr;
    std::string text;
    for (const Part part : parts) {
        if (!text.empty()) text += ' ';
        if (!inCalendar) {
            text += kNoTimeText;
            continue;
        }
        text += Strftime(part == Part::Date ? formats->Date() : formats->Time(), local, formats->Locale());
    }
    // Applied to the result, not the format: a locale's %T or %r brings its
    // own ':' along.
    return fileSafe ? MakeFileSafe(text) : text;
}

}  // namespace

std::string RegionalProfilePath() {
    const std::string data = platform::ApplicationDataFolder();
    return data.empty() ? std::string() : data + "QVX/Regional.ini";
}

std::string FormatDateText(int64_t time, bool fileSafe) { return FormatParts(time, {Part::Date}, fileSafe); }

std::string FormatTimeText(int64_t time, bool fileSafe) { return FormatParts(time, {Part::Time}, fileSafe); }

std::string FormatDateTimeText(int64_t time, bool fileSafe) {
    return FormatParts(time, {Part::Date, Part::Time}, fileSafe);
}

std::string DateBoxFormat() { return BoxFormatFromStrftime(Cache().Current()->Date()).value_or("yyyy-MM-dd"); }

std::string TimeBoxFormat() { return BoxFormatFromStrftime(Cache().Current()->Time()).value_or("HH:mm:ss"); }

}  // namespace app_text
