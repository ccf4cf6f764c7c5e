/*
 * Reads and writes single keys of an INI-style text file and leaves its other lines as they are. A
 * read loads the whole file, splits it into lines and lets Find() pick the key; a failed read or a
 * missing key gives the caller's fallback. A write gathers entries in a ProfileSectionWriter,
 * whose Commit() checks them all, loads the file once, applies them in order to the text and hands
 * the result to ReplaceFileAtomically(). Lines are views into the loaded text, so that text must
 * outlive them.
 */
#include "platform/profile.h"

#include <cerrno>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/whole_file.h"

namespace platform {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Only A to Z change, whatever the locale, so the bytes of other UTF-8 letters have to match
// exactly.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

// One line of the file: its text and the "\n", "\r\n" (or, at the end, "")
// that ended it.
struct Line {
    // Both views point into the text given to SplitLines(); joined in order, the two of every line
    // give that text back exactly.
    std::string_view text;
    std::string_view terminator;
};

std::vector<Line> SplitLines(std::string_view body) {
    std::vector<Line> lines;
    while (!body.empty()) {
        const size_t newline = body.find('\n');
        const size_t end = newline == std::string_view::npos ? body.size() : newline + 1;
        std::string_view text = body.substr(0, end);
        size_t terminator = newline == std::string_view::npos ? 0 : 1;
        // For "a=1\r\n" the piece is five bytes long with '\r' at index 3, so two bytes go to the
        // terminator and "a=1" is the text. A '\r' without '\n' stays in the text.
        if (terminator == 1 && text.size() >= 2 && text[text.size() - 2] == '\r') terminator = 2;
        lines.push_back({text.substr(0, text.size() - terminator), text.substr(text.size() - terminator)});
        body.remove_prefix(end);
    }
    return lines;
}

// "[name]": the name between '[' and the last ']', trimmed.
bool ParseSection(std::string_view text, std::string_view& name) {
    text = Trim(text);
    if (text.empty() || text.front() != '[') return false;
    const size_t close = text.rfind(']');
    if (close == std::string_view::npos) return false;
    // "[ab]" has its last ']' at 3, so substr(1, 2) gives "ab"; whatever follows that ']' is
    // ignored.
    name = Trim(text.substr(1, close - 1));
    return true;
}

// "key=value" with both trimmed; comments and section lines are not entries.
bool ParseEntry(std::string_view text, std::string_view& key, std::string_view& value) {
    std::string_view name;
    // Tested first, as a header such as "[a=b]" has an '=' too.
    if (ParseSection(text, name)) return false;
    text = Trim(text);
    if (text.empty() || text.front() == ';') return false;
    // The first '=' divides, so "a=b=c" is key "a" with value "b=c".
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) return false;
    key = Trim(text.substr(0, equals));
    value = Trim(text.substr(equals + 1));
    return !key.empty();
}

// Where a key is, or would go, in a file.
struct Location {
    bool sectionFound = false;
    size_t lastNonBlankLine = 0;  // of the section, its header included
    bool keyFound = false;
    size_t keyLine = 0;
    std::string_view value;
};

// Only the first section of the name counts, and in it the first such key.
Location Find(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Location at;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view name, value;
        if (ParseSection(lines[i].text, name)) {
            // The next header ends the search, even one with the same name.
            if (at.sectionFound) break;
            if (EqualNoCase(name, section)) {
                at.sectionFound = true;
                at.lastNonBlankLine = i;
            }
            continue;
        }
        if (!at.sectionFound) continue;
        // Comment lines count as well, so a new key goes below them but above the blank lines that
        // part this section from the next.
        if (!Trim(lines[i].text).empty()) at.lastNonBlankLine = i;
        if (!at.keyFound && ParseEntry(lines[i].text, name, value) && EqualNoCase(name, key)) {
            at.keyFound = true;
            at.keyLine = i;
            at.value = value;
        }
    }
    return at;
}

std::string_view WithoutBom(std::string_view content) {
    if (content.substr(0, kUtf8Bom.size()) == kUtf8Bom) content.remove_prefix(kUtf8Bom.size());
    return content;
}

std::optional<std::string> Lookup(const std::string& file, const std::string& section, const std::string& key) {
    std::string content;
    if (ReadWholeFile(file, content) != ReadResult::Ok) return std::nullopt;
    // The list of lines dies with this statement, but the value found points into `content`, which
    // lives on.
    const Location at = Find(SplitLines(WithoutBom(content)), Trim(section), Trim(key));
    if (!at.keyFound) return std::nullopt;
    std::string_view value = at.value;
    // One pair of quotes comes off, which lets a value keep blanks at its ends. A lone quote is
    // too short for a pair and stays.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return std::string(value);
}

// Blanks, an optional sign and at least one digit; the rest is ignored.
std::optional<int> ParseLeadingInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const size_t firstDigit = i;
    // This is 2147483648, one more than the largest int, since "-2147483648" is a valid number.
    const long long limit = -static_cast<long long>(std::numeric_limits<int>::min());
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Stopping at the first digit too many keeps `magnitude` from overflowing on a long run of
        // digits.
        if (magnitude > limit) return std::nullopt;
    }
    if (i == firstDigit) return std::nullopt;
    const long long number = negative ? -magnitude : magnitude;
    // Only a positive 2147483648 gets this far without fitting.
    if (number > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(number);
}

// A name or value that would break the line structure of the file cannot be written.
bool Writable(std::string_view section, std::string_view key, std::string_view value) {
    for (std::string_view text : {section, key, value}) {
        // The length 3 is given because the leading '\0' would otherwise end the set before '\r'
        // and '\n'.
        if (text.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos) return false;
    }
    // Such a key would read back as a comment, a section or a shorter key: "a=b" set to "1" would
    // give key "a" with value "b=1".
    return !key.empty() && key.front() != ';' && key.front() != '[' && key.find('=') == std::string_view::npos;
}

// The file's text with the key set: replaced in place, added at the end of its
// section, or added with a new section at the end of the file.
std::string WithKeySet(std::string_view content, std::string_view section, std::string_view key,
                       std::string_view value) {
    const std::string_view body = WithoutBom(content);
    // A byte order mark is not part of the lines, so it is copied over first.
    std::string out(content.substr(0, content.size() - body.size()));
    const std::vector<Line> lines = SplitLines(body);
    // Added lines take the ending of the first line; existing lines keep their own.
    const std::string_view eol = !lines.empty() && lines.front().terminator == "\r\n" ? "\r\n" : "\n";
    const std::string entry = std::string(key) + "=" + std::string(value);
    const Location at = Find(lines, section, key);

    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (at.keyFound && i == at.keyLine) {
            // Keep the key as spelled and the blanks around '='.
            size_t valueStart = line.text.find('=') + 1;
            while (valueStart < line.text.size() && IsBlank(line.text[valueStart])) ++valueStart;
            // For " Key = old" this keeps " Key = " and puts the new value after it; the rest of
            // the old line goes, trailing blanks included.
            out.append(line.text.substr(0, valueStart)).append(value).append(line.terminator);
            continue;
        }
        out.append(line.text).append(line.terminator);
        if (at.sectionFound && !at.keyFound && i == at.lastNonBlankLine) {
            // A last line without a newline would otherwise run together with the entry.
            if (line.terminator.empty()) out.append(eol);
            out.append(entry).append(eol);
        }
    }
    // A blank line parts the new section from what stands before it. Setting y=2 in section b of
    // "[a]\nx=1" ends the open line, adds an empty one and gives "[a]\nx=1\n\n[b]\ny=2\n".
    if (!at.sectionFound) {
        if (!lines.empty()) {
            if (lines.back().terminator.empty()) out.append(eol);
            if (!Trim(lines.back().text).empty()) out.append(eol);
        }
        out.append("[").append(section).append("]").append(eol).append(entry).append(eol);
    }
    return out;
}

}  // namespace

std::string ProfileReadString(const std::string& file, const std::string& section, const std::string& key,
                              const std::string& fallback) {
    // A key that is there with no value gives an empty text, not the fallback.
    return Lookup(file, section, key).value_or(fallback);
}

int ProfileReadInt(const std::string& file, const std::string& section, const std::string& key, int fallback) {
    const std::optional<std::string> text = Lookup(file, section, key);
    if (!text) return fallback;
    // Text after the number is dropped: "12 ms" gives 12, while "ms" gives the fallback.
    return ParseLeadingInt(*text).value_or(fallback);
}

WriteResult ProfileWriteString(const std::string& file, const std::string& section, const std::string& key,
                               const std::string& value) {
    // Each call reads and replaces the whole file, so several keys are better set through one
    // writer.
    ProfileSectionWriter writer(file, section);
    writer.String(key, value);
    return writer.Commit();
}

WriteResult ProfileWriteInt(const std::string& file, const std::string& section, const std::string& key, int value) {
    return ProfileWriteString(file, section, key, std::to_string(value));
}

ProfileSectionWriter::ProfileSectionWriter(std::string file, std::string section)
    : file_(std::move(file)), section_(std::move(section)) {}

// Applies to entries added from now on; earlier ones hold their own copy of the section.
void ProfileSectionWriter::Section(std::string section) { section_ = std::move(section); }

void ProfileSectionWriter::String(const std::string& key, const std::string& value) {
    // Nothing is checked or written until Commit().
    entries_.push_back({section_, key, value});
}

void ProfileSectionWriter::Int(const std::string& key, int value) { String(key, std::to_string(value)); }

WriteResult ProfileSectionWriter::Commit() const {
    // All entries are checked before the file is read, so a single bad one leaves the file as it
    // was and the good ones unwritten.
    for (const Entry& entry : entries_) {
        if (!Writable(Trim(entry.section), Trim(entry.key), entry.value)) return WriteResult::Failed(EINVAL);
    }
    std::string content;
    // A missing file is no failure: `content` is then empty and the entries start a new file.
    if (ReadWholeFile(file_, content) == ReadResult::Failed) return WriteResult::Failed(errno);
    // Each entry works on the result of the one before, so a new section is added once and the
    // last of two equal keys wins.
    for (const Entry& entry : entries_)
        content = WithKeySet(content, Trim(entry.section), Trim(entry.key), entry.value);
    return ReplaceFileAtomically(file_, content);
}

}  // namespace platform
