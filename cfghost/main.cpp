// cfghost: the configuration host. cfghost [PLUGIN.so] [--port DEVICE | --tcp
// HOST:PORT] [--address N] [--baud N] [--version TEXT] [--file-mode]
#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "host_options.h"
#include "host_window.h"

int main(int argc, char* argv[]) {
    // Asked before the window system is, so that it answers without a display.
    if (cfghost::AsksForUsage(std::vector<std::string>(argv + 1, argv + argc))) {
        std::fputs(cfghost::HostUsage().c_str(), stdout);
        return 0;
    }
    QApplication application(argc, argv);
    std::vector<std::string> args;
    for (const QString& arg : QApplication::arguments().mid(1)) args.push_back(arg.toStdString());
    cfghost::HostOptions options;
    std::string error;
    if (!cfghost::ParseHostOptions(args, options, error)) {
        std::fprintf(stderr, "cfghost: %s\n%s", error.c_str(), cfghost::HostUsage().c_str());
        return 2;
    }
    cfghost::HostWindow window(options);
    window.show();
    return QApplication::exec();
}
