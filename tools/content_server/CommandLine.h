#pragma once
// The larkmoor-content-server switches, read into plain options.
#include <string>
#include <vector>

#include "tools/content_server/ContentServer.h"

namespace contentserver {

struct FaultSwitch {
    std::string kind;  // "status", "truncate", "drop", "corrupt", "slow"
    std::string path;
    long long a = 0, b = 0;
};

struct CommandLine {
    bool help = false;
    bool quiet = false;
    std::string root;
    int port = 0;
    std::vector<FaultSwitch> faults;

    // Throws std::invalid_argument with a message for the user on a bad switch or value.
    static CommandLine Parse(const std::vector<std::string>& args);
    static const char* Usage();
    void ApplyFaults(ContentServer& server) const;
};

}  // namespace contentserver
