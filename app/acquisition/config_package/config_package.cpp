/*
 * Packs a folder's set-up files into one package and puts such a package back in place of the
 * set-up. Export measures the opened files, lays out header, entry table and data, and copies from
 * the same descriptors. Import checks a package and unpacks it into whatever folder it is given.
 * ImportConfigPackage runs that import on a staging folder, tries the database there, then swaps
 * old and new files by renames that can be undone. Both work folders live inside the product
 * folder and vanish when the function returns.
 */
#include "acquisition/config_package/config_package.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <vector>

#include "acquisition/config_package/config_package_texts.h"
#include "acquisition/config_package/package_format.h"
#include "acquisition/device_db/device_database.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "text/common_texts.h"

namespace config_package {
namespace {

namespace fs = std::filesystem;

constexpr size_t kCopyPiece = 64 * 1024;

std::string Text(int id) { return app_text::LoadString(id); }

// An open file descriptor, closed when it goes.
class OwnedFd {
public:
    explicit OwnedFd(int fd = -1) : fd_(fd) {}
    ~OwnedFd() {
        if (fd_ >= 0) close(fd_);
    }
    // The source is left with -1, so just one object closes the descriptor. Export needs the move
    // because its vector relocates elements as it grows.
    OwnedFd(OwnedFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    OwnedFd& operator=(OwnedFd&&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads exactly `size` bytes at `offset`; false at the end of the file or on an error.
bool ReadExactly(int fd, uint64_t offset, void* out, size_t size) {
    auto* bytes = static_cast<char*>(out);
    while (size > 0) {
        // pread leaves the file position alone, so checking and copying can share one descriptor
        // and read at whatever offset they need. A short read continues with the rest, and an
        // interrupted one is repeated.
        const ssize_t n = pread(fd, bytes, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n, offset += static_cast<uint64_t>(n), size -= static_cast<size_t>(n);
    }
    return true;
}

// Copies `length` bytes at `offset` of `fd` to `out`.
bool CopyBytes(int fd, uint64_t offset, uint64_t length, platform::AtomicFile& out) {
    std::vector<char> piece(kCopyPiece);
    while (length > 0) {
        // Copying in pieces keeps memory use fixed whatever the file's size: 150000 bytes go as
        // 65536, 65536 and 18928.
        const size_t n = length < piece.size() ? static_cast<size_t>(length) : piece.size();
        // False covers both a failed read and a failed write; callers tell them apart by
        // out.Error().
        if (!ReadExactly(fd, offset, piece.data(), n) || !out.Write(piece.data(), n)) return false;
        offset += n, length -= n;
    }
    return true;
}

std::string FaultText(const PackageCheck& check) {
    switch (check.fault) {
        case PackageFault::TooShort:
        case PackageFault::BadMagic: return Text(IDS_PKG_NOT_A_PACKAGE);
        case PackageFault::BadVersion: return Text(IDS_PKG_BAD_VERSION);
        case PackageFault::LengthMismatch: return Text(IDS_PKG_LENGTH_MISMATCH);
        case PackageFault::TableOutsideFile:
        case PackageFault::DataOutsideFile: return Text(IDS_PKG_DAMAGED);
        case PackageFault::BadName: return Text(IDS_PKG_BAD_NAME) + "“" + check.faultyName + "”";
        // ReadExactly passes on no error number, so a failed read is told with the general I/O
        // error.
        case PackageFault::ReadFailed: return Text(IDS_PKG_CANNOT_READ) + app_text::SystemErrorText(EIO);
        case PackageFault::None: break;
    }
    return {};
}

// The folder's files that a package carries, by full path (the order a
// package lists them in), with their names.
std::map<std::string, std::string> PackagedFilesIn(const std::string& folder) {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // is_regular_file follows links, so a link to a regular file has to be excluded
        // separately.
        if (IsPackagedFileName(name) && entry.is_regular_file(error) && !entry.is_symlink(error)) {
            files[platform::JoinPath(folder, name)] = name;
        }
    }
    return files;
}

// Renames are durable only once the folder itself is synced. A failure here is not reported, as
// the files are already in place.
void SyncFolder(const std::string& folder) {
    OwnedFd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) fsync(fd.get());
}

}  // namespace

bool CConfigPackage::Fail(std::string text) {
    errorText_ = std::move(text);
    return false;
}

bool CConfigPackage::Export(const std::string& folder, const std::string& packagePath) {
    entryCount_ = 0;
    errorText_.clear();
    struct Source {
        OwnedFd fd;
        PackageEntry entry;
        std::string path;
    };
    // The descriptors stay open from measuring to copying, so a file replaced under its path
    // meanwhile does not mix one file's length with another's data.
    std::vector<Source> sources;
    for (const auto& [path, name] : PackagedFilesIn(folder)) {
        // O_NOFOLLOW and the S_ISREG test repeat the listing's checks on what was really opened,
        // since the path may have changed in between.
        OwnedFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        struct stat st {};
        if (fd.get() < 0 || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        PackageEntry entry{.offset = 0, .length = static_cast<uint64_t>(st.st_size), .name = name};
        // The offset is still 0; this drops files whose entry cannot be encoded before the table
        // size is fixed.
        if (!EncodeEntry(entry)) continue;
        sources.push_back({std::move(fd), std::move(entry), path});
    }
    // Only the files actually packed are counted and listed.
    uint64_t total = kHeaderSize + kEntrySize * sources.size();
    // Data follows the table without gaps. With two files of 100 and 50 bytes, the first starts at
    // kHeaderSize + 2 * kEntrySize, the second 100 bytes later, and total ends 50 bytes after
    // that.
    for (Source& source : sources) {
        source.entry.offset = total;
        total += source.entry.length;
    }

    platform::AtomicFile out(packagePath);
    if (!out.IsOpen())
        return Fail(Text(IDS_PKG_CANNOT_WRITE) + packagePath + "：" + app_text::SystemErrorText(out.Error()));
    out.Write(EncodeHeader(sources.size(), total));
    for (const Source& source : sources) out.Write(*EncodeEntry(source.entry));
    for (const Source& source : sources) {
        // Reading one byte at the measured length must meet the end of the file: for a length of
        // 100, a byte at offset 100 means the file has grown.
        char more = 0;
        // A file that changed its length since it was measured would not
        // match its entry.
        if (!CopyBytes(source.fd.get(), 0, source.entry.length, out) ||
            pread(source.fd.get(), &more, 1, static_cast<off_t>(source.entry.length)) != 0) {
            // A write error goes on to the Commit check, which tells the system's reason. Without
            // one, the source file is at fault and the package is given up.
            if (out.Error() != 0) break;
            out.Abort();
            return Fail(Text(IDS_PKG_FILE_CHANGED) + source.path);
        }
    }
    if (!out.Commit())
        return Fail(Text(IDS_PKG_CANNOT_WRITE) + packagePath + "：" + app_text::SystemErrorText(out.Error()));
    entryCount_ = sources.size();
    return true;
}

bool CConfigPackage::Import(const std::string& folder, const std::string& packagePath) {
    entryCount_ = 0;
    errorText_.clear();
    OwnedFd fd(open(packagePath.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || fstat(fd.get(), &st) != 0) {
        return Fail(Text(IDS_PKG_CANNOT_READ) + packagePath + "：" + app_text::SystemErrorText(errno));
    }
    if (!S_ISREG(st.st_mode)) return Fail(Text(IDS_PKG_NOT_A_PACKAGE));
    // The check reads through the descriptor that the copying below uses, so both see the same
    // file even if the path is replaced.
    const PackageCheck check = CheckPackage(
        static_cast<uint64_t>(st.st_size),
        [&fd](uint64_t offset, void* out, size_t size) { return ReadExactly(fd.get(), offset, out, size); });
    if (check.fault != PackageFault::None) return Fail(FaultText(check));

    for (const PackageEntry& entry : check.entries) {
        const std::string target = platform::JoinPath(folder, entry.name);
        platform::AtomicFile out(target);
        if (!CopyBytes(fd.get(), entry.offset, entry.length, out) || !out.Commit()) {
            // With no error in the output, it was reading the package that failed.
            const int error = out.Error() != 0 ? out.Error() : EIO;
            return Fail(Text(IDS_PKG_CANNOT_WRITE) + target + "：" + app_text::SystemErrorText(error));
        }
        ++entryCount_;
    }
    return true;
}

namespace {

// A folder made beside the set-up for one import, removed with what is left
// in it when the import ends.
class WorkFolder {
public:
    // mkdtemp replaces the X's in the pattern itself, turning ".import-XXXXXX" into a unique name.
    // On failure path() stays empty and callers must test it. Lying inside the product folder
    // keeps the later renames on one file system, which rename requires.
    WorkFolder(const std::string& productFolder, const char* kind) {
        std::string pattern = platform::JoinPath(productFolder, std::string(".") + kind + "-XXXXXX");
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~WorkFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Moves the named files from one folder to another; on the first failure
// moves back what it moved and returns false with errno kept.
bool MoveFiles(const std::vector<std::string>& names, const std::string& from, const std::string& to) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (rename(platform::JoinPath(from, names[i]).c_str(), platform::JoinPath(to, names[i]).c_str()) == 0) continue;
        // The renames that undo the move may overwrite errno, so it is saved first. A failure at
        // index 2 moves back 1, then 0; the file that failed never left its place.
        const int error = errno;
        while (i-- > 0) rename(platform::JoinPath(to, names[i]).c_str(), platform::JoinPath(from, names[i]).c_str());
        errno = error;
        return false;
    }
    return true;
}

// The set-up's files: what a package carries, and the database's journal
// files, which belong to the old database and would spoil a new one.
std::vector<std::string> SetUpFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& [path, name] : PackagedFilesIn(folder)) names.push_back(name);
    for (const char* companion : {"-journal", "-wal", "-shm"}) {
        const std::string name = std::string(kDatabaseFileName) + companion;
        std::error_code ignored;
        // symlink_status does not follow links, so even a dangling link under such a name is moved
        // out of the way.
        if (fs::exists(fs::symlink_status(platform::JoinPath(folder, name), ignored))) names.push_back(name);
    }
    return names;
}

}  // namespace

ImportResult ImportConfigPackage(const std::string& packagePath, const std::string& productFolder,
                                 const std::function<bool()>& reloadDevices) {
    ImportResult result;
    // Refusals happen before replaced and loaded are set, so the caller gets both as false with
    // the reason.
    const auto refuse = [&result](const std::string& why) {
        result.message = Text(IDS_PKG_REFUSED) + why;
        return result;
    };
    WorkFolder staging(productFolder, "import");
    if (staging.path().empty()) {
        return refuse(Text(IDS_PKG_CANNOT_WRITE) + productFolder + "：" + app_text::SystemErrorText(errno));
    }
    CConfigPackage package;
    if (!package.Import(staging.path(), packagePath)) return refuse(package.ErrorText());

    const std::string stagedDatabase = platform::JoinPath(staging.path(), kDatabaseFileName);
    std::error_code ignored;
    if (fs::exists(stagedDatabase, ignored)) {
        // The database is tried in the staging folder, while the current set-up is still
        // untouched. The object ends with this block, before its file is moved.
        device_db::CDeviceDatabase database(stagedDatabase);
        if (!database.LoadAll()) return refuse(Text(IDS_PKG_BAD_DATABASE) + database.ErrorText());
    }

    // The old set-up goes aside first and comes back if the new one cannot
    // be put in place.
    WorkFolder previous(productFolder, "previous");
    if (previous.path().empty()) {
        return refuse(Text(IDS_PKG_CANNOT_WRITE) + productFolder + "：" + app_text::SystemErrorText(errno));
    }
    const std::vector<std::string> oldFiles = SetUpFiles(productFolder);
    std::vector<std::string> newFiles;
    // Only packaged names are moved, so journal files that opening the staged database may have
    // left go away with the staging folder.
    for (const auto& [path, name] : PackagedFilesIn(staging.path())) newFiles.push_back(name);
    if (!MoveFiles(oldFiles, productFolder, previous.path())) {
        return refuse(Text(IDS_PKG_CANNOT_WRITE) + productFolder + "：" + app_text::SystemErrorText(errno));
    }
    if (!MoveFiles(newFiles, staging.path(), productFolder)) {
        // MoveFiles has already returned the new files to staging. Putting the old ones back can
        // change errno, so the first reason is kept for the message.
        const int error = errno;
        MoveFiles(oldFiles, previous.path(), productFolder);
        return refuse(Text(IDS_PKG_CANNOT_WRITE) + productFolder + "：" + app_text::SystemErrorText(error));
    }
    // Synced before the old files go: they are deleted when previous is destroyed at return.
    SyncFolder(productFolder);
    result.replaced = true;
    // An empty function counts as not loaded. The new files stay either way, and the message tells
    // the two outcomes apart.
    result.loaded = reloadDevices && reloadDevices();
    result.message = Text(result.loaded ? IDS_PKG_IMPORTED : IDS_PKG_NOT_LOADED);
    return result;
}

}  // namespace config_package
