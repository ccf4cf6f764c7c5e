#include "acquisition/acquisition_control.h"

#include <memory>

#include "acquisition/acquisition_texts.h"
#include "acquisition/data_folders.h"
#include "acquisition/descriptor_budget.h"
#include "acquisition/engine_host.h"
#include "acquisition/history_saving.h"
#include "acquisition/instrument.h"
#include "acquisition/port.h"
#include "platform/open_files.h"

namespace acquisition {

AcquisitionControl::AcquisitionControl(EngineHost& host) : host_(host), ports_(host.Timers()) {}

namespace {

// An instrument a start of the target would set acquiring.
bool Startable(int target, const CQZEquip& instrument) {
    return CQZModule::Selects(target, instrument) && !instrument.Disabled() && instrument.State() == kStateConfigured;
}

}  // namespace

AcquisitionControl::StartResult AcquisitionControl::StartAll() {
    startNotice_.clear();
    if (ports_.GetDeviceCount() <= 0) return StartResult::NothingToStart;
    StartWithinLimit(-1, kAllInstruments);
    return StartedOrNot(-1, false);
}

AcquisitionControl::StartResult AcquisitionControl::StartPort(int portId, int target) {
    startNotice_.clear();
    const CQZModule* port = ports_.FindPort(portId);
    if (port == nullptr) return StartResult::NothingToStart;
    const bool acquiredBefore = port->State() == kStateAcquiring;
    StartWithinLimit(portId, target);
    return StartedOrNot(portId, acquiredBefore);
}

AcquisitionControl::StartResult AcquisitionControl::StartedOrNot(int portId, bool acquiredBefore) {
    bool acquiring = false;
    bool unconfigured = false;
    ports_.ForEachPort([&](const CQZModule& port) {
        if (portId != -1 && port.Id() != portId) return;
        port.ForEachDevice([&](const CQZEquip& instrument) {
            acquiring = acquiring || instrument.State() == kStateAcquiring;
            if (!instrument.Disabled() && instrument.State() == kStateIdle) unconfigured = true;
        });
    });
    if (acquiring) return StartResult::Started;
    // A port left acquiring nothing would refuse to read the configurations
    // the user is now told to read.
    if (portId == -1) {
        ports_.StopAll(-1, kSaveNone);
    } else if (CQZModule* port = ports_.FindPort(portId);
               port != nullptr && !acquiredBefore && port->State() == kStateAcquiring) {
        port->Stop(kSaveNone, kAllInstruments);
    }
    return unconfigured ? StartResult::NoneConfigured : StartResult::NothingToStart;
}

void AcquisitionControl::StartWithinLimit(int portId, int target) {
    // Every line: a start from a port's own menu counts the others for the
    // limit it advises, which has to start them all after a restart.
    std::vector<CQZModule*> ports;
    std::vector<LineToStart> lines;
    ports_.ForEachPort([&](CQZModule& port) {
        LineToStart line;
        line.asked = portId == -1 || port.Id() == portId;
        line.holdsLine = port.LinkOpen() || port.State() == kStateAcquiring;
        const int started = line.asked ? target : kAllInstruments;
        port.ForEachDevice([&](const CQZEquip& instrument) { line.instruments += Startable(started, instrument); });
        ports.push_back(&port);
        lines.push_back(line);
    });
    const platform::DescriptorUse use = DescriptorsForAStart();
    const StartBudget budget = PlanStart(lines, use);
    std::vector<std::string> leftOut;
    const std::string why =
        app_text::FormatText(app_text::LoadString(IDS_NOT_STARTED_FOR_DESCRIPTORS), {std::to_string(use.limit)});
    for (size_t i = 0; i < ports.size(); ++i) {
        if (!lines[i].asked) continue;
        if (budget.starts[i]) {
            ports[i]->Start(target);
            continue;
        }
        ports[i]->ForEachDevice([&](CQZEquip& instrument) {
            if (!Startable(target, instrument)) return;
            instrument.SetStatusText(why);
            leftOut.push_back(instrument.Name());
        });
    }
    if (budget.linesLeftOut > 0) {
        startNotice_ = ShortOfDescriptorsText(budget, use, leftOut);
        host_.Post(Notice::DeviceListChanged);
    }
}

AcquisitionControl::StartResult AcquisitionControl::StartSingle(const CModbusR::_tagCommParam& link,
                                                                const _tagEquipParam& instrument) {
    // A port 1 still there acquires already.
    CQZModule* port = ports_.AddPort(std::make_unique<CQZModule>(host_, kSinglePortId, kSinglePortName, 1, link));
    if (port == nullptr) return StartResult::NothingToStart;
    port->AddDevice(
        std::make_unique<CQZEquip>(host_, kSingleInstrumentId, kSingleInstrumentName, kSinglePortId, instrument));
    startFailure_.clear();
    if (port->Connect(kAllInstruments) != 0) return StartResult::Started;
    const std::string lineFailed = app_text::LoadString(IDS_REALTIME_FAILED);
    if (const CQZEquip* read = port->FindDevice(kSingleInstrumentId);
        read != nullptr && read->Data() && read->Data()->WriteFault().Faulted()) {
        // The configuration was read but could not be saved: the line worked.
        startFailure_ = read->StatusText();
    } else if (port->State() == kStateFailed && !port->LinkOpen() && !port->StatusText().empty() &&
               port->StatusText() != lineFailed) {
        // A link that did not open has said why in the port's status.
        startFailure_ = lineFailed + "\n" + port->StatusText();
    } else {
        startFailure_ = lineFailed;
    }
    ports_.DeletePort(kSinglePortId);
    return StartResult::Failed;
}

std::vector<AcquisitionControl::UnusableFolder> AcquisitionControl::UnusableSaveFolders() const {
    std::vector<UnusableFolder> unusable;
    _tagSaveParam param{};
    LoadSaveParam(&param);
    if (host_.MultiDevice() || param.Autoflag != 0) {
        if (const int error = CheckSaveFolder(param.SavePath)) unusable.push_back({param.SavePath, error, false});
    }
    const std::string backups = TempStoreFolder();
    if (const int error = CheckSaveFolder(backups)) unusable.push_back({backups, error, true});
    return unusable;
}

std::vector<SaveOutcome> AcquisitionControl::StopAll(int saveKind) {
    std::vector<SaveOutcome> outcomes;
    ports_.StopAll(-1, saveKind, &outcomes);
    return outcomes;
}

std::vector<SaveOutcome> AcquisitionControl::StopSingle(int saveKind) {
    std::vector<SaveOutcome> outcomes;
    ports_.StopAll(kSinglePortId, saveKind, &outcomes);
    ports_.DeletePort(kSinglePortId);
    return outcomes;
}

std::vector<SaveOutcome> AcquisitionControl::SaveBeforeExit() {
    std::vector<SaveOutcome> outcomes;
    // The end came through the event loop of a stop's progress or question:
    // the ports must outlive that stop, which finishes first.
    if (ports_.StopUnderWay()) return outcomes;
    // Stopping first waits for the fetch under way, so no value arrives
    // between the save and the end of the ports.
    ports_.StopAll(-1, kSaveBackup, &outcomes);
    // A connecting port is cancelled; it goes once its thread has ended
    // (StoppingPorts, or at the latest with this object).
    ports_.ClearPorts();
    return outcomes;
}

}  // namespace acquisition
