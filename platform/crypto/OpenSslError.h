#pragma once
// The reason OpenSSL gives for its last failure on this thread, for error lines.
#include <string>

#include <openssl/err.h>

namespace engine::crypto {

inline std::string OpenSslReason() {
    unsigned long e = ERR_get_error();
    ERR_clear_error();
    if (e == 0) return "unknown reason";
    char buf[256];
    ERR_error_string_n(e, buf, sizeof buf);
    return buf;
}

}  // namespace engine::crypto
