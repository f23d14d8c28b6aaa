// larkmoor-game-server: the sample game's game server and SDK HTTP stand-in on loopback. Prints
// "tcp 127.0.0.1:<port>", "sdk-http <url>" and "public-key <Base64>" on its first three lines
// and serves until it is stopped (SIGTERM or SIGINT).
#include <csignal>
#include <iostream>

#include "tools/game_server/GameServer.h"

int main() {
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);  // the serving threads inherit the mask
    gameserver::GameServer server;
    try {
        server.Start();
    } catch (const std::exception& e) {
        std::cerr << "larkmoor-game-server: " << e.what() << "\n";
        return 1;
    }
    std::cout << "tcp 127.0.0.1:" << server.port() << "\n"
              << "sdk-http " << server.SdkHttpUrl() << "\n"
              << "public-key " << server.PublicKeyBase64() << std::endl;
    int sig = 0;
    sigwait(&stop, &sig);
    server.Stop();
    return 0;
}
