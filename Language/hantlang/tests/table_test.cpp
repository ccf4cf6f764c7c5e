// Hantlang's table and mapping against the program and against OpenCC's own
// command-line tool: every text of the program's Simplified tables has its
// Traditional entry, each entry is what the tool makes of the Simplified text
// by phrase (Taiwan's character forms) but for the few listed below, and
// every character of code page 936 maps in both directions as the tool maps
// it with the character tables alone. The library exports the contract and
// nothing else.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "hantlang_library.h"
#include "platform/codepage.h"
#include "shell/frame/core/program_texts.h"
#include "temp_folder.h"
#include "text/common_texts.h"
#include "text/resource_texts.h"

namespace hantlang_test {
namespace {

namespace fs = std::filesystem;

// The output of a shell command; fails the test when it does not succeed.
std::string RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return output;
    }
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}

// The UTF-8 characters of a text, each as its bytes.
std::vector<std::string> Characters(const std::string& utf8) {
    std::vector<std::string> characters;
    for (size_t i = 0; i < utf8.size();) {
        size_t length = 1;
        while (i + length < utf8.size() && (static_cast<unsigned char>(utf8[i + length]) & 0xC0) == 0x80) ++length;
        characters.push_back(utf8.substr(i, length));
        i += length;
    }
    return characters;
}

// OpenCC's command-line tool with a configuration file, over many texts at
// once (one a line; line breaks inside a text are escaped on the way).
class OpenccTool {
public:
    explicit OpenccTool(std::string config) : config_(std::move(config)) {}

    // A configuration of one character table and nothing else. A character
    // whose form in the table lies outside the Basic Multilingual Plane is
    // taken as it is, as Hantlang keeps every character mapping inside that
    // plane.
    struct CharacterTable {
        const char* dictionary;
    };
    explicit OpenccTool(CharacterTable table) : config_(folder_.path() + "/characters.json"), insidePlane_(true) {
        std::ofstream(config_)
            << R"({"name": "one character table", "segmentation": {"type": "mmseg", "dict": {"type": "ocd2", "file": ")"
            << table.dictionary << R"("}}, "conversion_chain": [{"dict": {"type": "ocd2", "file": ")"
            << table.dictionary << R"("}}]})";
    }

    std::vector<std::string> Convert(const std::vector<std::string>& texts) const {
        {
            std::ofstream in(input_);
            for (const std::string& text : texts) in << Escape(text) << "\n";
        }
        RunCommand("opencc -c '" + config_ + "' -i '" + input_ + "' -o '" + output_ + "'");
        std::ifstream out(output_);
        std::vector<std::string> converted;
        std::string line;
        for (size_t i = 0; std::getline(out, line); ++i) {
            const std::string text = Unescape(line);
            converted.push_back(insidePlane_ && i < texts.size() ? KeepInsidePlane(texts[i], text) : text);
        }
        EXPECT_EQ(converted.size(), texts.size());
        return converted;
    }

private:
    static std::string Escape(const std::string& text) {
        std::string out;
        for (const char c : text) out += c == '\\' ? "\\\\" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
        return out;
    }
    static std::string Unescape(const std::string& line) {
        std::string out;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] != '\\' || i + 1 == line.size()) {
                out += line[i];
                continue;
            }
            const char next = line[++i];
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        }
        return out;
    }
    static std::string KeepInsidePlane(const std::string& original, const std::string& converted) {
        const std::vector<std::string> before = Characters(original), after = Characters(converted);
        if (before.size() != after.size()) return converted;  // not one for one: let the comparison show it
        std::string out;
        for (size_t i = 0; i < after.size(); ++i)
            out += after[i].size() == 4 && before[i].size() < 4 ? before[i] : after[i];
        return out;
    }

    testing_support::TempFolder folder_{"hantlang-opencc"};
    std::string config_;
    bool insidePlane_ = false;
    std::string input_ = folder_.path() + "/in.txt";
    std::string output_ = folder_.path() + "/out.txt";
};

using Key = std::tuple<int, int, int>;
Key KeyOf(const TavericResourceEntry& entry) { return {entry.kind, entry.dialog, entry.id}; }

class HantlangTable : public testing::Test {
protected:
    static void SetUpTestSuite() { frame::RegisterProgramTexts(); }

    void SetUp() override {
        ASSERT_TRUE(library.Complete()) << kLibraryPath << ": " << dlerror();
        int count = -1;
        const TavericResourceEntry* entries = library.resourceTable(&count);
        ASSERT_GE(count, 0);
        table.assign(entries, entries + count);
    }

    HantlangLibrary library;
    std::vector<TavericResourceEntry> table;
};

TEST_F(HantlangTable, EveryTextOfTheProgramHasItsTraditionalEntryAndNoOther) {
    const std::vector<TavericResourceEntry> simplified = app_text::SimplifiedTexts();
    ASSERT_FALSE(simplified.empty());
    for (const TavericResourceEntry& missing : app_text::TextsMissingFrom(table)) {
        ADD_FAILURE() << "no Traditional text for kind " << missing.kind << " dialog " << missing.dialog << " id "
                      << missing.id << ": " << missing.text;
    }
    std::set<Key> program;
    for (const TavericResourceEntry& entry : simplified) program.insert(KeyOf(entry));
    std::set<Key> seen;
    for (const TavericResourceEntry& entry : table) {
        EXPECT_TRUE(program.contains(KeyOf(entry))) << "a text the program does not have: " << entry.text;
        EXPECT_TRUE(seen.insert(KeyOf(entry)).second) << "twice: " << entry.text;
        EXPECT_NE(entry.text, nullptr);
    }
}

// The texts Hantlang words otherwise than OpenCC's phrase conversion, and why.
struct OwnWording {
    Key key;
    const char* traditional;
    const char* reason;
};
const OwnWording kOwnWordings[] = {
    {{kTavericResourceString, 0, 2236},
     "Excel匯出完成",
     "the library's documented wording of this message (匯出 and no exclamation mark)"},
};

// The words Hantlang says in Taiwan's usage wherever the phrase conversion
// gives another, and why.
struct TaiwanWord {
    const char* converted;
    const char* taiwan;
    const char* reason;
};
const TaiwanWord kTaiwanWords[] = {
    {"導出", "匯出", "export as the library's own export message (2236) says it: one word for it in every window"},
    {"導入", "匯入", "import, the pair of export in the same menus and messages"},
};

std::string WithTaiwanWords(std::string text) {
    for (const TaiwanWord& word : kTaiwanWords) {
        const std::string from = word.converted;
        for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), word.taiwan);
    }
    return text;
}

TEST_F(HantlangTable, EachEntryIsOpenccsPhraseConversionOfTheSimplifiedTextButTheListedOwnWordings) {
    std::map<Key, std::string> traditional;
    for (const TavericResourceEntry& entry : table) traditional[KeyOf(entry)] = entry.text;
    std::vector<std::string> texts;
    std::vector<Key> keys;
    for (const TavericResourceEntry& entry : app_text::SimplifiedTexts()) {
        texts.push_back(entry.text);
        keys.push_back(KeyOf(entry));
    }
    const std::vector<std::string> expected = OpenccTool(HANTLANG_PHRASE_CONFIG).Convert(texts);
    ASSERT_EQ(expected.size(), texts.size());
    std::map<Key, const OwnWording*> own;
    for (const OwnWording& wording : kOwnWordings) own[wording.key] = &wording;
    size_t changed = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (const auto wording = own.find(keys[i]); wording != own.end()) {
            EXPECT_EQ(traditional[keys[i]], wording->second->traditional) << wording->second->reason;
            EXPECT_NE(traditional[keys[i]], expected[i]) << "no longer differs: " << wording->second->reason;
            own.erase(wording);
            continue;
        }
        EXPECT_EQ(traditional[keys[i]], WithTaiwanWords(expected[i])) << texts[i];
        if (expected[i] != texts[i]) ++changed;
    }
    for (const auto& [key, wording] : own) ADD_FAILURE() << "no such text in the program: " << wording->traditional;
    EXPECT_GT(changed, 0u) << "not one text differs from the Simplified one";
    // Words come out as words, not as their characters mapped one by one.
    const std::map<std::string, std::string> words = {{"复制", "複製"}, {"分钟", "分鐘"}, {"另存为", "另存為"}};
    for (const auto& [simplified, word] : words) {
        for (size_t i = 0; i < texts.size(); ++i) {
            if (texts[i].find(simplified) != std::string::npos) {
                EXPECT_NE(traditional[keys[i]].find(word), std::string::npos)
                    << texts[i] << " -> " << traditional[keys[i]];
            }
        }
    }
}

// A window says export (and import) in one word: the texts of one dialog, one
// menu or one tool never mix 匯出 with 導出.
TEST_F(HantlangTable, ExportAndImportHaveOneWordEach) {
    size_t exports = 0;
    for (const TavericResourceEntry& entry : table) {
        const std::string text = entry.text;
        for (const TaiwanWord& word : kTaiwanWords) {
            EXPECT_EQ(text.find(word.converted), std::string::npos) << text;
        }
        exports += text.find("匯出") != std::string::npos;
    }
    EXPECT_GT(exports, 10u) << "the export texts are there at all";
}

// The system's reasons a user meets, as the program says them without a
// language library and with Hantlang; every other reason in the system's
// own words in both.
TEST_F(HantlangTable, SystemReasonsAreInTheProgramsScript) {
    const struct {
        int error;
        const char* simplified;
        const char* traditional;
    } kCases[] = {
        {ENOSPC, "设备上没有剩余空间", "設備上沒有剩餘空間"},
        {EDQUOT, "超出磁盘配额", "超出磁盤配額"},
        {EMFILE, "本程序打开的文件过多", "本程序打開的文件過多"},
        {ENFILE, "系统打开的文件过多", "系統打開的文件過多"},
        {EACCES, "权限不足", "權限不足"},
        {EPERM, "操作不被允许", "操作不被允許"},
        {ENOENT, "文件或文件夹不存在", "文件或文件夾不存在"},
        {EROFS, "只读文件系统", "只讀文件系統"},
        {ECONNREFUSED, "连接被拒绝", "連接被拒絕"},
        {ETIMEDOUT, "连接超时", "連接超時"},
        {EHOSTUNREACH, "主机不可达", "主機不可達"},
        {ENETUNREACH, "网络不可达", "網絡不可達"},
        {EBUSY, "设备或资源忙", "設備或資源忙"},
        {ENODEV, "设备不存在", "設備不存在"},
        {ENXIO, "设备或地址不存在", "設備或地址不存在"},
        {EIO, "输入/输出错误", "輸入/輸出錯誤"},
        {ENOTTY, "不是串口或终端设备", "不是串口或終端設備"},
        {EISDIR, "是文件夹，不是文件", "是文件夾，不是文件"},
        {ENOTDIR, "路径中有一级不是文件夹", "路徑中有一級不是文件夾"},
        {ECONNRESET, "连接被对方重置", "連接被對方重置"},
        {EPIPE, "管道或连接已断开", "管道或連接已斷開"},
        {EAGAIN, "资源暂时不可用", "資源暫時不可用"},
        {EDOM, std::strerror(EDOM), std::strerror(EDOM)},
        {ECHILD, std::strerror(ECHILD), std::strerror(ECHILD)},
    };
    for (const auto& c : kCases) EXPECT_EQ(app_text::SystemErrorText(c.error), c.simplified) << c.error;
    app_text::UseLanguageResourceTable(library.resourceTable);
    for (const auto& c : kCases) EXPECT_EQ(app_text::SystemErrorText(c.error), c.traditional) << c.error;
    app_text::UseLanguageResourceTable(nullptr);
}

// Every double-byte character of code page 936 as UTF-8 with its GBK bytes.
std::vector<std::pair<std::string, std::string>> GbkCharacters() {
    std::vector<std::pair<std::string, std::string>> characters;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F) continue;
            const std::string gbk{static_cast<char>(lead), static_cast<char>(trail)};
            const std::string utf8 = platform::GbkToUtf8(gbk);
            if (utf8.find("\xEF\xBF\xBD") == std::string::npos && Characters(utf8).size() == 1) {
                characters.emplace_back(utf8, gbk);
            }
        }
    }
    return characters;
}

TEST_F(HantlangTable, EveryCharacterOfTheCodePageMapsAsOpenccsCharacterTablesSay) {
    const auto characters = GbkCharacters();
    ASSERT_GT(characters.size(), 21000u);
    std::vector<std::string> utf8;
    for (const auto& [character, gbk] : characters) utf8.push_back(character);
    const std::vector<std::string> traditional =
        OpenccTool(OpenccTool::CharacterTable{HANTLANG_ST_CHARACTERS}).Convert(utf8);
    const std::vector<std::string> simplified =
        OpenccTool(OpenccTool::CharacterTable{HANTLANG_TS_CHARACTERS}).Convert(utf8);
    ASSERT_EQ(traditional.size(), utf8.size());
    ASSERT_EQ(simplified.size(), utf8.size());
    size_t toTraditional = 0, toSimplified = 0, failures = 0;
    for (size_t i = 0; i < characters.size() && failures < 20; ++i) {
        const auto& [character, gbk] = characters[i];
        char display[16] = {};
        library.down2Up(gbk.data(), 2, display, sizeof display, "T6BS");
        char field[16] = {};
        library.up2Down(character.c_str(), 0, field, sizeof field, "T6BS");
        const std::string expectedField = platform::Utf8ToGbk(simplified[i]);
        if (display != traditional[i] || field != expectedField) {
            ++failures;
            ADD_FAILURE() << character << ": shown as " << display << " (tool: " << traditional[i] << "), stored as "
                          << ToHex(field) << " (tool: " << simplified[i] << ", " << ToHex(expectedField) << ")";
        }
        toTraditional += traditional[i] != character;
        toSimplified += simplified[i] != character;
    }
    // The tables were read at all: thousands of characters change.
    EXPECT_GT(toTraditional, 2000u);
    EXPECT_GT(toSimplified, 2000u);
}

TEST(HantlangLibraryFile, ExportsTheContractAloneAndNeedsNoOpenccAtRunTime) {
    std::set<std::string> exported;
    std::istringstream symbols(RunCommand(std::string("nm -D --defined-only '") + kLibraryPath + "'"));
    for (std::string address, type, name; symbols >> address >> type >> name;) exported.insert(name);
    EXPECT_EQ(exported, (std::set<std::string>{kTavericDown2UpExport, kTavericUp2DownExport,
                                               kTavericHelpDocFileNameExport, kTavericResourceTableExport}));
    const std::string needed = RunCommand(std::string("readelf -d '") + kLibraryPath + "'");
    EXPECT_EQ(needed.find("opencc"), std::string::npos) << needed;
}

}  // namespace
}  // namespace hantlang_test
