// One rule for the length of a configuration file, said the same way by every
// family: a file of another length than the model's files have is refused
// naming its length and the length a save gives; a file of the length a save
// gives whose bytes behind the configuration are not zero is refused naming
// its length and the configuration's. Files of both lengths a model's files
// have open.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host_test_support.h"
#include "temp_folder.h"

namespace cfghost {
namespace {

struct LengthCase {
    const char* plugin;
    std::size_t length;  // of a file of zeros
    bool tail;           // its last byte not zero
    const char* reason;  // "" when it opens
};

class FileLength : public cfghost_testing::HostTest<> {};

TEST_F(FileLength, TheReasonNamesTheFilesLengthAndTheExpectedOneInEveryFamily) {
    const LengthCase cases[] = {
        {"T6BS776_en", 8192, true,
         "The file holds 8192 bytes; a T6BS776 configuration holds 8104, and only zeros behind them, but this file "
         "holds other bytes there."},
        {"T6BS776_en", 8000, false, "The file holds 8000 bytes; a T6BS776 configuration holds 8192."},
        {"T6BS776_en", 8192, false, ""},
        {"T6BS776_en", 8104, false, ""},
        {"T3BS550_en", 4314, true,
         "The file holds 4314 bytes; a T3BS550 configuration holds 4312, and only zeros behind them, but this file "
         "holds other bytes there."},
        {"T3BS550_en", 4313, false, "The file holds 4313 bytes; a T3BS550 configuration holds 4314."},
        {"K55T774_cn", 1000, false, "文件有 1000 字节，K55T774 组态应有 1120 字节。"},
        {"K55T774_cn", 1120, true, "文件有 1120 字节；K55T774 组态只有 844 字节，其后全为零，本文件其后却有非零字节。"},
        {"T7BS740_en", 2048, true,
         "The file holds 2048 bytes; a T7BS740 configuration holds 680, and only zeros behind them, but this file "
         "holds other bytes there."},
        {"T7BS740_en", 680, false, ""},
        {"K04T774_en", 19973, false, "The file holds 19973 bytes; a K04T774 configuration holds 19972."},
        {"W54N74x_cn", 151, false, "文件有 151 字节，W54N74x 组态应有 152 字节。"},
    };
    testing_support::TempFolder folder;
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(std::string(c.plugin) + " " + std::to_string(c.length));
        messages.informed.clear();
        const std::string path = folder.path() + "/file.cfg";
        std::string bytes(c.length, '\0');
        if (c.tail) bytes.back() = '\x01';
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        HostOptions options;
        options.plugin = cfghost_testing::PluginFile(c.plugin);
        HostWindow host(options);
        const bool opened = host.OpenConfigFile(path);
        EXPECT_EQ(opened, std::string(c.reason).empty());
        if (opened) continue;
        ASSERT_EQ(messages.informed.size(), 1u);
        const std::string& message = messages.First();
        EXPECT_EQ(message.substr(message.find('\n') + 1), c.reason) << message;
    }
}

}  // namespace
}  // namespace cfghost
