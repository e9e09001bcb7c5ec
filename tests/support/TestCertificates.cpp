/*
 * Makes a certificate authority and server certificates with OpenSSL at run time. The constructor
 * creates a self-signed CA and writes its certificate, but not its key, to a new temporary folder
 * that the destructor removes. Issue makes a new key and certificate on each call and returns both
 * as PEM texts. In both, NewCertificate fills in the basic fields, the issuer name and extensions
 * follow, and signing comes last because the signature covers all of them.
 */
#include "tests/support/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace testsupport {
namespace {

// These deleters free what has been made so far when a later Require throws.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Certificate = std::unique_ptr<X509, CertificateFree>;
using Bio = std::unique_ptr<BIO, BioFree>;

void Require(bool done, const char* what)
{
    if (!done) {
        throw std::runtime_error(std::string("test certificates: ") + what);
    }
}

Key NewKey()
{
    Key key(EVP_EC_gen("P-256"));
    Require(key != nullptr, "no key");
    return key;
}

void AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The "hash" and "keyid" values are worked out from these two certificates: the first from the
    // subject's public key, the second from the issuer's key identifier. Both must be in place
    // before the call.
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    const bool added = extension != nullptr && X509_add_ext(certificate, extension, -1) == 1;
    // X509_add_ext stores a copy, so the extension is freed either way, and before Require can
    // throw.
    X509_EXTENSION_free(extension);
    Require(added, "no extension");
}

// A certificate valid from a day ago to a day ahead, not yet signed.
Certificate NewCertificate(const std::string& commonName, EVP_PKEY* key)
{
    Certificate certificate(X509_new());
    Require(certificate != nullptr, "no certificate");
    unsigned char serial[8];
    Require(RAND_bytes(serial, sizeof serial) == 1, "no serial");
    // Clearing the top bit (0xff becomes 0x7f) keeps the number within 8 bytes when encoded, since
    // a set top bit would need a leading zero byte.
    serial[0] &= 0x7f;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get()));
    BN_free(number);
    // Versions count from 0: 2 means X.509 v3, the one that allows extensions.
    X509_set_version(certificate.get(), 2);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -86400);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 86400);
    X509_NAME* subject = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                               -1, -1, 0);
    // The certificate takes its own reference, so the caller still owns its key.
    X509_set_pubkey(certificate.get(), key);
    return certificate;
}

std::string Pem(X509* certificate)
{
    const Bio bio(BIO_new(BIO_s_mem()));
    Require(PEM_write_bio_X509(bio.get(), certificate) == 1, "no PEM");
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    // The bytes belong to the BIO, so they are copied before it is freed on return.
    return std::string(data, static_cast<std::size_t>(length));
}

std::string Pem(EVP_PKEY* key)
{
    const Bio bio(BIO_new(BIO_s_mem()));
    // With no cipher and no password the key is written unencrypted, so a reader needs no
    // passphrase.
    Require(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "no key PEM");
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(length));
}

}  // namespace

struct TestCertificateAuthority::Keys {
    Key key;
    Certificate certificate;
};

TestCertificateAuthority::TestCertificateAuthority(const std::string& name) : m_keys(std::make_unique<Keys>())
{
    m_keys->key = NewKey();
    m_keys->certificate = NewCertificate(name, m_keys->key.get());
    X509* certificate = m_keys->certificate.get();
    X509_set_issuer_name(certificate, X509_get_subject_name(certificate));
    // Clients accept this certificate as an issuer only if it is marked as a CA and its key may
    // sign certificates.
    AddExtension(certificate, certificate, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate, certificate, NID_key_usage, "critical,keyCertSign,cRLSign");
    // Issue relies on this: "keyid" there copies the identifier from the CA's certificate.
    AddExtension(certificate, certificate, NID_subject_key_identifier, "hash");
    Require(X509_sign(certificate, m_keys->key.get(), EVP_sha256()) > 0, "CA not signed");

    std::string folder = (std::filesystem::temp_directory_path() / "vantrel-ca-XXXXXX").string();
    // mkdtemp replaces the X's in place, so m_folder can take the name only afterwards.
    Require(mkdtemp(folder.data()) != nullptr, "no folder");
    m_folder = folder;
    m_certificateFile = m_folder + "/ca.pem";
    // The unnamed stream closes at the end of this statement, so the file is complete when the
    // constructor returns.
    std::ofstream(m_certificateFile) << Pem(certificate);
}

TestCertificateAuthority::~TestCertificateAuthority()
{
    // The overload with an error code reports a failed removal without throwing, which a
    // destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

const std::string& TestCertificateAuthority::CertificateFile() const { return m_certificateFile; }

ServerIdentity TestCertificateAuthority::Issue(const std::vector<std::string>& dnsNames) const
{
    const Key key = NewKey();
    const Certificate certificate = NewCertificate(dnsNames.empty() ? "server" : dnsNames.front(), key.get());
    X509* issuer = m_keys->certificate.get();
    X509_set_issuer_name(certificate.get(), X509_get_subject_name(issuer));
    // The names "a.test" and "b.test" become "DNS:a.test,DNS:b.test". With no names the text stays
    // empty, the extension is left out and the common name is "server".
    std::string names;
    for (const std::string& name : dnsNames) {
        names += (names.empty() ? "DNS:" : ",DNS:") + name;
    }
    AddExtension(certificate.get(), issuer, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(certificate.get(), issuer, NID_key_usage, "critical,digitalSignature");
    AddExtension(certificate.get(), issuer, NID_ext_key_usage, "serverAuth");
    AddExtension(certificate.get(), issuer, NID_authority_key_identifier, "keyid");
    if (!names.empty()) {
        AddExtension(certificate.get(), issuer, NID_subject_alt_name, names);
    }
    Require(X509_sign(certificate.get(), m_keys->key.get(), EVP_sha256()) > 0, "server certificate not signed");
    // The server's certificate comes first, then the CA's, the order in which HttpsServer reads
    // them.
    return ServerIdentity{Pem(certificate.get()) + Pem(issuer), Pem(key.get())};
}

}  // namespace testsupport
