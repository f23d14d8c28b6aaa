// larkmoor-content-server: a folder over HTTP on loopback, for tests and the desktop main job.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>

#include "tools/content_server/CommandLine.h"
#include "tools/content_server/ContentServer.h"

using namespace contentserver;

namespace {

void PrintRecord(const RequestRecord& r) {
    // Requests finish on several server threads, so one mutex shared by all calls keeps the pieces
    // of a line together.
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    std::cout << r.method << ' ' << r.path << ' ' << r.status;
    if (!r.range.empty()) std::cout << " range=" << r.range;
    std::cout << " in-flight=" << r.inFlight << std::endl;
}

int Serve(const CommandLine& cmd, const sigset_t& stopSignals) {
    ContentServer server(cmd.root);
    // Faults and sink are set before Start, so the first request already meets both.
    cmd.ApplyFaults(server);
    if (!cmd.quiet) server.log().SetSink(PrintRecord);
    server.Start(cmd.port);
    // std::endl flushes, so a process reading through a pipe gets the address while the server is
    // still running.
    std::cout << server.BaseUrl() << std::endl;
    int sig = 0;
    // Blocks until SIGINT or SIGTERM is pending; either one leads to an orderly Stop and status 0.
    sigwait(&stopSignals, &sig);
    server.Stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cmd;
    try {
        // Skips the program name. Bad arguments end with status 2, a failure while serving with 1.
        cmd = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "larkmoor-content-server: " << e.what() << "\n(see --help)\n";
        return 2;
    }
    if (cmd.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    // Blocked before any thread starts, so only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client dropped then fails with an error instead of killing the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return Serve(cmd, stopSignals);
    } catch (const std::exception& e) {
        std::cerr << "larkmoor-content-server: " << e.what() << "\n";
        return 1;
    }
}
