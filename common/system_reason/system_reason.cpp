#include "system_reason/system_reason.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace system_reason {
namespace {

constexpr ChineseReason kReasons[] = {
    {ENOSPC, "设备上没有剩余空间"},    // a full disk
    {EDQUOT, "超出磁盘配额"},          // the user's quota used up
    {EMFILE, "本程序打开的文件过多"},  // the program's descriptor limit
    {ENFILE, "系统打开的文件过多"},    // the system's
    {EACCES, "权限不足"},              // a folder or port of another user
    {EPERM, "操作不被允许"},
    {ENOENT, "文件或文件夹不存在"},  // also a serial port's device path
    {EROFS, "只读文件系统"},
    {ECONNREFUSED, "连接被拒绝"},  // nobody listens at the TCP port
    {ETIMEDOUT, "连接超时"},
    {EHOSTUNREACH, "主机不可达"},
    {ENETUNREACH, "网络不可达"},
    {EBUSY, "设备或资源忙"},      // a serial port another program holds
    {ENODEV, "设备不存在"},       // an adapter pulled out
    {ENXIO, "设备或地址不存在"},  // likewise
    {EIO, "输入/输出错误"},
};

}  // namespace

std::span<const ChineseReason> ChineseReasons() { return kReasons; }

int ChineseReasonIndex(int error) {
    const auto* found = std::find_if(std::begin(kReasons), std::end(kReasons),
                                     [error](const ChineseReason& r) { return r.error == error; });
    return found == std::end(kReasons) ? -1 : static_cast<int>(found - std::begin(kReasons));
}

std::string SystemWords(int error) {
    char buffer[256] = {};
    // The GNU strerror_r returns its text, which need not be the buffer.
    return strerror_r(error, buffer, sizeof buffer);
}

std::string SimplifiedReason(int error) {
    return ReasonText(error, [](std::size_t place) { return kReasons[place].simplified; });
}

}  // namespace system_reason
