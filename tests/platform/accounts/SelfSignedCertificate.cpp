/*
 * Makes a P-256 key and a self-signed X.509 certificate with OpenSSL and writes both as PEM files.
 * The deleters let unique_ptr own the OpenSSL objects and the FILE handles. As a result, when
 * require throws, the objects made so far are released.
 */
#include "SelfSignedCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
  void operator()(X509* certificate) const { X509_free(certificate); }
};
struct FileClose {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

void require(bool ok, const char* what) {
  if (!ok) {
    throw std::runtime_error(std::string("cannot make the test certificate: ") + what);
  }
}

void addExtension(X509* certificate, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // The certificate is passed as both issuer and subject, as a self-signed certificate needs.
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  require(extension != nullptr, "extension");
  // X509_add_ext adds a copy of the extension, so the original is freed here.
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
}

std::unique_ptr<std::FILE, FileClose> openForWriting(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "w"));
  require(file != nullptr, "file");
  return file;
}

}  // namespace

SelfSignedCertificate::SelfSignedCertificate(const std::filesystem::path& folder)
    : certificateFile_(folder / "certificate.pem"), keyFile_(folder / "key.pem") {
  std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_EC_gen("P-256"));
  std::unique_ptr<X509, CertificateFree> certificate(X509_new());
  require(key && certificate, "key");
  X509* cert = certificate.get();
  long serial = 0;
  RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial);
  // The value 2 means X.509 version 3, which the extensions below require.
  X509_set_version(cert, 2);
  // The mask keeps the random serial within 0 to 0x7fffffff, so it is never negative; for example,
  // 0x80000001 becomes 1.
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial & 0x7fffffff);
  // Starting an hour in the past keeps the certificate valid even if clocks differ slightly.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  X509_set_pubkey(cert, key.get());
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  // The subject alternative names carry both the IP address and localhost, which are the names a
  // TLS client matches the server against.
  addExtension(cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  // CA:TRUE together with keyCertSign lets this certificate act as its own trust anchor when given
  // to a client as its CA file.
  addExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
  addExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign");
  addExtension(cert, NID_subject_key_identifier, "hash");
  require(X509_sign(cert, key.get(), EVP_sha256()) > 0, "signature");

  // Each FILE is closed at the end of its full expression, so the PEM data is flushed before the
  // constructor returns.
  require(PEM_write_X509(openForWriting(certificateFile_).get(), cert) == 1, "certificate file");
  require(PEM_write_PrivateKey(openForWriting(keyFile_).get(), key.get(), nullptr, nullptr, 0,
                               nullptr, nullptr) == 1,
          "key file");
}
