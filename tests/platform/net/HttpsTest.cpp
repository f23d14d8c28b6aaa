/*
 * Checks certificate verification of the HTTP client against a local TLS server with a freshly
 * made self-signed certificate. The fixture writes the certificate, starts the server with it and
 * stops the server before the base fixture is torn down. The tests then vary what the client
 * trusts and which host the certificate names.
 */
#include "platform/net/HttpClient.h"
#include "tests/platform/net/HttpClientTestSupport.h"
#include "tests/platform/net/SelfSignedCert.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

using namespace engine::net;

namespace {

class HttpsTest : public lktest::HttpTest {
protected:
    void SetUp() override {
        HttpTest::SetUp();
        // The PEM files have to exist before the server is built, because its constructor loads
        // them from these paths.
        cert = lktest::SelfSignedCert::Create(dir.path().string());
        srv = std::make_unique<lktest::BasicLoopbackServer<httplib::SSLServer>>(cert.certFile.c_str(),
                                                                                 cert.keyFile.c_str());
        // False when the certificate or key could not be loaded; stopping here gives a clearer
        // failure than refused connections later.
        ASSERT_TRUE(srv->server().is_valid());
        srv->server().Get("/secure", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("over tls", "text/plain");
        });
        srv->Start("https");
    }
    void TearDown() override {
        srv.reset();
        HttpTest::TearDown();
    }

    // Declared first and so destroyed last: the certificate files live in this folder.
    lktest::TempDir dir;
    lktest::SelfSignedCert cert;
    std::unique_ptr<lktest::BasicLoopbackServer<httplib::SSLServer>> srv;
};

TEST_F(HttpsTest, SelfSignedServerIsRefusedByDefault) {
    HttpResult r = Fetch(srv->Url("/secure"));
    EXPECT_EQ(r.curlCode, CURLE_PEER_FAILED_VERIFICATION);
    EXPECT_TRUE(r.IsNetworkError());
    EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpsTest, SelfSignedServerIsAcceptedWhenItsCertificateIsTrusted) {
    HttpRequest req;
    req.url = srv->Url("/secure");
    // A self-signed certificate is its own issuer, so the server's certificate file also serves as
    // the CA file.
    req.caFile = cert.certFile;
    HttpResult r = Fetch(req);
    EXPECT_EQ(r.curlCode, CURLE_OK) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "over tls");
}

TEST_F(HttpsTest, TrustedCertificateStillHasToNameTheHost) {
    // The "other-" prefix keeps these files from overwriting the fixture's pair in the same
    // folder. The certificate is trusted below but names just content.example, so the host name
    // check alone has to refuse the connection.
    auto other = lktest::SelfSignedCert::Create(dir.path().string(), "DNS:content.example", "other-");
    lktest::BasicLoopbackServer<httplib::SSLServer> misnamed(other.certFile.c_str(), other.keyFile.c_str());
    misnamed.server().Get("/secure", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("wrong host", "text/plain");
    });
    misnamed.Start("https");

    HttpRequest req;
    req.url = misnamed.Url("/secure");
    req.caFile = other.certFile;
    HttpResult r = Fetch(req);
    EXPECT_EQ(r.curlCode, CURLE_PEER_FAILED_VERIFICATION) << r.error;
    EXPECT_TRUE(r.body.empty());
}

}  // namespace
