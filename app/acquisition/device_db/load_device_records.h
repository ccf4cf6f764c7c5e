#pragma once
// The device list as start-up and a package import load it: the database is
// created when it is missing, and a database that cannot be read is never
// deleted. The user is told why it failed and asked whether to go on with an
// empty list; only then is it renamed aside ("EquipList.VLB.bad-<time>", with
// its journal) and an empty one made in its place. Rows that do not fit their
// records are named to the user in one message.
#include <functional>
#include <optional>
#include <string>

#include "acquisition/device_db/device_database.h"

namespace device_db {

// How the load speaks to the user (the program's message boxes; tests answer
// for themselves).
struct LoadPrompts {
    // A question answered yes (true) or no.
    std::function<bool(const std::string& text)> ask;
    std::function<void(const std::string& text)> warn;
};

// The ports and instruments of the database; nothing when there is no list
// (the database could not be made, or the user kept the unreadable one and
// declined to start empty, which sets *declined), and the file is then as it
// was.
std::optional<DeviceList> LoadDeviceRecords(CDeviceDatabase& database, const LoadPrompts& prompts,
                                            bool* declined = nullptr);

}  // namespace device_db
