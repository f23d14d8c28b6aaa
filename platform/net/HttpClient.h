#pragma once
// The one HTTP client of the process: libcurl's multi interface, driven by the client's own
// transfer thread, so that connecting, sending and receiving never cost the frame. An engine
// poller on the main thread takes back, once a frame, what has finished; completion callbacks
// run inside that poll.
//
// Rules every request gets:
// - Certificates and host names are always checked (HttpRequest::caFile can only change whom
//   to trust).
// - Redirects are followed by the client itself, and only within the request's origin (scheme,
//   host and port), with the same headers. A redirect to another origin is not followed: the
//   3xx answer is the result and its target is in HttpResult::refusedRedirect, so custom headers
//   never reach another host.
// - Engine::Reset cancels every request in flight; their callbacks never run.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/HttpHandle.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResult.h"

namespace engine::net {

class HttpTransfer;

class HttpClient {
public:
    // Starts the request; `onDone` runs once, on the main thread, in a later frame's poll. A
    // request that cannot be sent (bad URL, unsafe header) fails the same way, never at once.
    static HttpHandle Send(HttpRequest request, HttpCallback onDone = {});
    static HttpHandle Get(const std::string& url, HttpCallback onDone = {});
    static HttpHandle Post(const std::string& url, std::string body, HttpHeaders headers, HttpCallback onDone = {});

    // The frame poll (registered with the engine on first use, again after each Engine::Reset).
    static void Poll();
    static size_t InFlight();
    static void CancelAll();

    // Lets each poll wait up to this long for a request to finish while requests run; 0 (the
    // default, and after Engine::Reset) never waits. Tests that spin frames use a few ms.
    static void SetPollWait(int milliseconds);
    static int PollWait();

private:
    friend class HttpHandle;
    static void Cancel(const std::shared_ptr<HttpTransfer>& transfer);
};

}  // namespace engine::net
