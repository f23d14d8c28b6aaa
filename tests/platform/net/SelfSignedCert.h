/*
 * Create generates a P-256 key, fills in an X.509 certificate around it, signs it with that same
 * key and writes both to the given folder. Extensions and names have to be set before signing,
 * because the signature covers them. A failed step that is checked throws std::runtime_error, and
 * the smart pointers then release the OpenSSL objects.
 */
#pragma once
// A self-signed certificate (by default for 127.0.0.1 and localhost), made with OpenSSL and
// written as PEM files, so a test can run an HTTPS server that no system store trusts.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace lktest {

struct SelfSignedCert {
    std::string certFile;
    std::string keyFile;

    // The folder must already exist, since opening a file does not create it. names is a
    // comma-separated list of typed entries, such as "DNS:localhost". The prefix lets several
    // pairs share a folder: "other-" gives other-cert.pem and other-key.pem.
    static SelfSignedCert Create(const std::string& folder, const std::string& names = "IP:127.0.0.1,DNS:localhost",
                                 const std::string& prefix = "") {
        SelfSignedCert out{folder + "/" + prefix + "cert.pem", folder + "/" + prefix + "key.pem"};
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
        if (!key) throw std::runtime_error("EC key generation failed");
        std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
        // The field counts from zero, so 2 means X.509 version 3, the version that allows
        // extensions.
        X509_set_version(cert.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
        // Valid from one hour ago, which tolerates small clock differences, until 24 hours from
        // now.
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
        X509_set_pubkey(cert.get(), key.get());
        // This pointer belongs to the certificate, so the entry is added in place and the name
        // must not be freed here.
        X509_NAME* name = X509_get_subject_name(cert.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("larkmoor test"),
                                   -1, -1, 0);
        // Issuer equal to subject is what makes the certificate self-issued.
        X509_set_issuer_name(cert.get(), name);
        AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), NID_subject_alt_name, names.c_str());
        if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) throw std::runtime_error("X509_sign failed");
        // No cipher is given, so the key is written unencrypted and can be loaded without a
        // password.
        WritePem(out.keyFile, [&](FILE* f) { return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
        WritePem(out.certFile, [&](FILE* f) { return PEM_write_X509(f, cert.get()); });
        return out;
    }

private:
    static void AddExtension(X509* cert, int nid, const char* value) {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        // Issuer and subject are the same certificate here.
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        if (!ext) throw std::runtime_error("bad certificate extension");
        // The certificate takes a copy, so the extension is still ours to free. Position -1
        // appends it.
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }

    template <typename Fn>
    static void WritePem(const std::string& path, Fn write) {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) throw std::runtime_error("cannot write " + path);
        int ok = write(f);
        // Closed before the result is checked, so that a failed write does not leak the file
        // handle.
        std::fclose(f);
        if (!ok) throw std::runtime_error("PEM write failed for " + path);
    }
};

}  // namespace lktest
