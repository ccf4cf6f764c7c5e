#pragma once
// A program folder for a fuzz target that opens files the way the program
// does: the shared libraries it needs in their places (each held loaded for
// the whole run: the code under test unloads its modules with every object,
// and libFuzzer would then read the coverage counters of an unmapped
// library), TAVERIC_PROGRAM_DIR pointing at it, and the file each input is
// written to. That file lies in memory (/dev/shm) where there is such a
// folder: written and read back for every input, it costs a disk-backed
// folder most of the run's time. Everything is removed at exit.
#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace testing_support {

class FuzzProgramFolder {
public:
    struct Library {
        std::string from;      // the built library
        std::string relative;  // its place in the program folder
    };

    FuzzProgramFolder(std::initializer_list<Library> libraries, const std::string& inputName)
        : root_(MakeFolder(std::filesystem::temp_directory_path(), "taveric-fuzz")),
          inputFolder_(MakeFolder(MemoryFolder(), "taveric-fuzz-input")),
          input_((std::filesystem::path(inputFolder_) / inputName).string()) {
        for (const Library& library : libraries) {
            const std::filesystem::path target = std::filesystem::path(root_) / library.relative;
            std::filesystem::create_directories(target.parent_path());
            std::filesystem::copy_file(library.from, target);
            if (!::dlopen(target.c_str(), RTLD_NOW | RTLD_LOCAL)) std::abort();
        }
        ::setenv("TAVERIC_PROGRAM_DIR", root_.c_str(), 1);
    }
    ~FuzzProgramFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
        std::filesystem::remove_all(inputFolder_, ignored);
    }
    FuzzProgramFolder(const FuzzProgramFolder&) = delete;
    FuzzProgramFolder& operator=(const FuzzProgramFolder&) = delete;

    // Writes the bytes as the input file, replacing the last one; its path.
    const std::string& WriteInput(const uint8_t* data, size_t size) const {
        std::ofstream out(input_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        out.close();
        if (!out) std::abort();
        return input_;
    }

private:
    static std::filesystem::path MemoryFolder() {
        std::error_code error;
        const std::filesystem::path memory = "/dev/shm";
        return std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK) == 0
                   ? memory
                   : std::filesystem::temp_directory_path();
    }
    static std::string MakeFolder(const std::filesystem::path& under, const std::string& prefix) {
        std::string pattern = (under / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return pattern;
    }

    std::string root_;
    std::string inputFolder_;
    std::string input_;
};

}  // namespace testing_support
