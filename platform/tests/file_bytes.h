#pragma once
// Whole files as bytes, for tests that compare files byte for byte.
#include <fstream>
#include <iterator>
#include <string>

namespace platform_tests {

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace platform_tests
