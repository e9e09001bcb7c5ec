#pragma once

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A server's certificate (with its issuer's) and private key, as PEM texts.
struct ServerIdentity {
    std::string certificateChainPem;
    std::string privateKeyPem;
};

// A certificate authority made at run time, whose certificate only the tests
// trust: its certificate's PEM file is what they hand the HTTPS seam. Keys
// live in memory only; the file's temporary folder goes with the object.
class TestCertificateAuthority {
public:
    explicit TestCertificateAuthority(const std::string& name = "Vantrel Test CA");
    ~TestCertificateAuthority();
    TestCertificateAuthority(const TestCertificateAuthority&) = delete;
    TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

    // The CA's certificate as a PEM file.
    const std::string& CertificateFile() const;
    // A server certificate for these DNS names, signed by this CA.
    ServerIdentity Issue(const std::vector<std::string>& dnsNames) const;

private:
    struct Keys;
    std::unique_ptr<Keys> m_keys;
    std::string m_folder;
    std::string m_certificateFile;
};

}  // namespace testsupport
