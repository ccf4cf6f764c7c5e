#pragma once
// The contract between a configuration plug-in and its host. A plug-in is one
// shared library per instrument model (bin/ConfigPlugins/<Model>_en.so and
// <Model>_cn.so) with two extern "C" exports, GetRegisterInfo and GetDllIcon.
// GetRegisterInfo hands out the model code and the factory that creates a
// device manager; the device manager holds the model's configuration image,
// fills it from the instrument or a file, creates the pages that edit it and
// writes it back.
//
// The host calls, in this order: GetRegisterInfo (and GetDllIcon), the factory,
// SetVersion and SetMode, then Upload, LoadFromBuffer or InitDefault to fill the
// image, then GetPageCount and CreatePage for 0 .. count-1; Download, or
// GetConfigSize and SaveToBuffer, write the image back. Releasing the last
// shared pointer deletes the manager and every page it created.
//
// Nothing here links Qt: the page and icon types are only named.
#include <atomic>
#include <memory>
#include <string>
#include <type_traits>

#include "register_info/register_info.h"

class QWidget;
class QIcon;
class CModbusR;

namespace cfg {

// Results of Upload and Download.
enum TransferResult : int {
    kTransferDone = 0,
    kTransferFailed = 1,     // closed link, three failed tries of a frame, bad data
    kTransferCancelled = 2,  // *cancel found set (or a model's own check refused a download)
    kTransferRefused = 3,    // file mode, or refused by the instrument
};

// SetMode values: 1 is file mode, any other value online mode.
enum Mode : int {
    kOnlineMode = 0,
    kFileMode = 1,
};

}  // namespace cfg

// The configuration object: holds the model's image as one plain byte record.
// It is a member of the device manager and is what every page points at.
class IConfig {
public:
    virtual ~IConfig() = default;
};

class CQZConfig : public IConfig {};

// The host's link to the instrument being edited, lent to a page's instrument
// command (zero adjustment, clearing a total, a gas composition) so that the
// command reaches that instrument and no other. The host owns the link and
// keeps this object alive as long as the managers it handed it to.
class ICommandLink {
public:
    virtual ~ICommandLink() = default;
    // Where a command goes, for the confirmation: port (or host:port) and address.
    virtual std::string Place() const = 0;
    // Opens the link for one command; nullptr when it cannot be opened now (a
    // transfer is running, the port is missing). The link stays the host's.
    virtual CModbusR* Open() = 0;
    // The command is done with the link.
    virtual void Close() = 0;
};

// A device manager. The operations are in slot order; never reorder them.
// Upload and Download block the caller for the whole transfer. They set
// *progress and *cancel to 0 when they start (except when refused at once in
// file mode) and raise *progress (0-100) as blocks complete; a host that shows
// progress or cancels runs them on a worker thread and reads *progress and
// writes *cancel from its own thread, which is why both are atomic.
class IDevManager {
public:
    // Slot 0: deletes the pages the manager created and everything it owns.
    virtual ~IDevManager() = default;

    // Slot 1: number of pages the host may create now (0 until the image is filled).
    virtual int GetPageCount() = 0;

    // Slot 2: creates page `index` once, as a hidden child of parent, bound to the
    // configuration object. The page's windowTitle() is its caption. Returns the
    // page created by this call; nullptr when nothing was created (index outside
    // 0 .. GetPageCount()-1, or the page already exists). The manager owns it.
    virtual QWidget* CreatePage(int index, QWidget* parent) = 0;

    // Slot 3: reads the instrument's configuration over the host's open link.
    // cfg::TransferResult: 0 done, 1 failure, 2 cancelled, 3 refused (file mode).
    virtual int Upload(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel) = 0;

    // Slot 4: writes the image's changed parts back. Never reads *cancel again
    // after clearing it. 0 done, 1 failure, 2 refused by the model's own check,
    // 3 refused (file mode or by the instrument).
    virtual int Download(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel) = 0;

    // Slot 5: size in bytes of the configuration image, whatever the mode.
    virtual int GetConfigSize() = 0;

    // Slot 6: fills the image from a host buffer of `length` bytes (online mode:
    // the raw image; file mode: the model's block stream). Bytes used; 0 when the
    // buffer is refused.
    virtual int LoadFromBuffer(const char* data, unsigned length) = 0;

    // Slot 7: gives the image to a host buffer of `length` bytes (online mode:
    // the raw image; file mode: overwrites the known blocks of the host's
    // stream in place). Bytes written or walked; 0 when refused.
    virtual int SaveToBuffer(char* data, unsigned length) = 0;

    // Slot 8: 1 when the model prepared a new configuration.
    virtual int InitDefault() { return 0; }

    // Slot 9: cfg::Mode; 1 when accepted. The base keeps the model online-only.
    virtual int SetMode(int mode) {
        (void)mode;
        return 0;
    }

    // Slot 10: the firmware version text; 1 when accepted.
    virtual int SetVersion(std::string version) {
        (void)version;
        return 0;
    }

    // Slot 11: the link a page's instrument commands use; the host calls it
    // after the factory, before the pages are created. The base ignores it (a
    // model without commands).
    virtual void SetCommandLink(ICommandLink* link) { (void)link; }

    // Slot 12: why the last Upload, Download or buffer load was refused or
    // failed, in the build's language, for the host to show the user ("" when
    // the manager has nothing to add to the result code). Optional: the base
    // has nothing to say.
    virtual std::string LastMessage() { return {}; }

    // Slot 13: 1 when Download honours *cancel between its blocks (and then
    // commits nothing), so that the host may offer Cancel while it runs.
    // The base's Download cannot be cancelled once it started writing.
    virtual int CanCancelDownload() { return 0; }

    // Slot 14: 1 when the firmware version given to SetVersion changes what
    // the model reads or shows, so that a host asks for it; a model that takes
    // a version but depends on none says 0.
    virtual int VersionMatters() { return 1; }

    // Slot 15: zeroes, in a buffer that SaveToBuffer filled, the marks that
    // only say which parts a Download is to write, so that a host can tell an
    // edit of the configuration from a part marked without a change (a dialog
    // opened and cancelled). The base has no such marks.
    virtual void ClearChangeMarks(char* data, unsigned length) { (void)data, (void)length; }

    // Slot 16: 1 when the last Download was stopped after its commit frame
    // went out and before the instrument confirmed it, so that the instrument
    // may have taken the new configuration; 0 when it was stopped before (the
    // instrument holds the blocks written but was never told to take them).
    // The base sends no commit.
    virtual int CommitInDoubt() { return 0; }

    // Slot 17: why the model can never upload (its instrument keeps nothing
    // that could be read back), in the build's language, so that a host does
    // not offer Upload and says why; "" when an upload may work, which only
    // trying tells. Upload refuses with the same reason all the same. The
    // base uploads.
    virtual std::string WhyNoUpload() { return {}; }
};

// The factory that GetRegisterInfo hands out: a new manager with a zero-filled
// image, online mode, version 0 and no pages.
using DevManagerFactory = std::shared_ptr<IDevManager> (*)();

// The exports, looked up with dlsym by these names. A plug-in defines
// GetRegisterInfo with common/register_info's TAVERIC_REGISTER_INFO
// (DevManagerFactory, "<Model>", CreateDevManager) and GetDllIcon as
//   extern "C" __attribute__((visibility("default"))) QIcon GetDllIcon(std::string& name);
// which sets name to the model code and returns the build's icon.
using GetRegisterInfoFn = void (*)(std::string& name, DevManagerFactory* factory);
using GetDllIconFn = QIcon (*)(std::string& name);
static_assert(std::is_same_v<GetRegisterInfoFn, register_info::GetRegisterInfoFn<DevManagerFactory>>);

namespace cfg {
inline constexpr const char* kGetRegisterInfoExport = "GetRegisterInfo";
inline constexpr const char* kGetDllIconExport = "GetDllIcon";
}  // namespace cfg
