/*
 * Hands named events from the thread that fires them to the thread that processes them. Each
 * direction has its own lock, a handler table and two queues: firing copies the matching handlers
 * and arguments into fired, and a process call moves them to doing and runs them one by one with
 * the lock released. Out-events can skip the queues and run inside the firing call. A pause holds
 * back out-events only; resuming runs nothing by itself, so held records wait for the next
 * processOutEvents.
 */
#include "services/net/Event.h"

#include <atomic>
#include <exception>

#include "services/net/Dbg.h"

namespace Pellnet {

namespace {
std::atomic<bool> isPauseOut{false};
using Lock = std::lock_guard<std::recursive_mutex>;
}  // namespace

// Both directions are always locked: socket threads fire connection results before any
// component has started, and an unguarded queue shared with them would be a data race.
Event::Direction& Event::In() {
    static Direction d;
    return d;
}
Event::Direction& Event::Out() {
    static Direction d;
    return d;
}

bool Event::registerIn(const std::string& name, const void* obj, const std::string& funcname, Method method) {
    return Register(In(), name, obj, funcname, std::move(method));
}
bool Event::registerOut(const std::string& name, const void* obj, const std::string& funcname, Method method) {
    return Register(Out(), name, obj, funcname, std::move(method));
}
void Event::deregisterIn(const void* obj) { Deregister(In(), obj); }
void Event::deregisterOut(const void* obj) { Deregister(Out(), obj); }
void Event::deregisterIn(const std::string& name, const void* obj, const std::string& funcname) {
    Deregister(In(), name, obj, funcname);
}
void Event::deregisterOut(const std::string& name, const void* obj, const std::string& funcname) {
    Deregister(Out(), name, obj, funcname);
}

bool Event::Register(Direction& d, const std::string& name, const void* obj, const std::string& funcname,
                     Method method) {
    // Removing first keeps one handler per owner and name. It also precedes the empty check, so
    // registering an empty method still takes the old handler away. Records already queued hold a
    // copy of the old method and still run.
    Deregister(d, name, obj, funcname);
    if (!method) {
        Dbg::ERROR_MSG("Event::register: " + std::to_string(reinterpret_cast<uintptr_t>(obj)) + "not found method[" +
                       funcname + "]");
        return false;
    }
    Lock lock(d.lock);
    d.events[name].push_back({obj, funcname, std::move(method)});
    return true;
}

void Event::Deregister(Direction& d, const void* obj) {
    Lock lock(d.lock);
    // The owner may have handlers under several names, so every list is scanned. Its queued
    // records go too, or they would later call into an owner that may be gone.
    for (auto& [name, pairs] : d.events) std::erase_if(pairs, [&](const Pair& p) { return p.obj == obj; });
    RemoveFired(d, [&](const EventObj& e) { return e.info.obj == obj; });
}

// Removes the handler only; records already queued for it carry their own copy and still run.
void Event::Deregister(Direction& d, const std::string& name, const void* obj, const std::string& funcname) {
    Lock lock(d.lock);
    auto it = d.events.find(name);
    if (it == d.events.end()) return;
    std::erase_if(it->second, [&](const Pair& p) { return p.obj == obj && p.funcname == funcname; });
}

void Event::fireIn(const std::string& name, const Args& args) { Fire(In(), name, args, false); }
void Event::fireOut(const std::string& name, const Args& args) { Fire(Out(), name, args, outEventsImmediately); }
void Event::fireAll(const std::string& name, const Args& args) {
    Fire(In(), name, args, false);
    Fire(Out(), name, args, false);
}

void Event::Fire(Direction& d, const std::string& name, const Args& args, bool immediately) {
    Lock lock(d.lock);
    auto it = d.events.find(name);
    // Handlers are matched at firing time, so an event without one is dropped, not kept for a
    // later registration.
    if (it == d.events.end() || it->second.empty()) return;
    // Immediate handlers run on the firing thread with the lock held. The lock is recursive, so
    // they may fire or register again, while other threads wait for this direction.
    if (immediately && !isPauseOut) {
        // A copy: a handler may register or deregister while the list is walked.
        std::vector<Pair> pairs = it->second;
        for (auto& p : pairs) Call({p, name, args}, "Event::fire_");
        return;
    }
    for (auto& p : it->second) d.fired.push_back({p, name, args});
}

void Event::processInEvents() { Process(In(), "Event::processInEvents", false); }
void Event::processOutEvents() { Process(Out(), "Event::processOutEvents", true); }

void Event::Process(Direction& d, const char* where, bool stopWhenPaused) {
    {
        Lock lock(d.lock);
        // Records left in doing by a pause stay in front, which keeps the firing order. Whatever
        // handlers queue during the loop lands in fired and waits for the next call, so an event
        // that queues itself again cannot loop forever.
        for (auto& e : d.fired) d.doing.push_back(std::move(e));
        d.fired.clear();
    }
    while (!(stopWhenPaused && isPauseOut)) {
        EventObj e;
        {
            Lock lock(d.lock);
            if (d.doing.empty()) return;
            // Taking one record per turn lets a handler that deregisters an owner also cancel that
            // owner's waiting records.
            e = std::move(d.doing.front());
            d.doing.pop_front();
        }
        Call(e, where);
    }
}

void Event::Call(const EventObj& e, const char* where) {
    // A std::exception ends only this handler; the records after it still run.
    try {
        e.info.method(e.args);
    } catch (const std::exception& ex) {
        Dbg::ERROR_MSG(std::string(where) + ": event=" + e.eventname + "::" + e.info.funcname + "\n" + ex.what());
    }
}

void Event::pause() { isPauseOut = true; }
void Event::resume() { isPauseOut = false; }
bool Event::isPause() { return isPauseOut; }

bool Event::hasRegisterIn(const std::string& name) {
    Lock lock(In().lock);
    auto it = In().events.find(name);
    return it != In().events.end() && !it->second.empty();
}
bool Event::hasRegisterOut(const std::string& name) {
    Lock lock(Out().lock);
    auto it = Out().events.find(name);
    return it != Out().events.end() && !it->second.empty();
}

void Event::RemoveFired(Direction& d, const std::function<bool(const EventObj&)>& match) {
    Lock lock(d.lock);
    std::erase_if(d.fired, match);
    // Records wait in doing during a pause or while a handler runs, so clearing fired alone would
    // miss them.
    std::erase_if(d.doing, match);
}

void Event::removeAllFiredEventIn(const void* obj) {
    RemoveFired(In(), [&](const EventObj& e) { return e.info.obj == obj; });
}
void Event::removeAllFiredEventOut(const void* obj) {
    RemoveFired(Out(), [&](const EventObj& e) { return e.info.obj == obj; });
}
void Event::removeFiredEventIn(const std::string& name, const void* obj, const std::string& funcname) {
    RemoveFired(In(), [&](const EventObj& e) {
        return e.eventname == name && e.info.obj == obj && e.info.funcname == funcname;
    });
}
void Event::removeFiredEventOut(const std::string& name, const void* obj, const std::string& funcname) {
    RemoveFired(Out(), [&](const EventObj& e) {
        return e.eventname == name && e.info.obj == obj && e.info.funcname == funcname;
    });
}

void Event::clear() {
    for (Direction* d : {&In(), &Out()}) {
        Lock lock(d->lock);
        d->events.clear();
        d->fired.clear();
        // When a handler calls this during processing, the emptied queue ends that direction's
        // loop.
        d->doing.clear();
    }
    isPauseOut = false;
}

}  // namespace Pellnet
