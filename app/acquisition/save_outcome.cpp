/*
 * Builds the texts about failed saves, refused records and unusable folders, and tests whether a
 * folder can take a file. SystemReason words a single error and adds descriptor figures when
 * descriptors ran out; the texts for one failure use it directly, the summaries through ByReason,
 * which groups instruments by error. CountBackups sorts failures by what was kept of their data,
 * for both the stop's report and the question about another folder. Nothing is remembered between
 * calls.
 */
#include "acquisition/save_outcome.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <system_error>
#include <utility>

#include "acquisition/acquisition_texts.h"
#include "platform/atomic_file.h"
#include "platform/open_files.h"
#include "text/common_texts.h"
#include "text/date_time_text.h"

namespace acquisition {

// The first reading sets fewestOpen outright, as there is no earlier value to compare with.
// Readings of 250 and then 240 open descriptors give the range 240 to 250, while limit and
// reserved come from the latest reading.
void DescriptorsAtRefusal::Add(const platform::DescriptorUse& use) {
    fewestOpen = Seen() ? std::min(fewestOpen, use.open) : use.open;
    mostOpen = std::max(mostOpen, use.open);
    limit = use.limit;
    reserved = use.reserved;
}

void DescriptorsAtRefusal::Add(const DescriptorsAtRefusal& other) {
    // An empty record must not be merged, or its unset figures would replace the limit and reserve
    // already noted.
    if (!other.Seen()) return;
    fewestOpen = Seen() ? std::min(fewestOpen, other.fewestOpen) : other.fewestOpen;
    mostOpen = std::max(mostOpen, other.mostOpen);
    limit = other.limit;
    reserved = other.reserved;
}

namespace {

// The system's reason; without descriptors, with the figures in the text
// `figuresText` (those open, a range over several refusals; the limit; the
// part kept) when they are known.
std::string ReasonWithFigures(int error, const DescriptorsAtRefusal& figures, int figuresText) {
    if (error == 0) return app_text::LoadString(IDS_NO_SYSTEM_REASON);
    std::string reason = app_text::SystemErrorText(error);
    // Figures explain only a shortage of descriptors; with another error, or without a reading,
    // the plain reason stands alone.
    if (!platform::OutOfDescriptors(error) || !figures.Seen()) return reason;
    const std::string open =
        figures.fewestOpen == figures.mostOpen
            ? std::to_string(figures.mostOpen)
            : app_text::FormatText(app_text::LoadString(IDS_COUNT_RANGE),
                                   {std::to_string(figures.fewestOpen), std::to_string(figures.mostOpen)});
    const std::string limit =
        figures.limit < 0 ? app_text::LoadString(IDS_NO_DESCRIPTOR_LIMIT) : std::to_string(figures.limit);
    // The figures are joined to the reason without a separator, so the loaded string has to bring
    // its own.
    return reason +
           app_text::FormatText(app_text::LoadString(figuresText), {open, limit, std::to_string(figures.reserved)});
}

}  // namespace

// Reads the descriptor use when the text is built, not when the error occurred. Where the two
// moments may differ, the overload with `then` tells the figures recorded at the refusal.
std::string SystemReason(int error) {
    DescriptorsAtRefusal now;
    if (platform::OutOfDescriptors(error)) now.Add(platform::CurrentDescriptorUse());
    return ReasonWithFigures(error, now, IDS_DESCRIPTORS_IN_USE);
}

std::string SystemReason(int error, const DescriptorsAtRefusal& then) {
    return ReasonWithFigures(error, then, IDS_DESCRIPTORS_THEN);
}

std::string FileFaultText(int stringId, const FileFault& fault) {
    return app_text::FormatText(app_text::LoadString(stringId), {fault.path, SystemReason(fault.error)});
}

std::string FileFaultText(int stringId, const FileFault& fault, const DescriptorsAtRefusal& then) {
    return app_text::FormatText(app_text::LoadString(stringId), {fault.path, SystemReason(fault.error, then)});
}

// Returns 0 when the folder can take a file, else an errno value. It creates a real file, since
// permission bits alone would not show a read-only file system or exhausted descriptors. Missing
// folders are created on the way and stay, even when the probe then fails.
int CheckSaveFolder(const std::string& folder) {
    if (folder.empty()) return ENOENT;
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) return made.value();
    std::string probe;
    const std::string base = folder.back() == '/' ? folder : folder + "/";
    const int fd = platform::CreateTemporaryBeside(base + "probe", probe);
    // A failure that left errno at 0 becomes EIO, because 0 would tell the caller that the folder
    // is usable.
    if (fd < 0) return errno != 0 ? errno : EIO;
    ::close(fd);
    ::unlink(probe.c_str());
    return 0;
}

// The error of the save itself comes first. Without one the folder is probed now, and if that
// succeeds the result is 0, which SystemReason words as no known reason.
int SaveFailureReason(int savedErrno, const std::string& folder) {
    return savedErrno != 0 ? savedErrno : CheckSaveFolder(folder);
}

namespace {

// The folders both lie in.
std::filesystem::path CommonFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    // Compares whole path components, not characters: /data/ab/x and /data/abc/y share /data, not
    // /data/ab.
    std::filesystem::path common;
    for (auto x = a.begin(), y = b.begin(); x != a.end() && y != b.end() && *x == *y; ++x, ++y) common /= *x;
    return common;
}

std::string FailureLines(const std::string& instrument, const SaveOutcome& outcome) {
    return app_text::FormatText(app_text::LoadString(outcome.storeLost ? IDS_STORE_LOST : IDS_SAVE_FAILED),
                                {instrument, outcome.path, SystemReason(outcome.error)});
}

// Where the data of failed saves is kept: how many backups hold all of it,
// how many only what was backed up before the stop, how many none, and the
// deepest folder that holds every backup.
struct Backups {
    size_t whole = 0;
    size_t earlier = 0;
    size_t none = 0;
    std::filesystem::path folder;
};

// Each failure counted falls into exactly one of the three counters. With `leaveLostStores` the
// lost stores are left out, so the counters may add up to less than the number of failures.
Backups CountBackups(const std::vector<FailedSave>& failures, bool leaveLostStores) {
    Backups backups;
    for (const FailedSave& failure : failures) {
        const SaveOutcome& outcome = failure.outcome;
        if (leaveLostStores && outcome.storeLost) continue;
        if (outcome.keptAs.empty()) {
            ++backups.none;
            continue;
        }
        const std::filesystem::path own = std::filesystem::path(outcome.keptAs).parent_path();
        // The first backup sets the folder, as the common part with a still empty path would stay
        // empty. Backups in /b/1 and /b/2 give /b/1 first, then /b. The test needs the counters
        // before the increment below.
        backups.folder = backups.whole + backups.earlier == 0 ? own : CommonFolder(backups.folder, own);
        // A time in keptWrittenAt marks a backup written before the stop, which lacks whatever was
        // recorded after it.
        ++(outcome.keptWrittenAt ? backups.earlier : backups.whole);
    }
    return backups;
}

}  // namespace

std::string SaveFailureText(const std::string& instrument, const SaveOutcome& outcome) {
    std::string kept;
    if (outcome.keptAs.empty()) {
        kept = app_text::LoadString(IDS_SAVE_NOT_KEPT);
    } else if (outcome.keptWrittenAt) {
        kept = app_text::FormatText(app_text::LoadString(IDS_SAVE_KEPT_EARLIER),
                                    {app_text::FormatDateTimeText(*outcome.keptWrittenAt, false), outcome.keptAs});
    } else {
        kept = app_text::FormatText(app_text::LoadString(IDS_SAVE_KEPT), {outcome.keptAs});
    }
    return FailureLines(instrument, outcome) + "\n\n" + kept;
}

std::string FailedWhileAcquiringText(const std::vector<FailedSave>& failures) {
    std::string text;
    const size_t listed = std::min(failures.size(), kFailedSavesListed);
    for (size_t i = 0; i < listed; ++i) text += FailureLines(failures[i].instrument, failures[i].outcome) + "\n\n";
    if (failures.size() > listed) {
        text += app_text::FormatText(app_text::LoadString(IDS_MORE_SAVES_FAILED),
                                     {std::to_string(failures.size() - listed)}) +
                "\n\n";
    }
    // What a lost store held is not kept anywhere.
    const bool kept = std::any_of(failures.begin(), failures.end(),
                                  [](const FailedSave& failure) { return !failure.outcome.storeLost; });
    // Each block ends in two line breaks, which separate it from the closing sentence or are cut
    // off when none follows. For an empty list the size minus 2 wraps to a huge count and substr
    // returns the empty text.
    return kept ? text + app_text::LoadString(IDS_SAVE_STILL_ACQUIRING) : text.substr(0, text.size() - 2);
}

// One failure that another folder could cure is enough. A lost store has nothing left to write,
// and a shortage of descriptors does not depend on the folder.
bool AnotherFolderMayHelp(const std::vector<FailedSave>& failures) {
    return std::any_of(failures.begin(), failures.end(), [](const FailedSave& failure) {
        return !failure.outcome.storeLost && !platform::OutOfDescriptors(failure.outcome.error);
    });
}

std::string FirstNames(const std::vector<std::string>& names) {
    std::string listed;
    const size_t shown = std::min(names.size(), kFailedSavesListed);
    for (size_t i = 0; i < shown; ++i) listed += (i > 0 ? "、" : "") + names[i];
    // The string receives only the names shown; the full number is told by the caller, as ByReason
    // does.
    if (names.size() > shown) listed = app_text::FormatText(app_text::LoadString(IDS_NAMES_AND_MORE), {listed});
    return listed;
}

namespace {

// One instrument of a summary by reason; `then` when the reason is told
// with the figures of its moment.
struct ReasonedName {
    bool storeLost;
    int error;
    std::string name;
    std::optional<DescriptorsAtRefusal> then;
};

// The reasons in the order they first came (a lost store apart), a line each
// with the reason, how many instruments and the first names.
std::string ByReason(const std::vector<ReasonedName>& named) {
    struct Reason {
        bool storeLost;
        int error;
        std::vector<std::string> names;
        std::optional<DescriptorsAtRefusal> then;
    };
    std::vector<Reason> reasons;
    for (const ReasonedName& one : named) {
        auto same = std::find_if(reasons.begin(), reasons.end(), [&](const Reason& reason) {
            return reason.storeLost == one.storeLost && reason.error == one.error;
        });
        // The new group starts without names, so new and existing groups share the lines below.
        // insert returns an iterator that stays good even if the vector moved its elements.
        if (same == reasons.end()) same = reasons.insert(reasons.end(), {one.storeLost, one.error, {}, one.then});
        same->names.push_back(one.name);
        // For a group just made this merges the figures with themselves, which changes nothing;
        // later instruments widen the range.
        if (same->then && one.then) same->then->Add(*one.then);
    }
    std::string lines;
    for (const Reason& reason : reasons) {
        const std::string listed = FirstNames(reason.names);
        const std::string why = reason.then ? SystemReason(reason.error, *reason.then) : SystemReason(reason.error);
        // Every line starts with its line break, so the result can be appended straight to a
        // heading.
        lines += "\n" + app_text::FormatText(
                            app_text::LoadString(reason.storeLost ? IDS_STOP_STORES_LOST : IDS_STOP_SAVES_REASON),
                            {why, std::to_string(reason.names.size()), listed});
    }
    return lines;
}

}  // namespace

FailureReport StopFailuresReport(const std::vector<FailedSave>& failures) {
    FailureReport report;
    std::string oneByOne;
    for (const FailedSave& failure : failures) {
        if (!oneByOne.empty()) oneByOne += "\n\n";
        oneByOne += SaveFailureText(failure.instrument, failure.outcome);
    }
    // A short list is told in full in the summary and leaves the details empty; a longer one moves
    // the full texts to the details and gets a summary by reason.
    if (failures.size() <= kFailedSavesListed) {
        report.summary = std::move(oneByOne);
        return report;
    }
    report.details = std::move(oneByOne);
    std::vector<ReasonedName> named;
    for (const FailedSave& failure : failures) {
        named.push_back({failure.outcome.storeLost, failure.outcome.error, failure.instrument, std::nullopt});
    }
    // Lost stores are counted here too, so the three counts add up to the number of failures in
    // the heading.
    const Backups backups = CountBackups(failures, false);
    report.summary =
        app_text::FormatText(app_text::LoadString(IDS_STOP_SAVES_FAILED), {std::to_string(failures.size())}) +
        ByReason(named);
    const std::pair<int, size_t> counts[] = {{IDS_STOP_SAVES_KEPT, backups.whole},
                                             {IDS_STOP_SAVES_KEPT_EARLIER, backups.earlier},
                                             {IDS_STOP_SAVES_NOT_KEPT, backups.none}};
    for (const auto& [id, count] : counts) {
        if (count > 0) report.summary += "\n" + app_text::FormatText(app_text::LoadString(id), {std::to_string(count)});
    }
    return report;
}

std::string StopElsewhereQuestion(const std::vector<FailedSave>& failures) {
    // Lost stores are left out, since the answer about another folder changes nothing for them.
    const Backups backups = CountBackups(failures, true);
    const auto count = [](size_t n) { return std::to_string(n); };
    const auto text = [](int id, std::initializer_list<std::string> values) {
        return app_text::FormatText(app_text::LoadString(id), values);
    };
    std::string no;
    if (backups.whole + backups.earlier == 0) {
        no = app_text::LoadString(IDS_NO_LOSES_DATA);
    } else {
        // Appending an empty component ends the path in a separator, so that it reads as a folder.
        const std::string folder = (backups.folder / "").string();
        // With 3 whole, 1 earlier and 2 without a backup, the first line tells of 4 backups, the
        // next says that 1 of them is earlier and the last that 2 lose their data.
        no = backups.none == 0 && backups.earlier == 0
                 ? text(IDS_NO_LEAVES_BACKUPS, {folder})
                 : text(IDS_NO_LEAVES_SOME, {count(backups.whole + backups.earlier), folder});
        if (backups.earlier > 0) no += "\n" + text(IDS_NO_BACKUPS_EARLIER, {count(backups.earlier)});
        if (backups.none > 0) no += "\n" + text(IDS_NO_LOSES_REST, {count(backups.none)});
    }
    return app_text::LoadString(IDS_SAVE_ELSEWHERE) + "\n" + no;
}

std::string UnusableFolderText(const std::string& folder, int error) {
    return app_text::FormatText(app_text::LoadString(IDS_FOLDER_UNUSABLE), {folder, SystemReason(error)});
}

std::string RefusedRecordsText(const std::vector<RefusedRecords>& refused) {
    std::string text;
    // Those whose files hold the breaks first, then those with no file.
    for (const bool saved : {true, false}) {
        std::vector<ReasonedName> named;
        uint64_t seconds = 0;
        for (const RefusedRecords& one : refused) {
            if (one.saved != saved) continue;
            seconds += one.seconds;
            // storeLost is false for every entry, so ByReason groups by error alone. Two
            // instruments refused for 30 and 45 seconds with the same error give a heading with 2
            // and 75, then one line naming both with their own seconds.
            named.push_back({false, one.error,
                             app_text::FormatText(app_text::LoadString(IDS_REFUSED_SECONDS),
                                                  {one.instrument, std::to_string(one.seconds)}),
                             one.descriptors});
        }
        // A group without entries gets no heading, so an empty list gives an empty text.
        if (named.empty()) continue;
        if (!text.empty()) text += "\n";
        text += app_text::FormatText(app_text::LoadString(saved ? IDS_STOP_RECORDS_REFUSED : IDS_STOP_RECORDS_LOST),
                                     {std::to_string(named.size()), std::to_string(seconds)}) +
                ByReason(named);
    }
    return text;
}

}  // namespace acquisition
