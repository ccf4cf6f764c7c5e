#pragma once
// A folder of real history files for the search tests:
//
//   root/a.VGY          tags 位置:A区, 介质:温度, an unused slot and one past the count
//   root/broken.VGY     not a history file
//   root/link.VGY       link to sub/b.vgy
//   root/notes.txt      not of a registered type
//   root/outside        link to a folder outside the tree holding d.VGY
//   root/sub/b.vgy      lower-case extension; tags 位置:B区 and a name and
//                       text that fill their fields without a zero byte
//   root/sub/deeper/c.VGY  tags present but the tag flag off
//   root/sub/loop       link to root/sub's parent (a loop)
#include <filesystem>
#include <string>

#include "tagged_history.h"

namespace tools_test {

inline constexpr char kFullName[] = "ABCDEFGHIJKLMNOP";  // 16 bytes, no room for a zero

class SearchTree {
public:
    explicit SearchTree(const TaggedHistory& files);
    const std::string& root() const { return root_; }
    std::string Path(const std::string& relative) const { return root_ + "/" + relative; }

private:
    std::string root_;
};

}  // namespace tools_test
