/*
 * Holds the host's texts in English and Chinese and builds the sentences made from them. The rows
 * of kRows stand in the order of HostText, so a text's enum value is its index, and two
 * compile-time checks keep it so. Text converts the rows into one QString table per language on
 * its first call and afterwards only indexes them. The sentence helpers fetch their patterns
 * through Text and fill in the numbered markers.
 */
#include "host_texts.h"

#include <array>

#include "exception_meaning.h"
#include "system_reason/system_reason.h"

namespace cfghost {
namespace {

// One text in both languages. The id is not needed for the lookup, which goes by position; it is
// there so that InOrder can check that position.
struct Row {
    HostText id;
    const char* english;
    const char* chinese;
};

// A new text needs its enumerator before kCount and its row at the same position here. The markers
// %1, %2 and so on are filled by number, so a number must mean the same thing in both languages,
// while their order may differ: kOnLink puts the address, %2, before the place, %3, in English and
// after it in Chinese.
constexpr Row kRows[] = {
    {HostText::kPlugin, "Plug-in...", "插件..."},
    {HostText::kNewConfig, "New configuration", "新建组态"},
    {HostText::kUpload, "Upload", "上传"},
    {HostText::kDownload, "Download", "下载"},
    {HostText::kOpenFile, "Open file...", "打开文件..."},
    {HostText::kSaveFile, "Save file...", "保存文件..."},
    {HostText::kToolbar, "Configuration", "组态"},
    {HostText::kOk, "OK", "确定"},
    {HostText::kCancel, "Cancel", "取消"},
    {HostText::kPluginDialog, "Configuration plug-in", "组态插件"},
    {HostText::kPluginFilter, "Plug-ins (*.so)", "插件 (*.so)"},
    {HostText::kFileDialog, "Configuration file", "组态文件"},
    {HostText::kLinkBox, "Link", "通讯连接"},
    {HostText::kSerialLine, "Serial line", "串口"},
    {HostText::kModbusTcp, "Modbus TCP", "Modbus TCP"},
    {HostText::kPort, "Port:", "串口号:"},
    {HostText::kBaud, "Baud:", "波特率:"},
    {HostText::kHost, "Host:", "主机:"},
    {HostText::kTcpPort, "TCP port:", "TCP端口:"},
    {HostText::kAddress, "Address:", "仪表地址:"},
    {HostText::kFirmware, "Firmware version:", "固件版本:"},
    {HostText::kFileModeTitle, "file mode", "文件模式"},
    {HostText::kUploading, "Uploading...", "正在上传..."},
    {HostText::kDownloading, "Downloading...", "正在下载..."},
    {HostText::kUploadDone, "Upload done", "上传完成"},
    {HostText::kUploadFailed, "Upload failed: no valid answer or bad data", "上传失败：无正确应答或数据错误"},
    {HostText::kUploadFailedPlain, "Upload failed", "上传失败"},
    {HostText::kUploadCancelled, "Upload cancelled", "上传已取消"},
    {HostText::kUploadRefused, "Upload refused", "上传被拒绝"},
    {HostText::kDownloadDone, "Download done", "下载完成"},
    {HostText::kDownloadFailed, "Download failed: no valid answer", "下载失败：无正确应答"},
    {HostText::kDownloadFailedPlain, "Download failed", "下载失败"},
    {HostText::kDownloadCancelled, "Download refused by the plug-in's check", "下载被插件的检查拒绝"},
    {HostText::kDownloadCancelledByUser,
     "Download cancelled: the instrument holds the blocks written so far but was not told to take them",
     "下载已取消：已写入的块留在仪表中，但未通知仪表采用"},
    {HostText::kDownloadStoppedAfterCommit,
     "Download cancelled after the commit word was sent: the instrument may have taken the new configuration",
     "下载已取消：提交字已发出，仪表可能已采用新组态"},
    {HostText::kDownloadRefused, "Download refused", "下载被拒绝"},
    {HostText::kUnknownResult, "The transfer ended with an unknown result", "传输以未知结果结束"},
    {HostText::kResultReason, "%1. %2", "%1。%2"},
    {HostText::kOnLink, "%1 (address %2 on %3).", "%1（%3，地址 %2）。"},
    {HostText::kInstrumentSaid, "The instrument answered: %1 (exception %2).", "仪表应答：%1（异常码 %2）。"},
    {HostText::kLinkNotOpened, "The link to %1 cannot be opened: %2.", "无法打开到 %1 的连接：%2。"},
    {HostText::kNoPlugin, "Load a configuration plug-in first.", "请先加载组态插件。"},
    {HostText::kNothingToDownload, "There is no configuration to download.", "没有可下载的组态。"},
    {HostText::kCannotRead, "Cannot read %1.", "无法读取 %1。"},
    {HostText::kNotThisModel, "%1 cannot be opened as a configuration of this model.", "%1 无法作为本型号的组态打开。"},
    {HostText::kCannotSave, "The configuration cannot be saved.", "组态无法保存。"},
    {HostText::kCannotWrite, "Cannot write %1.", "无法写入 %1。"},
    {HostText::kDiscardEdits, "The configuration has changes that are neither downloaded nor saved. Discard them?",
     "组态有既未下载也未保存的修改。放弃这些修改吗？"},
    {HostText::kAskVersion,
     "The instrument's firmware version (for example 1156) decides which of its settings are read. Firmware "
     "version:",
     "仪表的固件版本（例如 1156）决定读取哪些组态。固件版本："},
    {HostText::kDownloadRunning, "A download cannot be stopped; wait until it is done.",
     "下载不能中止，请等待下载完成。"},
    {HostText::kDownloadRunningCancellable, "A download is running; cancel it or wait until it is done.",
     "正在下载，请取消下载或等待下载完成。"},
    {HostText::kCommandPlace, "Instrument: address %2 on %1", "仪表：%1，地址 %2"},
    {HostText::kNoPages, "This configuration holds none of the settings that the plug-in's pages show.",
     "本组态中没有本插件页面可显示的参数。"},
    {HostText::kNoNewConfig,
     "%1 makes no new configuration of its own: upload the configuration from the instrument or open a "
     "configuration file.",
     "%1 不能新建组态：请从仪表上传组态，或打开组态文件。"},
    {HostText::kNoUpload, "%1 cannot upload. %2", "%1 不能上传。%2"},
    {HostText::kNewConfigMade, "New configuration of %1", "%1 的新组态"},
    {HostText::kFileOpened, "Opened %1", "已打开 %1"},
    {HostText::kFileSaved, "Saved %1", "已保存 %1"},
    {HostText::kFileNotOpened, "Not opened: %1", "未打开 %1"},
    {HostText::kFileNotSaved, "Not saved: %1", "未保存 %1"},
    {HostText::kFileFilter, "%1 configurations (*.%2)", "%1 组态文件 (*.%2)"},
    {HostText::kAllFiles, "All files (*)", "所有文件 (*)"},
    {HostText::kNoAnswerYet, "Address %1 on %2 does not answer; trying again...", "%2 上地址 %1 无应答，正在重试..."},
    {HostText::kOutOfRange,
     "Some settings hold values outside what their fields take:\n%1\nThey are marked on the pages and kept as they "
     "are until you change them.",
     "部分参数的值超出其允许范围：\n%1\n已在页面上标出；在您修改之前保持原值。"},
    {HostText::kFileOutOfRange,
     "%1 holds values outside what their fields take:\n%2\nOpened, they are marked on the pages and kept as they "
     "are until you change them. Open it?",
     "%1 中有参数的值超出其允许范围：\n%2\n打开后将在页面上标出；在您修改之前保持原值。打开吗？"},
    {HostText::kDownloadOutOfRange,
     "The configuration holds values outside what their fields take:\n%1\nThe instrument would be given them as "
     "they are. Download all the same?",
     "组态中有参数的值超出其允许范围：\n%1\n仪表将按原值接收。仍然下载吗？"},
    {HostText::kMoreOutOfRange, "... and more", "……等"},
    {HostText::kOtherModelFile,
     "%1 is named as a %2 configuration (its name ends in .%3); this plug-in edits %4 configurations.",
     "%1 按文件名是 %2 的组态（以 .%3 结尾）；本插件编辑 %4 的组态。"},
};

// The last enumerator is no text; its value is the number of texts, provided the enumerators count
// up from 0 without gaps.
constexpr std::size_t kCount = static_cast<std::size_t>(HostText::kCount);
// Catches an enumerator added without its row, or the reverse, when the program is built.
static_assert(std::size(kRows) == kCount, "one row per text");

// Row i must carry the id with value i. If the rows of kOk and kCancel changed places, the count
// would still be right but each button would show the other's word; this check stops the build
// instead.
constexpr bool InOrder() {
    for (std::size_t i = 0; i < kCount; ++i)
        if (static_cast<std::size_t>(kRows[i].id) != i) return false;
    return true;
}
static_assert(InOrder(), "rows in the order of HostText");

using Table = std::array<QString, kCount>;

// The literals are read as UTF-8, so this source has to be kept in that encoding for the Chinese
// column to come out right.
Table Load(bool chinese) {
    Table table;
    for (std::size_t i = 0; i < kCount; ++i)
        table[i] = QString::fromUtf8(chinese ? kRows[i].chinese : kRows[i].english);
    return table;
}

}  // namespace

// The language comes from the file name alone: "x_cn.so" is Chinese and "x.so" English. Case
// counts, so "x_CN.so" is English.
HostLanguage LanguageOfPlugin(const std::string& path) {
    return path.ends_with("_cn.so") ? HostLanguage::kChinese : HostLanguage::kEnglish;
}

// The language is translated into the plug-in side's own enum for the meaning. The first arg call
// fills %1 with that meaning and the second fills %2 with the code number.
QString ExceptionSentence(int code, HostLanguage language) {
    const cfg::PluginLanguage words =
        language == HostLanguage::kChinese ? cfg::PluginLanguage::kChinese : cfg::PluginLanguage::kEnglish;
    return Text(HostText::kInstrumentSaid, language)
        .arg(QString::fromStdString(cfg::ExceptionMeaning(code, words)))
        .arg(code);
}

// Only the first line of the reason that is not empty is used: "Upload failed" with
// "\nTimeout\nDetails" becomes "Upload failed. Timeout". With no such line, value(0) yields an
// empty string and the result is returned unchanged.
QString WithShortReason(const QString& result, const QString& reason, HostLanguage language) {
    const QString gist = reason.split('\n', Qt::SkipEmptyParts).value(0).trimmed();
    // Passing both texts in one arg call fills the markers in a single pass, so a "%1" or "%2"
    // inside result, say from a file name, is not replaced in turn.
    return gist.isEmpty() ? result : Text(HostText::kResultReason, language).arg(result, gist);
}

QString SystemReasonText(int error, HostLanguage language) {
    return QString::fromStdString(language == HostLanguage::kChinese ? system_reason::SimplifiedReason(error)
                                                                     : system_reason::SystemWords(error));
}

// Both tables are static locals, built once on the first call whichever language is asked for, and
// they live until the program ends, so callers may keep the returned reference. The index is not
// checked: kCount is not a valid argument.
const QString& Text(HostText text, HostLanguage language) {
    static const Table english = Load(false);
    static const Table chinese = Load(true);
    return (language == HostLanguage::kChinese ? chinese : english)[static_cast<std::size_t>(text)];
}

}  // namespace cfghost
