#pragma once
// The scene component of the socket client: drains the in- and out-events in every fixed step and
// closes a connection whose socket thread failed. Placed in a scene; no code creates it.
#include "platform/core/Component.h"

namespace Pellnet {

class NetworkInterface;
class TcpSocket;

class PellMain : public engine::Component {
public:
    // Set once a PellMain has started.
    static inline bool isStartEngine = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    virtual void installEvents() {}
    virtual void initPellnet();

    // Closes the connection, unless it has reconnected since the failing thread's socket. What
    // arrived before the end is dispatched first, so the scripts see the server's last words
    // before the close.
    void _closeNetwork(NetworkInterface& networkInterface, const TcpSocket* failedSocket);
};

// The scene's instance of the socket client; it adds nothing.
class clientApp : public PellMain {};

}  // namespace Pellnet
