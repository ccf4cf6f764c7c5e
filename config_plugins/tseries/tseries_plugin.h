#pragma once
// What a T-series plug-in's own unit defines for the exports that every such
// plug-in shares, compiled once: the model it serves and its icon's text.
namespace tseries {

struct Model;

const Model& PluginModel();
const char* PluginIconText();

}  // namespace tseries
