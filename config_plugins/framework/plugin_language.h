#pragma once
// The language a plug-in build was made for. A plug-in's code is compiled once;
// where its English and Chinese builds behave differently (a caption, a message
// text) the code reads this value instead of existing twice.
namespace cfg {

enum class PluginLanguage { kEnglish, kChinese };

}  // namespace cfg
