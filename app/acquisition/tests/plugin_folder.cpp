/*
 * Fills an emptied Analyzer folder with copied libraries and text files, and inspects plug-ins the
 * process has already loaded. The inspecting functions never load a library, so a control block
 * can be reset only after other code has loaded its plug-in.
 */
#include "plugin_folder.h"

#include <dlfcn.h>

#include <filesystem>
#include <fstream>

#include "platform/folders.h"

namespace acquisition_test {
namespace fs = std::filesystem;

AnalyzerFolder::AnalyzerFolder() : path_(platform::ProgramFolder() + "Analyzer/") {
    // Unlinking leaves a library that is still mapped intact; the copies made
    // next are new files.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

std::string AnalyzerFolder::Place(const std::string& library, const std::string& relative) const {
    const fs::path target = fs::path(path_) / relative;
    fs::create_directories(target.parent_path());
    fs::copy_file(fs::path(ACQUISITION_TEST_PLUGIN_DIR) / library, target, fs::copy_options::overwrite_existing);
    return target.string();
}

std::string AnalyzerFolder::PlaceText(const std::string& relative, const std::string& content) const {
    const fs::path target = fs::path(path_) / relative;
    fs::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << content;
    return target.string();
}

bool IsLoaded(const std::string& path) {
    // RTLD_NOLOAD gives a handle only for a library already loaded, but that handle still counts
    // as a reference and must be closed.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return false;
    dlclose(handle);
    return true;
}

FakeAnalyzerControl* ResetControl(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return nullptr;
    const auto control = reinterpret_cast<FakeControlFn>(dlsym(handle, kFakeControlSymbol));
    // Drops just the reference taken above; `control` stays callable only while the loader's own
    // reference keeps the library mapped.
    dlclose(handle);
    if (!control) return nullptr;
    FakeAnalyzerControl* block = control();
    // Objects made before the reset still exist, so their count is carried across it.
    const int live = block->liveObjects;
    *block = FakeAnalyzerControl{};
    block->liveObjects = live;
    return block;
}

}  // namespace acquisition_test
