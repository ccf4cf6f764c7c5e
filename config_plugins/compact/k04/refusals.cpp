/*
 * Turns a refusal or a failed frame into one sentence in the build's language. A Refusal value is
 * the index of its text pair, and RefusalText fills that text's placeholders. For failed transfers
 * the work has two stages: FailureReason maps the failure's kind to a reason, and
 * RegistersFailureText or FrameFailureText sets that reason into a sentence naming the place. An
 * empty reason means nothing failed and passes through as an empty result.
 */
#include "refusals.h"

#include <array>

#include "exception_meaning.h"
#include "text_table.h"

namespace k04 {
namespace {

// Both texts of a pair get the same list of values, so %1, %2 and %3 must mean the same in each,
// though their order in the sentence may differ.
struct Texts {
    const char* english;
    const char* chinese;
};

// The entries stand in the order of Refusal, because the enum value is the index: kReadFailed is 7
// and finds the eighth pair. A new refusal needs its pair at the same position and a larger array
// size; with too few pairs the last ones would hold null pointers. Texts that begin in lower case
// are reasons, set behind the colon of another sentence.
constexpr std::array<Texts, 23> kTexts{{
    {"In file mode the configuration goes to a file; it is not exchanged with an instrument.",
     "文件模式下组态保存到文件，不与仪表交换。"},
    {"The instrument's channel index cannot be read: it breaks at byte %1. Check that the instrument is a %2.",
     "无法读取仪表的通道索引：在第 %1 字节处中断。请确认仪表型号为 %2。"},
    {"The instrument's configuration cannot be read: its blocks break at byte %1. Check that the instrument is a "
     "%2.",
     "无法读取仪表组态：其数据块在第 %1 字节处中断。请确认仪表型号为 %2。"},
    {"The instrument's configuration has changed since it was uploaded (the block at byte %1 is not the one "
     "uploaded). Upload it again, make the changes and download them.",
     "仪表组态自上传后已改变（第 %1 字节处的块已不是上传时的块）。请重新上传，修改后再下载。"},
    {"The file's counts or change marks do not fit a %1 configuration.", "文件中的数量或修改标记与 %1 组态不符。"},
    {"The file is no block stream of a %1: a block header in it is malformed.",
     "文件不是 %1 的块数据流：其中有错误的块头。"},
    {"The file holds no block that the %1 pages show, so nothing in it could be viewed or changed. A configuration "
     "saved online is opened without file mode.",
     "文件中没有 %1 组态页面可显示的数据块，无可查看或修改的内容。联机保存的组态请不用文件模式打开。"},
    {"The instrument's configuration at byte %1 could not be read: %2", "无法读取仪表组态第 %1 字节处的数据：%2"},
    {"The instrument's configuration at byte %1 could not be written: %2", "无法写入仪表组态第 %1 字节处的数据：%2"},
    {"the link is closed.", "连接已关闭。"},
    {"the link did not take the frame; the connection may be broken.", "帧未能发出，连接可能已断开。"},
    {"the instrument did not answer in time.", "仪表未及时应答。"},
    {"the reply was short or malformed.", "应答过短或格式错误。"},
    {"the instrument refused the frame with exception %2 (%1).", "仪表以异常码 %2（%1）拒绝了该帧。"},
    {"the reply named other registers than the frame.", "应答给出了其他寄存器。"},
    {"the request does not fit a Modbus frame (no data, too many registers or an odd number of bytes); nothing "
     "was sent.",
     "请求不符合 Modbus 帧（无数据、寄存器过多或字节数为奇数），未发送任何数据。"},
    {"answers to earlier frames (of this or an earlier transfer) were still arriving. Try again in a few seconds.",
     "之前的帧（本次或上一次传输的）的应答仍在陆续到达。请过几秒钟再试。"},
    {"the instrument answers, but later than the %3 ms it was waited for (通讯延时 and the time the line's speed "
     "takes): raise 通讯延时 (the main program's 通讯设置; CommSleep in the [ComParm] section of Config.ini) and try "
     "again.",
     "仪表有应答，但晚于等待的 %3 "
     "ms（通讯延时加上波特率所需的时间）：请加大通讯延时（主程序“通讯设置”中的“通讯延时”，即 "
     "Config.ini 中 [ComParm] 节的 CommSleep）后重试。"},
    {"the transfer was stopped before the frame was answered.", "传输在该帧应答前已停止。"},
    {"Registers %1 to %2 could not be read: %3", "无法读取寄存器 %1 至 %2：%3"},
    {"Registers %1 to %2 could not be written: %3", "无法写入寄存器 %1 至 %2：%3"},
    {"The upload is not taken: the instrument's answers came late, and one may have been taken for another "
     "frame's. Upload again.",
     "上传的组态未被采用：仪表应答迟到，可能有应答被当成了其他帧的应答。请重新上传。"},
    {"Every block was written, but the instrument's answers came late and one may have been taken for another "
     "frame's. Upload to see which configuration the instrument holds.",
     "各块均已写入，但仪表应答迟到，可能有应答被当成了其他帧的应答。请上传以查看仪表中的组态。"},
}};

}  // namespace

// The enum value indexes the table directly, so refusal must be one of the declared values.
// English serves every language other than kChinese.
std::string RefusalText(Refusal refusal, cfg::PluginLanguage language, std::initializer_list<std::string_view> values) {
    const Texts& texts = kTexts[static_cast<std::size_t>(refusal)];
    return cfg::Filled(language == cfg::PluginLanguage::kChinese ? texts.chinese : texts.english, values);
}

std::string FailureReason(const request::Failure& failure, cfg::PluginLanguage language) {
    Refusal reason = Refusal::kLinkClosed;
    switch (failure.kind) {
        // The empty string is the sign for "nothing failed" that both callers below test for.
        case request::Failure::kNone: return {};
        case request::Failure::kLinkClosed: reason = Refusal::kLinkClosed; break;
        case request::Failure::kNotSent: reason = Refusal::kFrameNotSent; break;
        case request::Failure::kCancelled: reason = Refusal::kFrameStopped; break;
        case request::Failure::kNoReply: reason = Refusal::kFrameNotAnswered; break;
        case request::Failure::kMalformed: reason = Refusal::kFrameReplyMalformed; break;
        case request::Failure::kException: reason = Refusal::kFrameRefused; break;
        case request::Failure::kWrongEcho: reason = Refusal::kFrameWrongEcho; break;
        case request::Failure::kInvalidRequest: reason = Refusal::kFrameInvalid; break;
        case request::Failure::kOutOfStep: reason = Refusal::kFrameOutOfStep; break;
        case request::Failure::kLate: reason = Refusal::kFrameLate; break;
    }
    // The same three values go to every reason, in the fixed order meaning, code, wait. That is
    // why the late text uses %3 for its milliseconds though it has no %1 or %2, and why the
    // exception text names %2 before %1.
    return RefusalText(reason, language,
                       {cfg::ExceptionMeaning(failure.exceptionCode, language), std::to_string(failure.exceptionCode),
                        std::to_string(failure.waitMs)});
}

// The reason is built first and becomes %3. A read of registers 100 to 119 without a reply gives
// "Registers 100 to 119 could not be read: the instrument did not answer in time."
std::string RegistersFailureText(const request::Failure& failure, bool writing, unsigned first, unsigned last,
                                 cfg::PluginLanguage language) {
    const std::string why = FailureReason(failure, language);
    // Without this return, a failure of kind kNone would still produce a sentence saying that the
    // registers did not move.
    if (why.empty()) return {};
    return RefusalText(writing ? Refusal::kRegistersNotWritten : Refusal::kRegistersNotRead, language,
                       {std::to_string(first), std::to_string(last), why});
}

// Works like RegistersFailureText but names a single byte position, so the reason is %2 here and
// not %3. A write stopped at byte 512 because the link closed reads "The instrument's
// configuration at byte 512 could not be written: the link is closed."
std::string FrameFailureText(const request::Failure& failure, bool writing, unsigned at, cfg::PluginLanguage language) {
    const std::string why = FailureReason(failure, language);
    if (why.empty()) return {};
    return RefusalText(writing ? Refusal::kWriteFailed : Refusal::kReadFailed, language, {std::to_string(at), why});
}

}  // namespace k04
