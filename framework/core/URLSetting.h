#pragma once
// The client's table of server addresses. Content URLs are SERVER_RESOURCE_URL followed directly
// by the file name, so that address ends with a path separator.
#include <string>

class URLSetting {
public:
    // A setting of the build; nothing in the client reads it.
    static const std::string& START_UP_URL();

    static std::string SERVER_RESOURCE_URL;
    static std::string APP_DOWNLOAD_URL;
    static std::string LOGIN_URL;
    static std::string REPORT_ERROR_URL;
    static std::string SERVER_LIST_URL;
    static std::string NOTICE_URL;

    // Content is fetched only from an absolute https address. Plain http is accepted only to a
    // loopback host (127.0.0.0/8, ::1, "localhost") and only while allowLoopbackHttp is on, as
    // the local content server of tests and the desktop main job needs; file:// and every other
    // scheme never. On refusal `why` says what is wrong.
    static bool IsAcceptableContentServer(const std::string& address, std::string& why);
    // Off at the start of every process; tests and the desktop main job turn it on.
    static inline bool allowLoopbackHttp = false;

    // The start-of-process state (every settable entry empty); the engine reset calls it for tests.
    static void Clear();
};
