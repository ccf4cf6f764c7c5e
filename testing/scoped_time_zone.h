#pragma once
// A time zone for the length of a test: TZ is set (and may be set again) and
// the value from before put back at the end.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace testing_support {

class ScopedTimeZone {
public:
    // Keeps the zone as it is until Use.
    ScopedTimeZone() {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    explicit ScopedTimeZone(const char* zone) : ScopedTimeZone() { Use(zone); }
    ~ScopedTimeZone() {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    static void Use(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> saved_;
};

}  // namespace testing_support
