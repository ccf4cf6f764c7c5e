#pragma once
// The name check of the port and device dialogs: an empty name, a name too
// long for the folder its files are saved in, and a name the database already
// holds are refused with the label as the dialog shows it; a database that
// cannot answer refuses too, since the name may be taken.
#include <QString>
#include <functional>

#include "acquisition/device_db/device_database.h"

namespace devices {

// True when the name may be stored; otherwise the user has been told why.
bool NameAccepted(const QString& name, const QString& label, const std::function<device_db::NameCheck()>& check,
                  const device_db::CDeviceDatabase& database);

// Tells the user that the device database failed, with its reason.
void TellDatabaseFailure(const device_db::CDeviceDatabase& database);

}  // namespace devices
