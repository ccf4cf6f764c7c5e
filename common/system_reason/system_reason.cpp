#include "system_reason/system_reason.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace system_reason {
namespace {

// Every reason that opening, configuring, reading, writing, moving or
// closing a file, a folder, a serial port or a socket can give. On Linux
// EWOULDBLOCK is EAGAIN and ENOTSUP is EOPNOTSUPP, so each has one row.
constexpr ChineseReason kReasons[] = {
    // Disks, files and folders.
    {ENOSPC, "设备上没有剩余空间"},    // a full disk
    {EDQUOT, "超出磁盘配额"},          // the user's quota used up
    {EMFILE, "本程序打开的文件过多"},  // the program's descriptor limit
    {ENFILE, "系统打开的文件过多"},    // the system's
    {EACCES, "权限不足"},              // a folder or port of another user
    {EPERM, "操作不被允许"},
    {ENOENT, "文件或文件夹不存在"},  // also a serial port's device path
    {EROFS, "只读文件系统"},
    {EEXIST, "文件已存在"},
    {EISDIR, "是文件夹，不是文件"},
    {ENOTDIR, "路径中有一级不是文件夹"},
    {ENOTEMPTY, "文件夹不是空的"},
    {ENAMETOOLONG, "文件名过长"},
    {ELOOP, "符号链接的层数过多"},
    {EFBIG, "文件过大"},
    {EOVERFLOW, "数值超出可表示的范围"},  // a file too large for the call
    {ETXTBSY, "文件正在被执行"},
    {EXDEV, "不能跨文件系统移动或链接"},  // a rename onto another disk
    {EMLINK, "链接数过多"},
    {ENOLCK, "没有可用的文件锁"},
    {ESPIPE, "该文件不能定位"},  // a pipe or socket
    {ESTALE, "网络文件已失效"},  // a file of a network share
    {EIO, "输入/输出错误"},
    // Serial ports and other devices.
    {EBUSY, "设备或资源忙"},         // a serial port another program holds
    {ENODEV, "设备不存在"},          // an adapter pulled out
    {ENXIO, "设备或地址不存在"},     // likewise
    {ENOTTY, "不是串口或终端设备"},  // a serial port's name that names something else
    // Connections.
    {ECONNREFUSED, "连接被拒绝"},  // nobody listens at the TCP port
    {ETIMEDOUT, "连接超时"},
    {EHOSTUNREACH, "主机不可达"},
    {ENETUNREACH, "网络不可达"},
    {EHOSTDOWN, "主机不在线"},
    {ENETDOWN, "网络已断开"},
    {ENETRESET, "网络重置，连接已断开"},
    {ECONNRESET, "连接被对方重置"},
    {ECONNABORTED, "连接被本机中止"},
    {EPIPE, "管道或连接已断开"},
    {ENOTCONN, "连接尚未建立"},
    {EISCONN, "连接已经建立"},
    {EALREADY, "连接正在建立中"},
    {EINPROGRESS, "操作正在进行中"},
    {EADDRINUSE, "地址已被使用"},
    {EADDRNOTAVAIL, "地址不可用"},
    {EAFNOSUPPORT, "不支持该地址类型"},
    {EPROTONOSUPPORT, "不支持该协议"},
    {EPROTOTYPE, "协议类型与套接字不符"},
    {EPROTO, "协议错误"},
    {ENOPROTOOPT, "协议不支持该选项"},
    {ENOTSOCK, "不是套接字"},
    {EDESTADDRREQ, "需要目标地址"},
    {EMSGSIZE, "消息过长"},
    {ENOBUFS, "缓冲区空间不足"},
    // Any of them.
    {ENOMEM, "内存不足"},
    {EAGAIN, "资源暂时不可用"},
    {EINTR, "操作被中断"},
    {ECANCELED, "操作已取消"},
    {EINVAL, "参数无效"},
    {EBADF, "文件描述符无效"},
    {EFAULT, "内存地址无效"},
    {EOPNOTSUPP, "不支持该操作"},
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
