// Every configuration plug-in of the build through the host's window against
// its simulated instrument, one row each: the configuration filled (uploaded,
// or opened from a file, or new), every list and field of its pages chosen or
// typed again as shown without changing a byte, one field changed on a page or
// in the saved file, downloaded, and read back by a second host; the
// instrument then holds the change and nothing else, and the commit when its
// family commits. A family whose download needs Config.ini settings refuses
// with the plug-in's reason without them and leaves the instrument as it was,
// and a wrong setting is refused by the instrument. Every other row shows one
// refusal of its plug-in with its reason. What a model can never do (K04's new
// configuration, H84C74x's upload) is shown unavailable with the reason.
//
// A new model is one row: its plug-in file, the model the simulator plays and
// the field to change (through the saved file while it has no page), as the
// T-series and K55 rows below show.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host_test_support.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "plugin_library.h"
#include "sim/personalities.h"
#include "temp_folder.h"

namespace cfghost {
namespace {

using cfghost_testing::RunTransfer;
using cfghost_testing::StartTransfer;
using cfghost_testing::WaitFor;
using Bytes = std::vector<uint8_t>;

// A change made as a user makes it: typed into an edit or chosen in a combo
// of a page, or, with no page index, put into the configuration file the host
// saves and opened again.
struct Edit {
    int tab = -1;
    const char* control = nullptr;
    const char* text = nullptr;  // typed, the combo's item chosen, or "on" for a check box ticked
    std::size_t at = 0;          // the file's byte
    std::string bytes{};         // put there
};

// Where the instrument keeps the change: bytes as they travel from a first
// register (high byte first), or in its byte memory; and registers that may
// change with it (the K55 checksums of its block).
struct Landing {
    uint32_t at{};
    std::string bytes{};
    bool byteMemory = false;
    std::vector<std::pair<uint16_t, uint16_t>> derived{};  // first register, count
};

// A Config.ini setting that the plug-in reads at Download and the simulated
// instrument checks: the value both hold, and one the instrument refuses.
struct Guard {
    const char* key;
    const char* value;
    const char* wrong;
};

// How a row without guards shows a refusal of its plug-in.
struct Refusal {
    enum Kind {
        kShortFile,     // a file of ten bytes is opened
        kFileRefused,   // the saved file, patched, is opened
        kFileDownload,  // the saved file, patched, is opened and downloaded
    } kind;
    std::size_t at = 0;  // the patch
    std::string bytes{};
    // The patch puts a value out of its field's range: asked about when the
    // file is opened and before its download.
    bool outOfRange = false;
    const char* reason = nullptr;  // what the message says besides the host's text
};

struct Row {
    std::string plugin{};  // the plug-in file's name without ".so"
    std::string sim{};     // the model the simulator plays
    std::vector<Edit> edits{};
    Landing landing{};
    bool tcp = true;
    const char* version = nullptr;  // firmware version given to the host
    const char* section = nullptr;  // the Config.ini section of the guards
    std::vector<Guard> guards{};
    std::optional<Refusal> refusal{};  // rows without guards
    std::string file{};                // filled from this file instead of an upload (rows that cannot upload)
    const char* noUpload =
        nullptr;               // why its instrument keeps nothing to upload (the plug-in's words); none: it uploads
    bool cancellable = false;  // its download offers Cancel
    // It makes a new configuration of its own; none: as its plug-in decides
    // (families whose defaults come with their pages).
    std::optional<bool> fresh{};
    // Its new configuration is a fully equipped instrument's (T6BS: 48
    // channels); read back from the simulated one, which has fewer, the
    // display groups name channels it lacks, and the host says so.
    bool fullyEquipped = false;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.plugin << " on " << row.sim; }

// --- the rows ---

Bytes Le32(uint32_t value) { return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)}; }

// An H84C74x composition file: methane 60 % and nitrogen 40 %, both present.
std::string GasFile() {
    Bytes image(168, 0);
    const Bytes ch4 = Le32(600000), n2 = Le32(400000);
    std::copy(ch4.begin(), ch4.end(), image.begin());
    std::copy(n2.begin(), n2.end(), image.begin() + 4);
    image[84] = image[88] = 1;
    return std::string(image.begin(), image.end());
}

// The K04 rows: the first input's filter typed on the input page; it lands in
// the data chain's word at byte 114, in tenths of a second.
Row K04Row(const char* plugin, const char* sim, bool tcp, const char* version, const char* shortFile) {
    return {.plugin = plugin,
            .sim = sim,
            .edits = {{.tab = 0, .control = "5052", .text = "2.5"}},
            .landing = {.at = 114 / 2, .bytes = std::string("\0\x19", 2)},
            .tcp = tcp,
            .version = version,
            .refusal = Refusal{.kind = Refusal::kShortFile, .reason = shortFile},
            .fresh = false};
}

// The T6BS rows: the alias typed on the system page; the commit word set.
Row T6BSRow(const char* plugin, const char* sim, bool tcp = true) {
    return {.plugin = plugin,
            .sim = sim,
            .edits = {{.tab = 0, .control = "5093", .text = "Boiler 2"}},
            .landing = {.at = 40000, .bytes = std::string("Boiler 2\0\0\0\0\0\0\0\0", 16)},
            .tcp = tcp,
            .section = "T6BS",
            .guards = {{"CommitWord", "0x5AA5", "0x5AA6"}},
            .cancellable = true,
            .fresh = true,
            .fullyEquipped = true};
}

// The T-series and K55 families: the alias typed on the system page of the
// T3BS, T7BS and T9BS models; in the others, whose pages come with their
// families, the alias (image bytes 24.., the system block at register 40000)
// or, in K55, the alias "Z" in the system block (image byte 2, register 1, its
// checksum in registers 26 and 27) changed in the saved file; each family's
// guards in the section its plug-ins read (T9HS its T3HS counterpart's, T9BS
// the T7BS one's).
std::vector<Row> TSeriesRows() {
    struct Family {
        const char* section;
        bool k55;
        std::vector<const char*> plugins;
    };
    const Family families[] = {
        {"T3BS", false, {"T3BS550_en", "T3BS550_cn", "T3BS552_en", "T3BS552_cn", "T3BS553_en", "T3BS553_cn",
                         "T3BS554_en", "T3BS554_cn", "T3BS555_en", "T3BS555_cn", "T3BS556_en", "T3BS557_en",
                         "T3BS557_cn", "T3BS558_en", "T3BS558_cn", "T3BS559_en", "T3BS559_cn", "T3BS575_en",
                         "T3BS575_cn", "T3BS578_en", "T3BS578_cn", "T3BS844_cn"}},
        {"T3HS",
         false,
         {"T3HS742_en", "T3HS742_cn", "T3HS748_en", "T3HS748_cn", "T3HS749_en", "T3HS749_cn", "T3HS772_en",
          "T3HS772_cn", "T3HS774_en", "T3HS774_cn", "T3HS775_en", "T3HS775_cn", "T3HS777_en", "T3HS777_cn",
          "T3HS778_en", "T3HS778_cn", "T3HS779_cn", "T3HS844_en",
          // T9HS on its T3HS counterpart.
          "T9HS742_en", "T9HS742_cn", "T9HS748_en", "T9HS748_cn", "T9HS749_en", "T9HS749_cn", "T9HS772_en",
          "T9HS772_cn", "T9HS774_en", "T9HS774_cn", "T9HS775_en", "T9HS775_cn", "T9HS777_en", "T9HS777_cn",
          "T9HS778_en", "T9HS778_cn", "T9HS779_en", "T9HS844_cn"}},
        {"T7BS",
         false,
         {"T7BS740_en", "T7BS740_cn", "T7BS742_en", "T7BS742_cn", "T7BS743_en", "T7BS743_cn", "T7BS745_en",
          "T7BS745_cn", "T7BS749_en", "T7BS749_cn",
          // T9BS takes the T7BS word.
          "T9BS542_en", "T9BS542_cn", "T9BS548_en", "T9BS548_cn", "T9BS570_en", "T9BS570_cn", "T9BS572_en",
          "T9BS572_cn", "T9BS573_en", "T9BS573_cn", "T9BS574_en", "T9BS574_cn", "T9BS575_en", "T9BS575_cn",
          "T9BS577_en", "T9BS577_cn", "T9BS578_en", "T9BS578_cn", "T9BS579_en", "T9BS579_cn"}},
        {"K55",
         true,
         {"K55B544_en", "K55B544_cn", "K55T544_en", "K55T544_cn", "K55T742_cn", "K55T748_en", "K55T748_cn",
          "K55T754_en", "K55T754_cn", "K55T757_en", "K55T757_cn", "K55T774_en", "K55T774_cn"}},
    };
    const std::string alias("Boiler 2\0", 9);
    std::vector<Row> rows;
    bool tcp = true;
    for (const Family& family : families) {
        for (const std::string plugin : family.plugins) {
            Row row{
                .plugin = plugin, .sim = plugin.substr(0, plugin.size() - 3), .tcp = tcp, .section = family.section};
            tcp = !tcp;  // both kinds of line, alternately
            row.cancellable = true;
            if (family.k55) {
                // A whole text: a lone byte over a Chinese build's two-byte
                // alias would leave it half a character.
                row.edits = {{.at = 2, .bytes = std::string("Z\0", 2)}};
                row.landing = {.at = 1, .bytes = std::string("Z\0", 2), .derived = {{26, 2}}};
                row.guards = {{"CommitWord", "0x5AA5", "0x5AA6"}, {"ChecksumAddend", "0x1234", "0x1235"}};
            } else if (family.section == std::string("T3BS") || family.section == std::string("T7BS")) {
                // The alias typed on the system page.
                row.edits = {{.tab = 0, .control = "5093", .text = "Boiler 2"}};
                row.landing = {.at = 40000, .bytes = std::string("Boiler 2\0\0\0\0\0\0\0\0", 16)};
                row.guards = {{"CommitWord", "0x5AA5", "0x5AA6"}};
            } else {
                row.edits = {{.at = 24, .bytes = alias}};
                row.landing = {.at = 40000, .bytes = alias};
                row.guards = {{"CommitWord", "0x5AA5", "0x5AA6"}};
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

std::vector<Row> Rows() {
    const char* const k04Short = "The file holds 10 bytes; a ";
    const char* const k04ShortCn = "文件有 10 字节，";
    std::vector<Row> rows{
        K04Row("K04T77x_en", "K04T77x", false, "1156", "The file holds 10 bytes; a K04T77x configuration holds 38340."),
        K04Row("K04T77x_cn", "K04T77x", true, "1156", "文件有 10 字节，K04T77x 组态应有 38340 字节。"),
        K04Row("K04T774_en", "K04T774", true, nullptr, k04Short),
        K04Row("K04T774_cn", "K04T774", true, nullptr, k04ShortCn),
        K04Row("K04N74x_en", "K04N74x", true, "V1.0-2345", k04Short),
        K04Row("K04N74x_cn", "K04N74x", false, "V1.0-2345", k04ShortCn),
        K04Row("K04T742_en", "K04T742", true, nullptr, k04Short),
        K04Row("K04T742_cn", "K04T742", true, nullptr, k04ShortCn),
        K04Row("K04T749_en", "K04T749", true, nullptr, k04Short),
        K04Row("K04T749_cn", "K04T749", true, nullptr, k04ShortCn),
        T6BSRow("T6BS776_en", "T6BS776", false),
        T6BSRow("T6BS776_cn", "T6BS776"),
        T6BSRow("T6BS770_en", "T6BS770"),
        T6BSRow("T6BS770_cn", "T6BS770"),
        T6BSRow("T6BS778_en", "T6BS778"),
        T6BSRow("T6BS778_cn", "T6BS778", false),
        T6BSRow("T6BS772_en", "T6BS772"),
        T6BSRow("T6BS772_cn", "T6BS772"),
        T6BSRow("T6BS779_en", "T6BS779"),
        T6BSRow("T6BS779_cn", "T6BS779"),
    };
    // W54N74x: the time constant (register 142); a file whose address is 0 is not downloaded.
    for (const char* plugin : {"W54N74x_en", "W54N74x_cn"}) {
        const bool chinese = std::string_view(plugin).ends_with("_cn");
        rows.push_back({.plugin = plugin,
                        .sim = "W54N74x",
                        .edits = {{.tab = 0, .control = "1003", .text = "7"}},
                        .landing = {.at = 142, .bytes = std::string("\0\x07", 2)},
                        .refusal = Refusal{.kind = Refusal::kFileDownload,
                                           .at = 114,
                                           .bytes = std::string("\0\0", 2),
                                           .outOfRange = true,
                                           .reason = chinese ? "“Address”的值仪表不接受"
                                                             : "\"Address\" holds a value the meter does not take"},
                        .fresh = true});
    }
    // ZM44744: the first channel's type (its code in the configuration area at
    // register 0x104); a file whose first section counts 256 more channels.
    rows.push_back({.plugin = "ZM44744_en",
                    .sim = "ZM44744",
                    .edits = {{.tab = 0, .control = "5136", .text = "Voltage"}},
                    .landing = {.at = 0x104, .bytes = std::string("\0\xC8", 2)},
                    .refusal = Refusal{.kind = Refusal::kFileRefused,
                                       .at = 9,
                                       .bytes = "\x01",
                                       .reason = "channels; the plug-in holds at most 256."},
                    .fresh = true});
    rows.push_back(
        {.plugin = "ZM44744_cn",
         .sim = "ZM44744",
         .edits = {{.tab = 0, .control = "5136", .text = "电压"}},
         .landing = {.at = 0x104, .bytes = std::string("\0\xC8", 2)},
         .refusal =
             Refusal{.kind = Refusal::kFileRefused, .at = 9, .bytes = "\x01", .reason = "个通道，本插件最多 256 个。"},
         .fresh = true});
    // H84C74x: a composition of methane and nitrogen (opened from its file, or
    // ticked in a new one), changed to 70 % and 30 %; the instrument keeps it
    // in byte memory, most significant byte first. A file whose shares make
    // 99.9809 % is not downloaded.
    for (const char* plugin : {"H84C74x_en", "H84C74x_cn"}) {
        const bool chinese = std::string_view(plugin).ends_with("_cn");
        rows.push_back(
            {.plugin = plugin,
             .sim = "H84C74x",
             .edits = {{.tab = 0, .control = "1001", .text = "on"},
                       {.tab = 0, .control = "1002", .text = "70.0000"},
                       {.tab = 0, .control = "1003", .text = "on"},
                       {.tab = 0, .control = "1004", .text = "30.0000"}},
             .landing = {.at = 0, .bytes = std::string("\0\x0A\xAE\x60\0\x04\x93\xE0", 8), .byteMemory = true},
             .refusal = Refusal{.kind = Refusal::kFileDownload,
                                .at = 0,
                                .bytes = "\x01",
                                .reason = chinese ? "组分合计=99.9809%，不满足" : "Sum=99.9809%"},
             .file = GasFile(),
             .noUpload = chinese ? "仪表中没有可读取的组分" : "The instrument keeps no composition that could be read",
             .fresh = true});
    }
    for (Row& row : TSeriesRows()) rows.push_back(std::move(row));
    return rows;
}

// --- driving the host ---

void LeaveField(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(edit, &focusOut);
}

QWidget* Control(HostWindow& host, const Edit& edit) {
    if (edit.tab >= host.Pages()->count()) return nullptr;
    return host.Pages()->widget(edit.tab)->findChild<QWidget*>(edit.control);
}

// Types a text as a user does: ASCII on its keys, the rest through the input
// method.
void TypeText(QLineEdit* edit, const QString& text) {
    for (qsizetype at = 0; at < text.size();) {
        const bool ascii = text[at].unicode() < 0x80;
        qsizetype end = at;
        while (end < text.size() && (text[end].unicode() < 0x80) == ascii) ++end;
        const QString run = text.mid(at, end - at);
        if (ascii) {
            QTest::keyClicks(edit, run);
        } else {
            QInputMethodEvent typed;
            typed.setCommitString(run);
            QApplication::sendEvent(edit, &typed);
        }
        at = end;
    }
}

// What a control shows.
QString Shown(QWidget* control) {
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
    if (auto* check = qobject_cast<QCheckBox*>(control)) return check->isChecked() ? "on" : "off";
    if (auto* line = qobject_cast<QLineEdit*>(control)) return line->text();
    return {};
}

class ModelTest : public cfghost_testing::HostTest<testing::TestWithParam<Row>> {
protected:
    const Row& row() const { return GetParam(); }

    void SetUp() override {
        HostTest::SetUp();
        folder_.emplace();
        sim::Guards guards;
        for (const Guard& guard : row().guards) {
            SetSetting(guard.key, guard.value);
            const auto value = static_cast<uint32_t>(std::stoul(guard.value, nullptr, 0));
            if (std::string(guard.key) == "CommitWord") guards.commitWord = static_cast<uint16_t>(value);
            if (std::string(guard.key) == "ChecksumAddend") guards.checksumAddend = value;
        }
        instrument.emplace(row().tcp, row().sim.c_str(), guards);
        options = instrument->Options("en");
        options.plugin = cfghost_testing::PluginFile(row().plugin);
        if (row().version != nullptr) options.version = row().version;
    }

    void SetSetting(const char* key, const std::string& value) {
        platform::ProfileWriteString(platform::JoinPath(platform::ProgramFolder(), "Config.ini"), row().section, key,
                                     value);
    }

    std::string File(const std::string& name, const std::string& bytes) {
        const std::string path = folder_->path() + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::string Saved(HostWindow& host) {
        const std::string path = folder_->path() + "/saved.cfg";
        if (!host.SaveConfigFile(path)) return {};
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The configuration filled as the row's user fills it.
    void Fill(HostWindow& host) {
        if (row().file.empty()) {
            ASSERT_TRUE(RunTransfer(host, true));
            ASSERT_EQ(host.LastResult(), 0) << messages.First();
        } else {
            ASSERT_TRUE(host.OpenConfigFile(File("filled.cfg", row().file))) << messages.First();
        }
    }

    void MakeEdit(HostWindow& host, const Edit& edit) {
        if (edit.tab < 0) {
            std::string bytes = Saved(host);
            ASSERT_GE(bytes.size(), edit.at + edit.bytes.size());
            bytes.replace(edit.at, edit.bytes.size(), edit.bytes);
            ASSERT_TRUE(host.OpenConfigFile(File("edited.cfg", bytes))) << messages.First();
            return;
        }
        QWidget* control = Control(host, edit);
        ASSERT_NE(control, nullptr) << edit.control;
        ASSERT_TRUE(control->isEnabled()) << edit.control;
        if (auto* check = qobject_cast<QCheckBox*>(control)) {
            if (!check->isChecked()) check->click();
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            const int index = combo->findText(QString::fromUtf8(edit.text));
            ASSERT_GE(index, 0) << edit.text;
            combo->setCurrentIndex(index);
            emit combo->activated(index);
        } else {
            auto* line = qobject_cast<QLineEdit*>(control);
            ASSERT_NE(line, nullptr) << edit.control;
            LeaveField(line, QString::fromUtf8(edit.text));
        }
        EXPECT_EQ(Shown(control), QString::fromUtf8(edit.text)) << "the page shows what it stored";
    }

    // Every list and field of every page, chosen again or typed again as it
    // is shown, as a user looks at a setting: that is no change, and the
    // saved configuration stays byte for byte as it was. Each control that
    // changes it is named; `worked` counts the controls worked.
    void ChooseEverythingAgain(HostWindow& host, int& worked) {
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        std::string before = Saved(host);
        ASSERT_FALSE(before.empty()) << messages.First();
        const cfghost_testing::BoxCloser boxes;
        for (int p = 0; p < host.Pages()->count(); ++p) {
            host.Pages()->setCurrentIndex(p);
            QWidget* page = host.Pages()->widget(p);
            const std::string title = page->windowTitle().toStdString();
            const auto takes = [page](QWidget* control) {
                return control->isVisibleTo(page) && control->isEnabled() && !control->objectName().isEmpty();
            };
            // Each change is told once, by the control that made it (saving
            // at every control would take long: a save is flushed to disk).
            const auto kept = [&](QWidget* control, const char* how) {
                ++worked;
                EXPECT_FALSE(host.HasUnsavedEdits())
                    << title << " > " << control->objectName().toStdString() << " " << how;
                if (host.HasUnsavedEdits()) before = Saved(host);
            };
            for (QComboBox* combo : page->findChildren<QComboBox*>()) {
                if (!takes(combo) || combo->currentIndex() < 0) continue;
                emit combo->activated(combo->currentIndex());
                kept(combo, "chosen again");
            }
            for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
                QWidget* control = qobject_cast<QComboBox*>(edit->parentWidget()) ? edit->parentWidget() : edit;
                if (!takes(control)) continue;
                const QString shown = edit->text();
                edit->setFocus();
                edit->selectAll();
                TypeText(edit, shown);
                edit->clearFocus();
                kept(control, "typed again");
            }
            // What a download is to write, too.
            std::string now = Saved(host);
            const auto at = std::ranges::mismatch(now, before).in1 - now.begin();
            EXPECT_TRUE(now == before) << title << ": byte " << at << " changed";
            before = std::move(now);
        }
        EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
    }

    // Everything the instrument holds.
    struct Memory {
        std::vector<uint16_t> registers;
        Bytes bytes;
        bool operator==(const Memory&) const = default;
    };
    Memory Now() {
        Memory memory{instrument->slave.readHolding(0, 0xFFFF), {}};
        std::lock_guard lock(instrument->slave.mutex());
        memory.bytes = instrument->slave.byteMemory();
        return memory;
    }
    // The memory before with the landing's bytes in place; its derived
    // registers as they are now.
    Memory Expected(const Memory& before, const Memory& now) const {
        Memory expected = WithLanding(before);
        for (const auto& [first, count] : row().landing.derived)
            for (uint16_t r = first; r < first + count; ++r) expected.registers[r] = now.registers[r];
        return Unrecorded(expected, now);
    }
    // The memory with the landing's bytes in place.
    Memory WithLanding(Memory memory) const {
        const Landing& landing = row().landing;
        for (std::size_t i = 0; i < landing.bytes.size(); ++i) {
            const auto byte = static_cast<uint8_t>(landing.bytes[i]);
            if (landing.byteMemory) {
                memory.bytes[landing.at + i] = byte;
                continue;
            }
            uint16_t& word = memory.registers[landing.at + i / 2];
            word = i % 2 == 0 ? static_cast<uint16_t>(byte << 8 | (word & 0xFF))
                              : static_cast<uint16_t>((word & 0xFF00) | byte);
        }
        return memory;
    }
    // A second host uploads and shows each edit (rows whose instrument keeps
    // nothing to upload are not read back).
    void ExpectReadBack() {
        if (row().noUpload != nullptr) return;
        HostWindow second(options);
        ASSERT_TRUE(RunTransfer(second, true));
        ASSERT_EQ(second.LastResult(), 0) << messages.First();
        for (const Edit& edit : row().edits) {
            if (edit.tab >= 0) {
                EXPECT_EQ(Shown(Control(second, edit)), QString::fromUtf8(edit.text)) << edit.control;
            } else {
                EXPECT_EQ(Saved(second).substr(edit.at, edit.bytes.size()), edit.bytes);
            }
        }
    }
    // The memory with the transfer record of an instrument that commits taken
    // from `now`: that record is checked on its own.
    Memory Unrecorded(Memory memory, const Memory& now) const {
        if (!row().guards.empty())
            std::copy_n(now.bytes.begin(), sim::transfer::kBadChecksumAt + 2, memory.bytes.begin());
        return memory;
    }
    int Record(std::size_t at) {
        std::lock_guard lock(instrument->slave.mutex());
        return instrument->slave.byteMemory()[at] << 8 | instrument->slave.byteMemory()[at + 1];
    }

    std::optional<cfghost_testing::SimulatedInstrument> instrument;
    HostOptions options;

private:
    std::optional<testing_support::TempFolder> folder_;
};

// Each row: what its pages show, chosen again, changes nothing; a change
// made on the instrument as a user makes it.
class ModelTable : public ModelTest {};
// Each row again, from the model's own new configuration.
class NewModel : public ModelTest {};
// The rows whose downloads need settings.
class GuardedModel : public ModelTest {};
// The rows without: one refusal of their plug-in each.
class RefusingModel : public ModelTest {};
// Each row's actions offered or not.
class OfferedModel : public ModelTest {};

TEST_P(ModelTable, AChangeReachesTheInstrumentAndComesBack) {
    const Memory before = Now();
    {
        HostWindow host(options);
        ASSERT_NO_FATAL_FAILURE(Fill(host));
        EXPECT_EQ(host.NoPagesNotice()->isVisibleTo(&host), host.Pages()->count() == 0);
        int worked = 0;
        ASSERT_NO_FATAL_FAILURE(ChooseEverythingAgain(host, worked));
        EXPECT_GT(worked, 0) << "the filled pages take input";
        for (const Edit& edit : row().edits) ASSERT_NO_FATAL_FAILURE(MakeEdit(host, edit));
        EXPECT_EQ(Now(), before) << "filling and editing write nothing";

        ASSERT_TRUE(StartTransfer(host, false));
        EXPECT_EQ(host.CancelButton()->isEnabled(), row().cancellable);
        ASSERT_TRUE(WaitFor([&] { return !host.Busy(); }));
        ASSERT_EQ(host.LastResult(), 0) << messages.First();
        EXPECT_EQ(host.ProgressBar()->value(), 100);
        EXPECT_FALSE(host.HasUnsavedEdits());
        const Memory after = Now();
        EXPECT_NE(after, before) << "a change";
        EXPECT_TRUE(after == Expected(before, after)) << "the change and nothing else";
        if (!row().guards.empty()) {
            EXPECT_EQ(Record(sim::transfer::kCommitsAt), 1);
            EXPECT_EQ(Record(sim::transfer::kCommitsRefusedAt), 0);
        }
        // Downloaded again: the instrument holds it already.
        ASSERT_TRUE(RunTransfer(host, false));
        EXPECT_EQ(host.LastResult(), 0) << messages.First();
        const Memory again = Now();
        EXPECT_TRUE(again == Unrecorded(after, again));
    }
    ExpectReadBack();
    EXPECT_TRUE(messages.informed.empty()) << messages.First();
}

// New configuration, what its pages show chosen again without a change, then
// the row's change and a download: the instrument takes them, and a second
// host reads the change back. A model that makes no new configuration is not
// offered one: the action is disabled, and its tooltip, the status line and a
// call all the same say why, by name, as a hint; nothing is left to download.
TEST_P(NewModel, NewConfigurationThenDownload) {
    HostWindow host(options);
    const bool offered = host.NewAction()->isEnabled();
    const bool made = host.NewConfiguration();
    if (row().fresh.has_value()) {
        ASSERT_EQ(made, *row().fresh) << messages.First();
    }
    EXPECT_EQ(offered, made);
    if (!made) {
        ASSERT_EQ(messages.informed.size(), 1u);
        EXPECT_NE(messages.First().find(row().sim), std::string::npos) << messages.First();
        EXPECT_EQ(messages.lastIcon, QMessageBox::Information);
        EXPECT_EQ(host.NewAction()->toolTip().toStdString(), messages.First());
        EXPECT_EQ(host.StatusLine()->text().toStdString(), messages.First());
        EXPECT_EQ(host.Pages()->count(), 0);
        EXPECT_FALSE(host.DownloadAction()->isEnabled());
        EXPECT_FALSE(host.SaveAction()->isEnabled());
        return;
    }
    ASSERT_TRUE(messages.informed.empty()) << messages.First();
    EXPECT_FALSE(host.HasUnsavedEdits()) << "nothing typed yet";
    EXPECT_NE(host.StatusLine()->text().indexOf(QString::fromStdString(row().sim)), -1)
        << host.StatusLine()->text().toStdString();
    EXPECT_EQ(host.NoPagesNotice()->isVisibleTo(&host), host.Pages()->count() == 0);
    int worked = 0;
    ASSERT_NO_FATAL_FAILURE(ChooseEverythingAgain(host, worked));
    for (const Edit& edit : row().edits) ASSERT_NO_FATAL_FAILURE(MakeEdit(host, edit));
    ASSERT_TRUE(RunTransfer(host, false));
    ASSERT_EQ(host.LastResult(), 0) << messages.First();
    const Memory now = Now();
    EXPECT_TRUE(WithLanding(now) == now) << "the change is on the instrument";
    EXPECT_FALSE(host.HasUnsavedEdits());
    ExpectReadBack();
    if (row().fullyEquipped) {
        ASSERT_EQ(messages.informed.size(), 1u);
        const std::string display = row().plugin.ends_with("_cn") ? "\n显示组态 > " : "\nDisplay > ";
        EXPECT_NE(messages.First().find(display), std::string::npos) << messages.First();
        return;
    }
    EXPECT_TRUE(messages.informed.empty()) << messages.First();
}

// Without a setting the plug-in refuses before it writes anything and says
// why; with a wrong one the instrument refuses the commit.
TEST_P(GuardedModel, WithoutItsSettingsADownloadIsRefusedAndWithWrongOnesTheInstrumentRefuses) {
    HostWindow host(options);
    ASSERT_NO_FATAL_FAILURE(Fill(host));
    for (const Edit& edit : row().edits) ASSERT_NO_FATAL_FAILURE(MakeEdit(host, edit));
    const bool onAPage = row().edits.front().tab >= 0;
    for (const Guard& guard : row().guards) {
        SCOPED_TRACE(guard.key);
        const Memory before = Now();
        messages.informed.clear();
        SetSetting(guard.key, "");
        const int requests = instrument->server->RequestsReceived();
        ASSERT_TRUE(RunTransfer(host, false));
        EXPECT_EQ(host.LastResult(), cfg::kTransferRefused);
        EXPECT_EQ(instrument->server->RequestsReceived(), requests) << "nothing was sent";
        EXPECT_TRUE(Now() == before);
        ASSERT_EQ(messages.informed.size(), 1u);
        const std::string& message = messages.First();
        const std::size_t reason = message.find('\n');
        ASSERT_NE(reason, std::string::npos) << "the plug-in's reason on a line of its own: " << message;
        EXPECT_NE(message.find(guard.key, reason), std::string::npos) << message;
        EXPECT_NE(message.find(row().section, reason), std::string::npos) << message;
        if (onAPage) {
            EXPECT_TRUE(host.HasUnsavedEdits()) << "the edit is still to be downloaded";
        }

        messages.informed.clear();
        SetSetting(guard.key, guard.wrong);
        ASSERT_TRUE(RunTransfer(host, false));
        EXPECT_EQ(host.LastResult(), cfg::kTransferFailed);
        EXPECT_EQ(host.ProgressBar()->value(), 0) << "a failed download leaves no part of a bar";
        EXPECT_EQ(Record(sim::transfer::kCommitsAt), 0);
        EXPECT_GT(Record(sim::transfer::kCommitsRefusedAt), 0) << "refused (each of the plug-in's tries)";
        ASSERT_EQ(messages.informed.size(), 1u);
        // The plug-in names the exception its commit met, once.
        const std::string refused =
            LanguageOfPlugin(options.plugin) == HostLanguage::kChinese ? "异常码 3" : "exception 3";
        const std::size_t named = messages.First().find(refused);
        EXPECT_NE(named, std::string::npos) << messages.First();
        EXPECT_EQ(messages.First().find(refused, named + 1), std::string::npos) << messages.First();
        const std::size_t why = messages.First().find('\n');
        ASSERT_NE(why, std::string::npos) << "the plug-in says where its guard values come from: " << messages.First();
        EXPECT_NE(messages.First().find(row().section, why), std::string::npos) << messages.First();
        SetSetting(guard.key, guard.value);
        ASSERT_TRUE(RunTransfer(host, false));
        EXPECT_EQ(host.LastResult(), 0) << messages.First();
        EXPECT_EQ(Record(sim::transfer::kCommitsAt), 1);
        // Clear the record for the next guard.
        std::lock_guard lock(instrument->slave.mutex());
        std::fill_n(instrument->slave.byteMemory().begin(), sim::transfer::kBadChecksumAt, 0);
    }
    EXPECT_EQ(host.ProgressBar()->value(), 100);
    ASSERT_TRUE(host.NewConfiguration()) << messages.First();
    EXPECT_EQ(host.ProgressBar()->value(), 0) << "a new configuration has had no transfer";
}

TEST_P(RefusingModel, ARefusalOfThePlugInSaysWhy) {
    const Refusal& refusal = *row().refusal;
    HostWindow host(options);
    const Memory before = Now();
    switch (refusal.kind) {
        case Refusal::kShortFile:
            EXPECT_FALSE(host.OpenConfigFile(File("short.cfg", std::string(10, '\0'))));
            EXPECT_EQ(host.Pages()->count(), 0);
            break;
        case Refusal::kFileRefused:
        case Refusal::kFileDownload: {
            ASSERT_NO_FATAL_FAILURE(Fill(host));
            std::string bytes = Saved(host);
            ASSERT_GE(bytes.size(), refusal.at + refusal.bytes.size());
            bytes.replace(refusal.at, refusal.bytes.size(), refusal.bytes);
            const bool opened = host.OpenConfigFile(File("patched.cfg", bytes));
            ASSERT_EQ(opened, refusal.kind == Refusal::kFileDownload) << messages.First();
            if (opened) {
                ASSERT_TRUE(RunTransfer(host, false));
                EXPECT_EQ(host.LastResult(), cfg::kTransferCancelled);
            }
            break;
        }
    }
    // A file opened for a download was asked about first for the values out
    // of range it holds, which the page marks, and so was its download, which
    // the plug-in then refuses.
    const bool askedFirst = refusal.outOfRange;
    ASSERT_EQ(messages.informed.size(), 1u);
    ASSERT_EQ(messages.asked.size(), askedFirst ? 2u : 0u);
    if (askedFirst) {
        const std::string asked = row().plugin.ends_with("_cn") ? "参数的值超出其允许范围" : "values outside";
        for (const std::string& question : messages.asked)
            EXPECT_NE(question.find(asked), std::string::npos) << question;
    }
    const std::string& message = messages.informed.back();
    const std::size_t reason = message.find('\n');
    ASSERT_NE(reason, std::string::npos) << "the plug-in's reason on a line of its own: " << message;
    EXPECT_NE(message.find(refusal.reason, reason), std::string::npos) << message;
    if (refusal.kind == Refusal::kFileDownload) {
        // Once the box is closed the status line still says why; its tooltip is the box.
        EXPECT_NE(host.StatusLine()->text().toStdString().find(refusal.reason), std::string::npos)
            << host.StatusLine()->text().toStdString();
        EXPECT_EQ(host.StatusLine()->toolTip().toStdString(), message);
    }
    EXPECT_TRUE(Now() == before) << "the instrument is as it was";
}

// New configuration and Upload, whatever the model: one it can never do is
// disabled before anything is tried, its tooltip and the status line say why
// by the model's name, a click does nothing and a call all the same only
// repeats the reason as a hint, and nothing reaches the instrument. The others
// are offered, their tooltips only their names.
TEST_P(OfferedModel, AnActionTheModelCanNeverDoIsShownUnavailableWithItsReason) {
    HostWindow host(options);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const struct {
        QAction* action;
        std::optional<bool> offered;  // none: as the plug-in decides
        const char* reason;           // the plug-in's words in the tooltip
        std::function<bool()> call;
    } kActions[] = {
        {host.NewAction(), row().fresh, nullptr, [&] { return host.NewConfiguration(); }},
        {host.UploadAction(), row().noUpload == nullptr, row().noUpload, [&] { return host.StartUpload(); }},
    };
    for (const auto& a : kActions) {
        SCOPED_TRACE(a.action->text().toStdString());
        if (a.offered.has_value()) {
            EXPECT_EQ(a.action->isEnabled(), *a.offered);
        }
        const std::string why = a.action->toolTip().toStdString();
        if (a.action->isEnabled()) {
            EXPECT_EQ(why, a.action->text().toStdString()) << "no reason, only the action's name";
            continue;
        }
        EXPECT_NE(why.find(row().sim), std::string::npos) << why;
        if (a.reason != nullptr) {
            EXPECT_NE(why.find(a.reason), std::string::npos) << why;
        }
        EXPECT_NE(host.StatusLine()->text().toStdString().find(why), std::string::npos)
            << host.StatusLine()->text().toStdString();
        messages.informed.clear();
        QTest::mouseClick(cfghost_testing::ToolButton(host, a.action), Qt::LeftButton);
        EXPECT_TRUE(messages.informed.empty()) << messages.First();
        EXPECT_FALSE(a.call());
        ASSERT_EQ(messages.informed.size(), 1u);
        EXPECT_EQ(messages.First(), why);
        EXPECT_EQ(messages.lastIcon, QMessageBox::Information);
    }
    EXPECT_EQ(host.Pages()->count(), 0);
    EXPECT_EQ(instrument->server->RequestsReceived(), 0) << "nothing was tried";
}

std::string RowName(const testing::TestParamInfo<Row>& info) {
    return info.param.plugin + (info.param.tcp ? "_tcp" : "_pty");
}

std::vector<Row> RowsWhere(bool (*keep)(const Row&)) {
    std::vector<Row> rows = Rows();
    std::erase_if(rows, [keep](const Row& row) { return !keep(row); });
    return rows;
}

// Each row's plug-in and a file that is not its configuration: a byte short,
// a byte long, or another model's. The host opens nothing and says why, with
// the file's length and the one its model's files have on a line of its own.
class WrongFile : public cfghost_testing::HostTest<testing::TestWithParam<Row>> {};

TEST_P(WrongFile, IsRefusedWithItsLength) {
    const Row& row = GetParam();
    HostOptions options;
    options.plugin = cfghost_testing::PluginFile(row.plugin);
    if (row.version != nullptr) options.version = row.version;
    std::string error;
    const auto library = PluginLibrary::Open(options.plugin, error);
    ASSERT_NE(library, nullptr) << error;
    const auto size = static_cast<std::size_t>(library->CreateManager()->GetConfigSize());
    const std::string other = cfghost_testing::SavedBy(row.sim == "ZM44744" ? "W54N74x_en" : "ZM44744_en");
    ASSERT_NE(other.size(), size);
    testing_support::TempFolder folder;
    const std::string path = folder.path() + "/wrong.cfg";
    HostWindow host(options);
    for (const std::string& bytes : {std::string(size - 1, '\0'), std::string(size + 1, '\0'), other}) {
        SCOPED_TRACE(bytes.size());
        messages.informed.clear();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_FALSE(host.OpenConfigFile(path));
        EXPECT_EQ(host.Pages()->count(), 0);
        ASSERT_EQ(messages.informed.size(), 1u);
        const std::string& message = messages.First();
        const std::size_t reason = message.find('\n');
        ASSERT_NE(reason, std::string::npos) << message;
        const std::size_t length = message.find(" " + std::to_string(bytes.size()) + " ", reason);
        EXPECT_NE(length, std::string::npos) << message;
        EXPECT_NE(message.find(" " + std::to_string(size), length + 1), std::string::npos)
            << "and the length of the model's files: " << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Plugins, ModelTable, testing::ValuesIn(Rows()), RowName);
INSTANTIATE_TEST_SUITE_P(Plugins, NewModel, testing::ValuesIn(Rows()), RowName);
INSTANTIATE_TEST_SUITE_P(Plugins, WrongFile, testing::ValuesIn(Rows()), RowName);
INSTANTIATE_TEST_SUITE_P(Plugins, OfferedModel, testing::ValuesIn(Rows()), RowName);
INSTANTIATE_TEST_SUITE_P(Plugins, GuardedModel,
                         testing::ValuesIn(RowsWhere([](const Row& row) { return !row.guards.empty(); })), RowName);
INSTANTIATE_TEST_SUITE_P(Plugins, RefusingModel,
                         testing::ValuesIn(RowsWhere([](const Row& row) { return row.refusal.has_value(); })), RowName);

// An upload from an instrument that has gone silent, cancelled while its
// first try waits (for longer than any test would sit out): the wait ends at
// once, the plug-in reports the upload as cancelled, and the configuration on
// show stays. Closing the window ends a silent upload as promptly.
class CancelledUpload : public ModelTest {};

TEST_P(CancelledUpload, EndsAtOnceAsCancelledAndKeepsWhatIsShown) {
    auto host = std::make_unique<HostWindow>(options);
    ASSERT_NO_FATAL_FAILURE(Fill(*host));
    const std::string shown = Saved(*host);
    const int pages = host->Pages()->count();
    messages.informed.clear();
    host->SetReplyTimeout(20000);
    instrument->server->Inject(sim::Fault{.kind = sim::Fault::kSilence, .count = 100000});
    const auto cancelWhileWaiting = [&](const std::function<void()>& cancel) {
        const int asked = instrument->server->RequestsReceived();
        if (const testing::AssertionResult started = StartTransfer(*host, true); !started) {
            ADD_FAILURE() << started.message();
            return std::chrono::steady_clock::duration::max();
        }
        // The request is out and its reply is being waited for.
        if (!WaitFor([&] { return instrument->server->RequestsReceived() > asked || !host->Busy(); }))
            return std::chrono::steady_clock::duration::max();
        const auto start = std::chrono::steady_clock::now();
        cancel();
        if (!WaitFor([&] { return !host->Busy(); })) return std::chrono::steady_clock::duration::max();
        return std::chrono::steady_clock::now() - start;
    };
    EXPECT_LT(cancelWhileWaiting([&] { host->CancelButton()->click(); }), std::chrono::seconds(1));
    EXPECT_EQ(host->LastResult(), cfg::kTransferCancelled);
    const bool chinese = row().plugin.ends_with("_cn");
    EXPECT_EQ(host->StatusLine()->text().toStdString(), chinese ? "上传已取消" : "Upload cancelled");
    EXPECT_TRUE(messages.informed.empty()) << "the user's own cancel needs no box: " << messages.First();
    EXPECT_EQ(host->Pages()->count(), pages);
    EXPECT_EQ(Saved(*host), shown) << "the configuration shown before stays";

    EXPECT_LT(cancelWhileWaiting([&] { host->close(); }), std::chrono::seconds(1));
    const auto start = std::chrono::steady_clock::now();
    host.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

INSTANTIATE_TEST_SUITE_P(Plugins, CancelledUpload, testing::ValuesIn(RowsWhere([](const Row& row) {
                             // One model or two of each family, in both builds and on both lines.
                             const std::string chosen[] = {"K04T77x_en", "K04T77x_cn", "K04N74x_cn", "T6BS776_en",
                                                           "T6BS776_cn", "W54N74x_en", "W54N74x_cn", "ZM44744_en",
                                                           "T3BS550_cn", "T3HS742_en", "T9HS742_cn", "T7BS740_en",
                                                           "T9BS542_cn", "K55B544_en", "K55B544_cn"};
                             return std::ranges::find(chosen, row.plugin) != std::end(chosen);
                         })),
                         RowName);

// A download that its plug-in lets be cancelled, stopped while one of its
// frames waits for an answer the instrument holds back (it took the frame).
// Stopped at a block, the instrument is not told to take what was written;
// stopped once the commit frame went out, the user hears that the commit word
// was sent and may have been taken, never that the instrument was not told.
struct Stop {
    const char* build;
    bool atCommit;       // the commit frame is held back, else the first block's
    const char* status;  // the status line, and the box's first sentence when there is a box
    const char* reason;  // the plug-in's line in the box; nullptr: no box
    const char* untold;  // what the host must not say
    int commitsTaken;    // by the instrument
};

void PrintTo(const Stop& stop, std::ostream* os) {
    *os << stop.build << (stop.atCommit ? " at the commit" : " at a block");
}

class CancelledDownload : public cfghost_testing::HostTest<testing::TestWithParam<Stop>> {};

TEST_P(CancelledDownload, SaysWhetherTheInstrumentMayHaveTakenIt) {
    constexpr uint16_t kCommitRegister = 50200;  // T6BS776's
    const Stop& stop = GetParam();
    platform::ProfileWriteString(platform::JoinPath(platform::ProgramFolder(), "Config.ini"), "T6BS", "CommitWord",
                                 "0x5AA5");
    cfghost_testing::SimulatedInstrument instrument(true, "T6BS776", {0x5AA5, std::nullopt});
    HostOptions options = instrument.Options("en");
    options.plugin = cfghost_testing::PluginFile(std::string("T6BS776_") + stop.build);
    HostWindow host(options);
    ASSERT_TRUE(RunTransfer(host, true));
    ASSERT_EQ(host.LastResult(), 0) << messages.First();
    host.SetReplyTimeout(20000);  // far longer than the test waits for the held answer
    const auto held = std::make_shared<std::atomic<bool>>(false);
    const sim::Handler write = instrument.slave.handler(16);
    instrument.slave.setHandler(16, [&stop, held, write](sim::Slave& slave, const Bytes& pdu) {
        std::optional<Bytes> reply = write(slave, pdu);
        const bool chosen = !stop.atCommit || (pdu[1] << 8 | pdu[2]) == kCommitRegister;
        if (!chosen || held->exchange(true)) return reply;
        return std::optional<Bytes>();
    });
    ASSERT_TRUE(host.StartDownload());
    ASSERT_TRUE(host.CancelButton()->isEnabled());
    ASSERT_TRUE(WaitFor([&] { return held->load() || !host.Busy(); }));
    host.CancelButton()->click();
    ASSERT_TRUE(WaitFor([&] { return !host.Busy(); }));

    EXPECT_EQ(host.LastResult(), cfg::kTransferCancelled);
    const std::string status = host.StatusLine()->text().toStdString();
    EXPECT_EQ(status.rfind(stop.status, 0), 0u) << status;
    EXPECT_EQ(status.find(stop.untold), std::string::npos) << status;
    if (stop.reason == nullptr) {
        EXPECT_TRUE(messages.informed.empty()) << "the user's own cancel needs no box: " << messages.First();
    } else {
        ASSERT_EQ(messages.informed.size(), 1u);
        const std::string& box = messages.First();
        EXPECT_EQ(box.rfind(stop.status, 0), 0u) << box;
        EXPECT_NE(box.find(stop.reason), std::string::npos) << box;
        EXPECT_EQ(box.find(stop.untold), std::string::npos) << box;
        EXPECT_NE(status.find(stop.reason), std::string::npos) << "kept once the box is closed: " << status;
    }
    std::lock_guard lock(instrument.slave.mutex());
    EXPECT_EQ(instrument.slave.byteMemory()[sim::transfer::kCommitsAt + 1], stop.commitsTaken);
    EXPECT_GT(instrument.slave.byteMemory()[sim::transfer::kWriteFramesAt + 1], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, CancelledDownload,
    testing::Values(
        Stop{"en", false, "Download cancelled: the instrument holds the blocks written so far but was not told",
             nullptr, "commit word was sent", 0},
        Stop{"cn", false, "下载已取消：已写入的块留在仪表中，但未通知仪表采用", nullptr, "提交字已发出", 0},
        Stop{"en", true,
             "Download cancelled after the commit word was sent: the instrument may have taken the new configuration",
             "The commit word at register 50200 may or may not have been taken", "not told", 1},
        Stop{"cn", true, "下载已取消：提交字已发出，仪表可能已采用新组态", "不知寄存器 50200 处的提交字是否已被接受",
             "未通知", 1}),
    [](const testing::TestParamInfo<Stop>& info) {
        return std::string(info.param.build) + (info.param.atCommit ? "_AtTheCommit" : "_AtABlock");
    });

}  // namespace
}  // namespace cfghost
