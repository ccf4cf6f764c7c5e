#pragma once
// The configuration package: one file that carries a multi-device set-up, the
// device database and every saved instrument configuration of the product
// folder, to another PC (format and file rule in package_format.h).
//
// An export writes the package whole under a temporary name and renames it
// into place. An import checks the whole package before it touches anything,
// unpacks it into a folder of its own, checks the packaged device database,
// and only then replaces the set-up; a package refused at any step leaves the
// set-up as it was and says why.
#include <cstddef>
#include <functional>
#include <string>

namespace config_package {

class CConfigPackage {
public:
    // Packs the folder's files that a package carries, in the order of their
    // paths, into a package at `packagePath` (an existing file there is
    // replaced whole, or left as it was on failure). A file that cannot be
    // read is left out and counts nowhere. False when the package could not
    // be written; ErrorText() says why.
    bool Export(const std::string& folder, const std::string& packagePath);

    // Checks the whole package and only then writes its files into `folder`
    // (each whole under a temporary name first), replacing files of the same
    // names. False when the package is refused (nothing written) or a file
    // cannot be written (those written before it stay); ErrorText() says why.
    bool Import(const std::string& folder, const std::string& packagePath);

    // The files the last export packed or the last import unpacked.
    size_t EntryCount() const { return entryCount_; }
    const std::string& ErrorText() const { return errorText_; }

private:
    bool Fail(std::string text);

    size_t entryCount_ = 0;
    std::string errorText_;
};

struct ImportResult {
    bool replaced = false;  // the set-up in the folder is the package's now
    bool loaded = false;    // and the device list was loaded from it
    std::string message;    // for the user: what happened, or why not
};

// The whole import into the product folder: check and unpack the package
// aside, check its device database, replace the folder's packaged files by
// the package's (the old ones are removed only once the new ones are in
// place), then `reloadDevices` (the global port list emptied and loaded again
// from the new database; true when loaded).
ImportResult ImportConfigPackage(const std::string& packagePath, const std::string& productFolder,
                                 const std::function<bool()>& reloadDevices);

}  // namespace config_package
