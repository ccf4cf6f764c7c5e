#pragma once
// The fixed text fields of the parameter record: read up to the first NUL or the
// field's end, written cut to the field with a NUL always left at the end.
#include <cstring>
#include <string>

#include "platform/fixed_field.h"

namespace wirelink {

template <size_t N>
std::string FieldText(const char (&field)[N]) {
    return std::string(platform::FixedFieldText(field));
}

template <size_t N>
void SetFieldText(char (&field)[N], const std::string& text) {
    const size_t len = text.size() < N - 1 ? text.size() : N - 1;
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), len);
}

}  // namespace wirelink
