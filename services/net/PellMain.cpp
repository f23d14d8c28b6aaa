/*
 * Ties the socket client to the life of a scene object that survives scene changes. Start
 * registers the handlers, each fixed step runs the queued events, and destruction removes them. A
 * connection is closed through a queued "_closeNetwork" event, so the close happens inside that
 * step.
 */
#include "services/net/PellMain.h"

#include <any>
#include <memory>

#include "platform/core/SceneObject.h"
#include "services/net/Event.h"
#include "services/net/NetworkInterface.h"
#include "services/net/TcpSocket.h"

namespace Pellnet {

void PellMain::Awake() { engine::SceneObject::DontDestroyOnLoad(sceneObject()); }

void PellMain::Start() {
    installEvents();
    initPellnet();
}

// An override has to call this one, or "_closeNetwork" events find no handler from here.
void PellMain::initPellnet() {
    isStartEngine = true;
    Event::registerIn("_closeNetwork", this, "_closeNetwork", [this](const Event::Args& args) {
        // The first argument must be exactly a weak pointer to the interface and the optional
        // second exactly a shared pointer to the socket, because any_cast throws on another type.
        // An interface that is already gone is skipped.
        auto ni = std::any_cast<std::weak_ptr<NetworkInterface>>(args.at(0)).lock();
        auto failed = args.size() > 1 ? std::any_cast<std::shared_ptr<TcpSocket>>(args[1]) : nullptr;
        if (ni) _closeNetwork(*ni, failed.get());
    });
}

void PellMain::FixedUpdate() {
    Event::processInEvents();
    Event::processOutEvents();
}

void PellMain::OnDestroy() {
    // The handler captured this object, so it must be deregistered before the object goes away.
    Event::deregisterIn(this);
    Event::clear();
}

void PellMain::_closeNetwork(NetworkInterface& networkInterface, const TcpSocket* failedSocket) {
    // Without a failed socket the close is unconditional. Otherwise the interface must still hold
    // that very socket, so a late report about an old one leaves the new connection alone.
    if (failedSocket && networkInterface.sock().get() != failedSocket) return;
    networkInterface.process();
    networkInterface.close();
}

}  // namespace Pellnet
