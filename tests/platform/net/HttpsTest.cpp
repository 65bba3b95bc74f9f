// TLS is checked: a server whose certificate no authority signed is refused before any request reaches it.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/backend/HttpClient.h"

namespace dunk {
namespace {

TEST(HttpsTest, ASelfSignedCertificateIsRefused) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    ASSERT_NE(key, nullptr);
    X509* cert = X509_new();
    // The field counts from zero, so 2 stands for X.509 version 3.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from an hour ago to an hour ahead, so the dates give no reason to refuse it.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name and the certificate is signed with its own key, which
    // makes it self-signed.
    X509_set_issuer_name(cert, name);
    ASSERT_GT(X509_sign(cert, key, EVP_sha256()), 0);

    // Atomic because the handler runs on a server thread while the test reads the count.
    std::atomic<int> served{0};
    {
        httplib::SSLServer server(cert, key);
        ASSERT_TRUE(server.is_valid());
        server.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
            ++served;
            res.set_content("{}", "application/json");
        });
        const int port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        std::thread thread([&] { server.listen_after_bind(); });
        // Waits up to one second, 200 times 5 ms, for the server thread to be listening.
        for (int i = 0; i < 200 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));

        HttpClient http;
        std::optional<HttpResult> result;
        http.Get("https://127.0.0.1:" + std::to_string(port) + "/config", HttpOptions{2000, 4096, 0},
                 [&](HttpResult&& r) { result = std::move(r); });
        // The callback has to fill result before the test reads it.
        http.Settle(5000);
        // This ends listen_after_bind; without it, join would wait forever.
        server.stop();
        thread.join();
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->ok);
        // The handshake failed, so no HTTP answer came and there is no status to report.
        EXPECT_EQ(result->status, 0);
        EXPECT_NE(result->error.find("certificate"), std::string::npos) << result->error;
        EXPECT_EQ(served, 0) << "no request went through";
    }
    X509_free(cert);
    EVP_PKEY_free(key);
}

}  // namespace
}  // namespace dunk
