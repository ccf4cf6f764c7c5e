#pragma once
// What became of a save of acquired data, why one failed in the system's own
// words, and whether a folder can take the files at all. A save that fails is
// never silent: its outcome names the file and the reason, and where the data
// was kept meanwhile.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/open_files.h"

namespace acquisition {

struct SaveOutcome {
    enum class Result {
        Written,
        NothingToSave,  // nothing acquired, or an automatic save before its hour
        Cancelled,      // the user chose no file
        Failed,
    };
    Result result = Result::NothingToSave;
    int kind = 0;        // the save kind
    std::string path;    // the file written, or the one that could not be
    int error = 0;       // errno of a failure; 0 when the system gave none
    std::string keptAs;  // after a failure: the backup that holds the data; empty when none does
    // Of a keptAs written before the stop (the minute's backup): when; what
    // came after is in no file. Empty when keptAs holds everything.
    std::optional<int64_t> keptWrittenAt;
    // The live store's own file was gone (its folder removed): `path` names
    // it, and the records written to it are lost wherever the save goes.
    bool storeLost = false;

    bool Failed() const { return result == Result::Failed; }
};

// The descriptors the program held when the system refused it one, over
// one or more such refusals: the fewest and the most open, the limit and the
// part of it kept for the windows and saves.
struct DescriptorsAtRefusal {
    int fewestOpen = -1;  // negative: no refusal seen
    int mostOpen = -1;
    long limit = -1;
    long reserved = 0;

    bool Seen() const { return mostOpen >= 0; }
    void Add(const platform::DescriptorUse& use);
    void Add(const DescriptorsAtRefusal& other);
};

// The system's text for an errno, or a text that says it gave none. When no
// descriptor was left, how many are open now and the limit, which show that
// the program ran out, not the disk or the device.
std::string SystemReason(int error);
// The same told after the fact: with the figures of when the system refused
// (a count of now could contradict its own reason), none when they are not
// known.
std::string SystemReason(int error, const DescriptorsAtRefusal& then);

// A file the system would not write, and why (an errno; 0: no fault).
struct FileFault {
    std::string path;
    int error = 0;

    bool Faulted() const { return error != 0; }
};

// A text of the acquisition's table whose two "%s" take the file and the
// system's reason (with the figures of `then` when given).
std::string FileFaultText(int stringId, const FileFault& fault);
std::string FileFaultText(int stringId, const FileFault& fault, const DescriptorsAtRefusal& then);

// Makes the folder (with those above it) when it is missing and creates and
// removes a file in it: 0 when it can take files, else the errno of the step
// that failed.
int CheckSaveFolder(const std::string& folder);

// Why a save into the folder failed: the errno the save left, else what the
// folder itself says (0 when it takes files: the writer gave no reason).
int SaveFailureReason(int savedErrno, const std::string& folder);

// A failed save of a stopped instrument as the user reads it: the
// instrument, the file, the reason, and where its data was kept (or that
// nothing kept it).
std::string SaveFailureText(const std::string& instrument, const SaveOutcome& outcome);

// Failed saves of acquiring instruments: the first kFailedSavesListed each
// with its file and reason (a plant of a thousand instruments whose disk is
// full gets a message that fits a screen), how many more, and that the
// acquisition goes on with their data.
inline constexpr size_t kFailedSavesListed = 5;
struct FailedSave {
    int portId = 0;
    int instrumentId = 0;
    std::string instrument;
    SaveOutcome outcome;
};
std::string FailedWhileAcquiringText(const std::vector<FailedSave>& failures);

// Whether another folder could take any of these saves: not when each one's
// live store has lost its file, or the program had no descriptor left for
// it (another folder needs one as well).
bool AnotherFolderMayHelp(const std::vector<FailedSave>& failures);

// The saves of a stop that failed, told at once. Up to kFailedSavesListed are
// the summary one by one (instrument, file, reason, backup). More (a plant's
// full disk) are summed up by reason with the first names, so that the
// message fits a screen, and the details name each one.
struct FailureReport {
    std::string summary;
    std::string details;  // empty when the summary names each one
};
FailureReport StopFailuresReport(const std::vector<FailedSave>& failures);

// The question after a stop's failed saves: whether another folder should
// take them, and what 否 leaves of the data: the backups, in their folder, or
// nothing. (A lost store is lost either way; the report said so.)
std::string StopElsewhereQuestion(const std::vector<FailedSave>& failures);

// A folder that cannot take files, as the user reads it.
std::string UnusableFolderText(const std::string& folder, int error);

// Records an instrument acquired that its live store could not write (no
// descriptor left, a full disk): the files saved hold breaks for them.
struct RefusedRecords {
    std::string instrument;
    uint64_t seconds = 0;  // the slots they stood for
    int error = 0;         // errno of the latest refusal
    // Refused for want of descriptors: the program's figures then.
    DescriptorsAtRefusal descriptors;
    // The stop wrote the instrument's file (with breaks for them); false when
    // no file of the stop holds its data.
    bool saved = false;
};
// The first kFailedSavesListed names of a list, and "等" when there are more.
std::string FirstNames(const std::vector<std::string>& names);

// What a stop tells of them, even when every file was written: how many
// instruments and seconds, then by reason (with the figures of when they
// were refused) the first names with their seconds; those saved apart from
// those whose files were not, whose records are lost with no file to mark
// them.
std::string RefusedRecordsText(const std::vector<RefusedRecords>& refused);

}  // namespace acquisition
