#pragma once
// A decimal-comma locale for one test, set the way a Qt application sets the
// user's: the environment's LC_ALL and the C library's locale of the process.
// scripts/setup generates de_DE.UTF-8 where it is missing.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support {

class DecimalCommaLocale {
public:
    DecimalCommaLocale() {
        if (const char* old = std::getenv("LC_ALL")) oldVariable_ = old;
        setenv("LC_ALL", kName, 1);
        set_ = std::setlocale(LC_ALL, "") != nullptr;
    }
    ~DecimalCommaLocale() {
        if (oldVariable_) {
            setenv("LC_ALL", oldVariable_->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
        std::setlocale(LC_ALL, "C");
    }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    // False when the locale is not installed; the test then cannot show anything.
    bool Set() const { return set_; }

    static constexpr const char* kName = "de_DE.UTF-8";

private:
    std::optional<std::string> oldVariable_;
    bool set_ = false;
};

}  // namespace testing_support

// Fails the test when the locale is missing, rather than passing it unseen.
#define ASSERT_DECIMAL_COMMA_LOCALE(locale) \
    ASSERT_TRUE((locale).Set()) << "the locale de_DE.UTF-8 is not installed; scripts/setup generates it"
