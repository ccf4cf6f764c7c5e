#pragma once
// Files opened together (several chosen in the file search, dropped on the
// window, named on the command line or handed over by a later start) that a
// document refuses are told in one message when the last of them has been
// tried, each file with its reason, instead of a box for each that the user
// has to click away in turn. A file opened by itself is told at once, as
// before. No window: the message goes to the program's prompt.
#include <cstddef>
#include <string>
#include <vector>

namespace views {

struct OpenRefusal {
    std::string path;
    std::string reason;  // the analyzer's; empty when it gives none
};

// Gathers the refusals of the files opened while it lives and tells them
// when it ends. User-interface thread; one gathers at a time (a batch opened
// while another gathers takes the refusals until it ends; the message of one
// that ended may run the event loop, which may bring another).
class OpenRefusalBatch {
public:
    OpenRefusalBatch();
    ~OpenRefusalBatch();
    OpenRefusalBatch(const OpenRefusalBatch&) = delete;
    OpenRefusalBatch& operator=(const OpenRefusalBatch&) = delete;

private:
    friend std::string RefusalToTellNow(OpenRefusal refusal);

    OpenRefusalBatch* outer_;
    std::vector<OpenRefusal> refusals_;
};

// What a document tells of a file it refused: nothing now when a batch
// gathers it, else the message of that one file (RefusalsMessage).
std::string RefusalToTellNow(OpenRefusal refusal);

// A message names at most this many files, so that it fits a screen (each
// takes three or four lines, a reason that counts descriptors two); every
// file is in its details then.
inline constexpr std::size_t kRefusalsNamed = 6;

struct OpenRefusalsMessage {
    std::string text;
    std::string details;  // every file and its reason, when the text names only the first
};

// One file: as it is told alone ("文件打开失败", the path, the reason, a line
// each). Several: how many, then each path with its reason under it.
OpenRefusalsMessage RefusalsMessage(const std::vector<OpenRefusal>& refusals);

}  // namespace views
