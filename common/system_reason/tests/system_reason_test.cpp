// The reasons a user meets in Chinese, the rest in the system's own words.
#include "system_reason/system_reason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <set>

namespace {

// Pins the exact wording, so rewording an entry of the table means changing this list as well.
TEST(SystemReason, TheReasonsUsersMeetAreInSimplifiedChinese) {
    const struct {
        int error;
        const char* words;
    } kCases[] = {
        {ENOSPC, "设备上没有剩余空间"}, {EMFILE, "本程序打开的文件过多"}, {EACCES, "权限不足"},
        {ENOENT, "文件或文件夹不存在"}, {EROFS, "只读文件系统"},          {ECONNREFUSED, "连接被拒绝"},
        {ETIMEDOUT, "连接超时"},        {EHOSTUNREACH, "主机不可达"},     {ENETUNREACH, "网络不可达"},
        {EBUSY, "设备或资源忙"},        {ENODEV, "设备不存在"},           {EIO, "输入/输出错误"},
        {ENOTTY, "不是串口或终端设备"}, {EISDIR, "是文件夹，不是文件"},   {ECONNRESET, "连接被对方重置"},
    };
    // c.words is compared with a std::string, so the contents are compared and not the pointers;
    // the errno after << names the failing case.
    for (const auto& c : kCases) EXPECT_EQ(system_reason::SimplifiedReason(c.error), c.words) << c.error;
}

// What the system calls on a file, a folder, a serial port and a socket can
// give, by call (their manual pages); none reaches a user in English.
TEST(SystemReason, EveryReasonOfFilesPortsAndSocketsIsWorded) {
    const struct {
        const char* calls;
        // The array behind each list lives as long as kCalls because the lists are initialized
        // directly in its braces; assigning a braced list to this member later would leave it
        // dangling.
        std::initializer_list<int> errors;
    } kCalls[] = {
        {"open, creat, mkdir", {EACCES, EBUSY,      EDQUOT,       EEXIST, EFAULT, EFBIG,   EINTR,  EINVAL, EISDIR,
                                ELOOP,  EMFILE,     ENAMETOOLONG, ENFILE, ENODEV, ENOENT,  ENOMEM, ENOSPC, ENOTDIR,
                                ENXIO,  EOPNOTSUPP, EOVERFLOW,    EPERM,  EROFS,  ETXTBSY, EAGAIN, EMLINK}},
        {"read, write, fsync, close, lseek, ftruncate",
         {EAGAIN, EBADF, EDESTADDRREQ, EDQUOT, EFAULT, EFBIG, EINTR, EINVAL, EIO, EISDIR, ENOSPC, EPERM, EPIPE, ESPIPE,
          EROFS, ESTALE}},
        {"rename, link, unlink, rmdir",
         {EACCES, EBUSY, EDQUOT, EISDIR, ELOOP, EMLINK, ENAMETOOLONG, ENOENT, ENOMEM, ENOSPC, ENOTDIR, ENOTEMPTY,
          EEXIST, EPERM, EROFS, EXDEV}},
        {"tcgetattr, tcsetattr, ioctl, flock (a serial port)",
         {EBADF, EINTR, EINVAL, EIO, ENOTTY, EWOULDBLOCK, ENOLCK, ENODEV, ENXIO}},
        {"socket, connect, setsockopt",
         {EACCES,          EAFNOSUPPORT, EINVAL,     EMFILE,        ENFILE,   ENOBUFS,    ENOMEM,
          EPROTONOSUPPORT, EPERM,        EADDRINUSE, EADDRNOTAVAIL, EAGAIN,   EALREADY,   ECONNREFUSED,
          EINPROGRESS,     EINTR,        EISCONN,    ENETUNREACH,   ENOTSOCK, EPROTOTYPE, ETIMEDOUT,
          EHOSTUNREACH,    EHOSTDOWN,    ENETDOWN,   ENOPROTOOPT,   ECANCELED}},
        {"send, recv, poll",
         {ECONNRESET, ECONNABORTED, ENETRESET, ENOTCONN, EMSGSIZE, EPIPE, EPROTO, EOPNOTSUPP, ENOBUFS, ENOMEM,
          ETIMEDOUT, EHOSTUNREACH}},
    };
    for (const auto& call : kCalls) {
        // Errors may repeat between calls. EAGAIN and EWOULDBLOCK are one number on Linux, so a
        // single entry serves both, and a second entry for the alias would break
        // EachErrorHasOnePlace.
        for (const int error : call.errors) {
            // Checks that a place exists, not what the words are. EXPECT lets one run list all the
            // unworded errors, where ASSERT would stop at the first.
            EXPECT_GE(system_reason::ChineseReasonIndex(error), 0)
                << call.calls << ": " << std::strerror(error) << " (" << error << ")";
        }
    }
}

TEST(SystemReason, OtherReasonsKeepTheSystemsWords) {
    // Besides real errno values the list holds 0, which is no error, and 9999, far above Linux's
    // errno values: the lookup must give -1 for these too and not a neighbouring place.
    for (const int error : {EDOM, ECHILD, ERANGE, 0, 9999}) {
        EXPECT_EQ(system_reason::ChineseReasonIndex(error), -1) << error;
        // With the index at -1, ReasonText falls through to SystemWords, which has to match
        // strerror even for a number the C library does not know.
        EXPECT_EQ(system_reason::SimplifiedReason(error), std::strerror(error)) << error;
    }
}

// A text table numbers the reasons by place: each error has one place.
TEST(SystemReason, EachErrorHasOnePlace) {
    std::set<int> errors;
    const auto reasons = system_reason::ChineseReasons();
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        // insert().second is false when the errno is already in the set, so a duplicate entry is
        // reported by its number.
        EXPECT_TRUE(errors.insert(reasons[i].error).second) << reasons[i].error;
        // The round trip must end at the same place: were one errno at places 3 and 7, the lookup
        // could return just one of them and the other would fail here.
        EXPECT_EQ(system_reason::ChineseReasonIndex(reasons[i].error), static_cast<int>(i));
    }
}

}  // namespace
