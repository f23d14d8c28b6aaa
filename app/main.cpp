#include <iostream>

#include "app/MainJob.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        std::cerr << "larkmoor: " << error << "\n"
                  << "usage: larkmoor --packaged DIR --persistent DIR [--sdk FILE] [--frames N] [--fps F] [--unpaced] [--screenshot FILE] [--input FILE] [--game-server-key FILE] [--allow-loopback-http]\n";
        return 2;
    }
    return app::RunMainJob(*options);
}
