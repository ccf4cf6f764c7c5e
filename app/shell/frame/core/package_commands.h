#pragma once
// The device list's configuration package commands (export and import) as the
// main window runs them once the user has chosen the package file: the
// product folder packed into the file, or the package put in place of the
// set-up and the device list loaded again. The outcome is told to the user
// through the user prompt.
#include <functional>
#include <string>

#include "acquisition/device_db/device_database.h"

namespace frame {

// The file dialogs' filter ("配置文件(*.ZPK)|*.ZPK||"), default extension
// ("ZPK"), first folder ([System] AccessPath up to its last '/') and title
// ("导出配置" to export, else "导入配置").
std::string PackageFilter();
std::string PackageExtension();
std::string PackageDialogFolder();
std::string PackageDialogTitle(bool exporting);

// Takes the device rows of a freshly loaded database into the global port
// list (which empties it first).
using ApplyDeviceList = std::function<void(const device_db::DeviceList& devices)>;

// Loads the device database at its path as start-up does (created when
// missing; an unreadable one kept aside only when the user agrees), and hands
// its rows to `apply`. Declined: the user kept the unreadable database and
// goes on without its list, as the question says; Failed: there is no list.
enum class DeviceListLoad { Loaded, Declined, Failed };
DeviceListLoad LoadDeviceList(const ApplyDeviceList& apply);

// Packs the product folder into `packagePath`; a failure is told to the user.
bool ExportConfigPackageTo(const std::string& packagePath);

// Puts the package in place of the set-up and loads the device list from it;
// the user is told what happened (a refused package changes nothing).
bool ImportConfigPackageFrom(const std::string& packagePath, const ApplyDeviceList& apply);

}  // namespace frame
