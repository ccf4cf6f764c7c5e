// cfghost: the configuration host. cfghost [PLUGIN.so] [--port DEVICE | --tcp
// HOST:PORT] [--address N] [--baud N] [--version TEXT] [--file-mode]
#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "host_options.h"
#include "host_window.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    std::vector<std::string> args;
    for (const QString& arg : QApplication::arguments().mid(1)) args.push_back(arg.toStdString());
    cfghost::HostOptions options;
    std::string error;
    if (!cfghost::ParseHostOptions(args, options, error)) {
        std::fprintf(stderr, "cfghost: %s\n", error.c_str());
        return 2;
    }
    cfghost::HostWindow window(options);
    window.show();
    return QApplication::exec();
}
