#pragma once
// The socket client's thread-to-main-thread hand-over. Handlers register under an event name in
// one of two directions; firing queues one record per handler (or, for out-events while they run
// immediately, calls them at once) and the main thread runs queued records in order.
//
// Handlers are registered as callables together with their owner and handler name, which stay
// the keys for replacing and removing them.
#include <any>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Pellnet {

class Event {
public:
    using Args = std::vector<std::any>;
    using Method = std::function<void(const Args&)>;

    struct Pair {
        const void* obj = nullptr;
        std::string funcname;
        Method method;
    };
    struct EventObj {
        Pair info;
        std::string eventname;
        Args args;
    };

    // Replaces the owner's handler of that name; false (and logged) when `method` is empty.
    static bool registerIn(const std::string& name, const void* obj, const std::string& funcname, Method method);
    static bool registerOut(const std::string& name, const void* obj, const std::string& funcname, Method method);
    static void deregisterIn(const void* obj);
    static void deregisterOut(const void* obj);
    static void deregisterIn(const std::string& name, const void* obj, const std::string& funcname);
    static void deregisterOut(const std::string& name, const void* obj, const std::string& funcname);

    // Any thread.
    static void fireIn(const std::string& name, const Args& args = {});
    static void fireOut(const std::string& name, const Args& args = {});
    static void fireAll(const std::string& name, const Args& args = {});

    // Main thread.
    static void processInEvents();
    static void processOutEvents();

    static void pause();
    static void resume();
    static bool isPause();
    static bool hasRegisterIn(const std::string& name);
    static bool hasRegisterOut(const std::string& name);
    static void removeAllFiredEventIn(const void* obj);
    static void removeAllFiredEventOut(const void* obj);
    static void removeFiredEventIn(const std::string& name, const void* obj, const std::string& funcname);
    static void removeFiredEventOut(const std::string& name, const void* obj, const std::string& funcname);
    static void clear();

    static inline bool outEventsImmediately = true;

private:
    struct Direction {
        std::recursive_mutex lock;
        std::map<std::string, std::vector<Pair>> events;
        std::deque<EventObj> fired;
        std::deque<EventObj> doing;
    };
    static Direction& In();
    static Direction& Out();
    static bool Register(Direction& d, const std::string& name, const void* obj, const std::string& funcname,
                         Method method);
    static void Deregister(Direction& d, const void* obj);
    static void Deregister(Direction& d, const std::string& name, const void* obj, const std::string& funcname);
    static void Fire(Direction& d, const std::string& name, const Args& args, bool immediately);
    static void Process(Direction& d, const char* where, bool stopWhenPaused);
    static void RemoveFired(Direction& d, const std::function<bool(const EventObj&)>& match);
    static void Call(const EventObj& e, const char* where);
};

}  // namespace Pellnet
