// The math channels' texts of the Chinese build.
#include "math_ids.h"
#include "math_options.h"

namespace k04::math {
namespace {

using namespace text;
// A text's id is a base plus the number of its control, so one number can carry several texts: L +
// 5162 is the label in front of a control, O + 5162 the caption on the button itself, and U + 5060
// the unit that goes with the label L + 5060.
constexpr int L = kLabel, U = kUnitText, O = kOwnText;

constexpr cfg::TextEntry kTexts[] = {
    {kChannelFormat, "通道V%03d"},
    {L + 5032, "虚拟通道:"},
    {O + 5055, "上一通道"},
    {O + 5054, "下一通道"},
    {L + 5033, "运算功能:"},
    {L + 5063, "位号:"},
    {L + 5064, "单位:"},
    {L + 5047, "显示量程:"},
    {L + 5034, "计算模型:"},
    {O + 5145, "装置"},
    {L + 5045, "装置类型:"},
    {L + 5046, "装置子类型:"},
    {L + 5053, "开方:"},
    {L + 5056, "管道材质:"},
    {U + 5058, "e-6mm/mm.°C"},
    {L + 5057, "节流件材质:"},
    {U + 5059, "e-6mm/mm.°C"},
    {L + 5060, "管道口径:"},
    {U + 5060, "mm"},
    {L + 5061, "节流件口径:"},
    {U + 5061, "mm"},
    {L + 5162, "流出系数C:"},
    {O + 5162, "参数设置"},
    {L + 5164, "膨胀系数E:"},
    {O + 5164, "参数设置"},
    {L + 5062, "开方:"},
    {L + 5065, "模型:"},
    {O + 5166, "K系数设置"},
    {L + 5066, "设计温度:"},
    {U + 5066, "°C"},
    {L + 5067, "设计压力:"},
    {U + 5067, "MPa"},
    {L + 5068, "装置子类型:"},
    {L + 5069, "K系数单位:"},
    {O + 5168, "K系数设置"},
    {L + 5070, "装置子类型:"},
    {L + 5071, "装置子类型:"},
    {L + 5072, "开方:"},
    {L + 5073, "K1:"},
    {L + 5074, "开方:"},
    {O + 5176, "介质"},
    {L + 5075, "介质类型:"},
    {L + 5078, "大气压:"},
    {U + 5078, "MPa"},
    {L + 5076, "类型:"},
    {L + 5077, "湿度:"},
    {U + 5077, "%"},
    {L + 5079, "密度:"},
    {U + 5079, "kg/m3"},
    {L + 5080, "比热:"},
    {U + 5080, "kJ/kg.°C"},
    {L + 5081, "介质:"},
    {L + 5082, "湿度:"},
    {U + 5082, "%"},
    {L + 5083, "标况温度:"},
    {L + 5085, "湿度:"},
    {U + 5085, "%"},
    {L + 5086, "标况温度:"},
    {L + 5087, "标况密度:"},
    {U + 5087, "kg/m3"},
    {L + 5088, "压缩系数:"},
    {L + 5089, "湿度:"},
    {U + 5089, "%"},
    {L + 5090, "标况温度:"},
    {O + 5191, "气体组分设置"},
    {O + 5195, "参数设置"},
    {O + 5203, "流量"},
    {L + 5084, "流量通道:"},
    {L + 5092, "温度通道:"},
    {L + 5094, "压力通道:"},
    {L + 5096, "流量量程:"},
    {L + 5098, "常用流量:"},
    {L + 5099, "调整kx+b:"},
    {L + 5101, "停电补足:"},
    {U + 5101, "%"},
    {L + 5102, "小流量补足:"},
    {U + 5102, "%"},
    {L + 5103, "超限补足:"},
    {U + 5103, "%"},
    {L + 5104, "停汽温度:"},
    {U + 5104, "°C"},
    {O + 5144, "水热量"},
    {L + 5041, "供水回路:"},
    {L + 5043, "回水回路:"},
    {L + 5042, "热量单位:"},
    {L + 5044, "计算方法:"},
    {L + 5052, "补水温度:"},
    {O + 5143, "蒸汽热量"},
    {L + 5039, "流量回路:"},
    {L + 5040, "热量单位:"},
    {O + 5142, "Static"},
    {kFrom, "起始通道:"},
    {kTo, "结束通道:"},
    {kMinuend, "被减通道:"},
    {kMinus, "减数通道:"},
    {kFactor1, "乘数1通道:"},
    {kFactor2, "乘数2通道:"},
    {O + 5127, "F0"},
    {L + 5035, "温度通道:"},
    {L + 5049, "时间间隔:"},
    {L + 5050, "T0:"},
    {L + 5051, "Z:"},
    {L + 5036, "清零条件:"},
    // The section dialog.
    {kSectionCaption, "分段系数"},
    {L + 5203, "分段数:"},
    {kIndex, "序号"},
    {kPressureNode, "差压(kPa)"},
    {kFrequencyNode, "频率(Hz)"},
    {kCValue, "流出系数C"},
    {kEValue, "膨胀系数E"},
    {kKValue, "K系数"},
    {kRowNumber + 1, "1"},
    {kRowNumber + 2, "2"},
    {kRowNumber + 3, "3"},
    {kRowNumber + 4, "4"},
    {kRowNumber + 5, "5"},
    {kRowNumber + 6, "6"},
    {kRowNumber + 7, "7"},
    {kRowNumber + 8, "8"},
    {kRowNumber + 9, "9"},
    {kRowNumber + 10, "10"},
    // The gas composition dialog.
    {kGasCaption, "气体组分"},
    {kGasSum, "合计 %.3f %%"},
    {kGasSumLow, "输入气体组分合计小于100%，请检查输入参数！"},
    {kGasSumHigh, "输入气体组分合计大于100%，请检查输入参数！"},
    {kGasLabel + 0, "空气Air:"},
    {kGasLabel + 1, "氮气N2:"},
    {kGasLabel + 2, "氧气O2:"},
    {kGasLabel + 3, "氦气He:"},
    {kGasLabel + 4, "氢气H2:"},
    {kGasLabel + 5, "氩气Ar:"},
    {kGasLabel + 6, "一氧化碳CO:"},
    {kGasLabel + 7, "二氧化碳CO2:"},
    {kGasLabel + 8, "硫化氢H2S:"},
    {kGasLabel + 9, "氨气NH3:"},
    {kGasLabel + 10, "甲烷CH4:"},
    {kGasLabel + 11, "乙烷C2H6:"},
    {kGasLabel + 12, "丙烷C3H8:"},
    {kGasLabel + 13, "丁烷C4H10:"},
    {kGasLabel + 14, "乙烯C2H4:"},
    {kGasLabel + 15, "乙炔C2H2:"},
    {kGasLabel + 16, "丙烯C3H6:"},
    {kGasLabel + 17, "丁烯C4H8:"},
    // The oil table dialog.
    {kOilCaption, "导热油"},
    {kOilTemperature, "温度(°C)"},
    {kOilDensity, "密度(kg/m3)"},
    {kOilHeat, "比热(kcal/kg.°C)"},
};

// This and the lists below hold names without values, so an entry is known by its position alone.
// Inserting or reordering names changes what an index means; here 0 is off and 1 is on.
constexpr std::string_view kFunctions[] = {"关闭", "启用"};
constexpr std::string_view kModelNames[] = {"流量补偿", "水热量", "蒸汽热量", "求和", "求差", "乘积", "平均值", "F0"};
// Nine device types, 0 to 8. Sub types have lists of their own further down: for the orifice plate
// (0), nozzle (1), Venturi tube (2), pulse output (5), current output (6) and elbow meter (7).
constexpr std::string_view kDeviceNames[] = {"标准孔板",       "标准喷嘴",       "标准文丘里管",
                                             "V锥型流量计",    "通用差压流量计", "脉冲输出流量计",
                                             "电流输出流量计", "弯管流量计",     "流量计(无补偿)"};
constexpr std::string_view kOrifices[] = {"法兰取压孔板", "角接取压孔板", "D和D/2取压孔板"};
constexpr std::string_view kNozzles[] = {"ISA1932喷嘴", "长径喷嘴", "文丘里喷嘴"};
constexpr std::string_view kVenturis[] = {"铸造收缩段", "机械加工收缩段", "粗焊铁板收缩段"};
// The choice is where the root is taken: 0 in the differential pressure transmitter, 1 in this
// instrument. The next list asks only whether a root is taken at all.
constexpr std::string_view kSqrtNames[] = {"差变开方", "本机开方"};
constexpr std::string_view kMassSqrtNames[] = {"不开方", "开方"};
constexpr std::string_view kDiffPModelNames[] = {"K系数", "设计参数"};
// A list of one name still needs its entry in kLists, like the longer ones.
constexpr std::string_view kVortexNames[] = {"频率型涡街"};
// The two units differ by a factor of 1000: 3.6 pulses per litre are 3600 per cubic metre.
constexpr std::string_view kKUnitNames[] = {"次/m3", "次/L"};
constexpr std::string_view kLinearNames[] = {"电流型涡街", "电磁流量计", "线性流量计"};
constexpr std::string_view kSyphonNames[] = {"通用弯管"};
// Eighteen materials. A comma inside the quotes belongs to the name, so 15钢,A3钢 is one entry at
// index 0; the user-defined material is last, at 17.
constexpr std::string_view kMaterialNames[] = {
    "15钢,A3钢", "A3F,B3钢",  "10#钢",      "20#钢",    "45#钢",    "1Cr13", "Cr17", "12Cr1Mov", "10CrMo910",
    "Cr6SiMo",   "X20CrMoWV", "1Cr18Ni9Ti", "普通碳钢", "工业用铜", "红铜",  "黄铜", "灰口铸铁", "用户自定义"};
// Ten media, from saturated steam at 0 to natural gas at 9. Single gas (4) is the one that needs a
// further choice by name, which kGasNames offers.
constexpr std::string_view kMediumNames[] = {"饱和蒸汽", "过热蒸汽", "水",       "一般液体", "单一气体",
                                             "一般气体", "混合气体", "人工煤气", "导热油",   "天然气"};
constexpr std::string_view kCompensationNames[] = {"温度补偿", "压力补偿"};
// Eighteen gases in the order of the composition dialog's labels: index 7 is carbon dioxide here
// and at kGasLabel + 7.
constexpr std::string_view kGasNames[] = {"空气Air",    "氮气N2",      "氧气O2",    "氦气He",   "氢气H2",   "氩气Ar",
                                          "一氧化碳C0", "二氧化碳CO2", "硫化氢H2S", "氨气NH3",  "甲烷CH4",  "乙烷C2H6",
                                          "丙烷C3H8",   "丁烷C4H10",   "乙烯C2H4",  "乙炔C2H2", "丙烯C3H6", "丁烯C4H8"};
constexpr std::string_view kCalculationNames[] = {"焓差法", "热差法"};
// Only the first condition depends on the T0 value; the other two follow switch inputs.
constexpr std::string_view kClearNames[] = {"小于T0", "开关量1", "开关量2"};

using namespace list;
// Ties each list id to its names. The normal temperatures and the temperature, pressure, flow and
// heat units have no array above; their names come from the included headers, which the English
// texts use as well.
constexpr cfg::ListEntry kLists[] = {
    {kFunction, kFunctions},
    {kModels, kModelNames},
    {kDeviceTypes, kDeviceNames},
    {kOrificeTypes, kOrifices},
    {kNozzleTypes, kNozzles},
    {kVenturiTypes, kVenturis},
    {kSqrt, kSqrtNames},
    {kMassSqrt, kMassSqrtNames},
    {kDiffPModels, kDiffPModelNames},
    {kVortexTypes, kVortexNames},
    {kKUnits, kKUnitNames},
    {kLinearTypes, kLinearNames},
    {kSyphonTypes, kSyphonNames},
    {kMaterials, kMaterialNames},
    {kMedia, kMediumNames},
    {kCompensation, kCompensationNames},
    {kGases, kGasNames},
    {kNormalTemperatures, kNormalTemperatureNames},
    {kTemperatureUnits, kTemperatureUnitNames},
    {kPressureUnits, kPressureUnitNames},
    {kFlowUnits, kFlowUnitNames},
    {kHeatUnits, kHeatUnitNames},
    {kCalculations, kCalculationNames},
    {kClearConditions, kClearNames},
};

}  // namespace

// The spans point at constants of namespace scope, so they stay valid for the whole run of the
// program.
std::span<const cfg::TextEntry> ChineseMathTexts() { return kTexts; }
std::span<const cfg::ListEntry> ChineseMathLists() { return kLists; }

}  // namespace k04::math
