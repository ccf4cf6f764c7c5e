#pragma once
// The saved instrument configurations in the product's application-data folder:
// a configuration named "CFG1-2" lies there as "CFG1-2.<extension>", the
// extension telling which analyzer reads it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace acquisition {

class CAnalyzerRegistry;

// The saved configurations of that name whose extension an analyzer of the
// registry reads, full paths in name order; empty when the name is not a plain
// file name.
std::vector<std::string> FindSavedConfigs(const std::string& name, const CAnalyzerRegistry& registry);

// A saved configuration that belonged to the instrument attached before. It is
// deleted only once the new instrument's configuration has been read and saved,
// and only while it is still the very file found then (an analyzer that saved
// the new configuration under the same name has replaced it).
class SupersededConfig {
public:
    // Remembers the file; a path that is empty or no regular file keeps what was
    // remembered before.
    void Remember(const std::string& path);
    void Forget() { file_.reset(); }

    // Deletes the remembered file when it is unchanged and another saved
    // configuration of that name exists, then forgets it.
    void RemoveIfReplaced(const std::string& name, const CAnalyzerRegistry& registry);

private:
    struct FileStamp {
        std::string path;
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t modifiedNs = 0;
        int64_t size = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static std::optional<FileStamp> StampOf(const std::string& path);

    std::optional<FileStamp> file_;
};

}  // namespace acquisition
