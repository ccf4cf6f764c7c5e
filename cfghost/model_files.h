#pragma once
// The names of configuration files: the host saves a model's configurations
// as NAME.<model> (the model code in small letters), so a file whose name
// ends in another model's code holds that model's configuration, whatever
// its length.
#include <string>

namespace cfghost {

// The suffix of a model's configuration files, without the dot.
std::string ModelFileSuffix(const std::string& model);

// The model code of the plug-ins in `pluginFolder` (<Model>_en.so,
// <Model>_cn.so) whose files `path`'s name ends like, when it is not `model`;
// "" when the name ends like no other model's files.
std::string OtherModelOfFile(const std::string& path, const std::string& model, const std::string& pluginFolder);

}  // namespace cfghost
