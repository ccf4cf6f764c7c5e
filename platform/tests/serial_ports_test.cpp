// Serial port names: COMn and /dev paths, and listing the ports of a /dev tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "platform/serial_ports.h"
#include "serial_port_listing.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::ListSerialPortsUnder;
using platform::SerialDevicePath;
using Names = std::vector<std::string>;

TEST(SerialPorts, DevicePath) {
    struct Case {
        std::string name;
        std::string expected;
    };
    // COMn maps to ttyS(n-1) for n from 1 to 256, in either case and without sign, space or
    // leading zero. Paths under /dev/ come back unchanged unless a whole component is "..", which
    // is why "..hidden" passes. The explicit length 22 keeps the bytes after the embedded NUL,
    // which a plain literal would drop.
    const Case cases[] = {
        {"COM1", "/dev/ttyS0"},
        {"com12", "/dev/ttyS11"},
        {"Com2", "/dev/ttyS1"},
        {"COM256", "/dev/ttyS255"},
        {"COM0", ""},
        {"COM257", ""},
        {"COM01", ""},
        {"COM", ""},
        {"COM-1", ""},
        {"COM+1", ""},
        {"COM1x", ""},
        {"COM 1", ""},
        {"COM99999999999999999999", ""},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"/dev/pts/3", "/dev/pts/3"},
        {"/dev/serial/by-id/usb-FTDI_FT232R-if00-port0", "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"},
        {"/dev/..hidden", "/dev/..hidden"},
        {"/dev/../etc/passwd", ""},
        {"/dev/serial/../../etc/passwd", ""},
        {"/dev/pts/..", ""},
        {std::string("/dev/ttyS0\0/etc/passwd", 22), ""},
        {"/devices/ttyS0", ""},
        {"/tmp/x", ""},
        {"", ""},
        {"ttyUSB0", ""},
        {"dev/ttyUSB0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SerialDevicePath(c.name), c.expected);
    }
}

class SerialPortList : public testing::Test {
protected:
    // An empty ordinary file stands in for a device node, so these tests need no hardware and rest
    // on names alone.
    void Device(const std::string& name) { platform_tests::WriteBytes(root_ + "/" + name, ""); }
    void Link(const std::string& name, const std::string& target) {
        // Does nothing when the folder exists, so a test can add several links; without a Link
        // call there is no by-id folder at all.
        fs::create_directories(root_ + "/serial/by-id");
        // The target need not exist. A relative one resolves from the link's own folder, so
        // "../../ttyUSB1" leads back to root_.
        fs::create_symlink(target, root_ + "/serial/by-id/" + name);
    }

    // Must stay declared before root_, whose initializer calls folder_.path().
    testing_support::TempFolder folder_;
    const std::string root_ = folder_.path();
};

TEST_F(SerialPortList, OrderAndNumericSort) {
    // Created out of order to show that USB ports come first, then ACM, then ttyS, each by number,
    // so ttyS2 precedes ttyS10. Names without a purely numeric ending after one of these prefixes
    // are left out.
    for (const char* name : {"ttyS10", "ttyS2", "ttyS0", "ttyS1", "ttyACM11", "ttyACM2", "ttyUSB3", "ttyUSB0", "tty0",
                             "ttyS", "ttySAC0", "ttyUSBx1", "console"}) {
        Device(name);
    }
    fs::create_directories(root_ + "/serial/by-path");
    EXPECT_EQ(ListSerialPortsUnder(root_),
              (Names{root_ + "/ttyUSB0", root_ + "/ttyUSB3", root_ + "/ttyACM2", root_ + "/ttyACM11", root_ + "/ttyS0",
                     root_ + "/ttyS1", root_ + "/ttyS2", root_ + "/ttyS10"}));
}

TEST_F(SerialPortList, ByIdLinksFirstAndEachDeviceOnce) {
    for (const char* name : {"ttyUSB0", "ttyUSB1", "ttyACM0", "ttyS0"}) Device(name);
    Link("usb-FTDI_FT232R_A-if00-port0", "../../ttyUSB1");  // relative, as udev makes them
    Link("usb-Arduino_Uno-if00", root_ + "/ttyACM0");
    Link("usb-Unplugged-if00-port0", "../../ttyUSB7");  // dangling: not present
    // Links come sorted by name, and the devices they reach, ttyUSB1 and ttyACM0, are not repeated
    // under their plain names.
    EXPECT_EQ(ListSerialPortsUnder(root_),
              (Names{root_ + "/serial/by-id/usb-Arduino_Uno-if00", root_ + "/serial/by-id/usb-FTDI_FT232R_A-if00-port0",
                     root_ + "/ttyUSB0", root_ + "/ttyS0"}));
}

TEST_F(SerialPortList, TwoLinksToOneDeviceListItOnce) {
    Device("ttyUSB0");
    Link("usb-B", "../../ttyUSB0");
    Link("usb-A", "../../ttyUSB0");
    // Of two links to one device the first by name is kept, although usb-B was made first.
    EXPECT_EQ(ListSerialPortsUnder(root_), (Names{root_ + "/serial/by-id/usb-A"}));
}

TEST_F(SerialPortList, MissingFolders) {
    EXPECT_TRUE(ListSerialPortsUnder(root_).empty());
    Device("ttyS0");
    EXPECT_EQ(ListSerialPortsUnder(root_), (Names{root_ + "/ttyS0"}));
    // A root that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(ListSerialPortsUnder(root_ + "/missing").empty());
}

TEST(SerialPorts, ListOfThisComputer) {
    const Names ports = platform::ListSerialPorts();
    // The ports depend on the machine, so only general properties are checked: the set is as large
    // as the list only without duplicates. An empty list passes too.
    EXPECT_EQ(std::set<std::string>(ports.begin(), ports.end()).size(), ports.size());
    for (const std::string& port : ports) EXPECT_EQ(SerialDevicePath(port), port);
}

}  // namespace
