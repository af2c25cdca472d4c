/*
 * Creates a set of throwaway TLS certificates and writes them as PEM files to a temporary folder
 * for the life of the process. Two roots are made first, then server certificates signed by one or
 * the other, each with one property varied: host name, validity period, issuer or alternative
 * names. The first call to Certificates does all the work and later calls return the same result.
 * Failures are not thrown but left as text in the result's error field, which a caller has to look
 * at before using the paths.
 */
#include "tests/support/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace yarv::testing {
namespace {

namespace fs = std::filesystem;
constexpr long kDay = 24 * 3600;

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

// A failed generation gives a null key, which the caller has to check.
Key NewKey() { return Key(EVP_EC_gen("P-256"), &EVP_PKEY_free); }

bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The context supplies the certificates that "hash" and "keyid" read: the subject's public key
  // for the first, the issuer's key identifier for the second.
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) return false;
  const bool ok = X509_add_ext(cert, ext, -1) == 1;
  // X509_add_ext stores a copy, so the extension is freed whether or not adding it worked.
  X509_EXTENSION_free(ext);
  return ok;
}

// A certificate for `key` named `cn`, valid from `fromDays` to `toDays` after now, signed by
// `issuerKey` (and `issuer`, or itself when null). `names` is the subject-alternative-name list
// (null for a root; empty for a server certificate without one).
Cert Make(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuerKey, long fromDays, long toDays,
          const char* names, long serial) {
  Cert cert(X509_new(), &X509_free);
  if (!cert) return cert;
  X509* c = cert.get();
  // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
  X509_set_version(c, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(c), serial);
  // Offsets may be negative: -10 and -1 days give a period that ended yesterday.
  X509_gmtime_adj(X509_getm_notBefore(c), fromDays * kDay);
  X509_gmtime_adj(X509_getm_notAfter(c), toDays * kDay);
  // Must come before the extensions, since the subject key identifier is a hash of this key.
  X509_set_pubkey(c, key);
  X509_NAME* name = X509_get_subject_name(c);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
  X509_set_issuer_name(c, issuer ? X509_get_subject_name(issuer) : name);
  X509* signer = issuer ? issuer : c;
  bool ok = true;
  // A null list selects a root, which may sign others; otherwise the result is a server
  // certificate that may not.
  if (!names) {
    // The key identifier set here is what the authority identifier of certificates signed by this
    // root refers to.
    ok = AddExtension(c, signer, NID_basic_constraints, "critical,CA:TRUE") &&
         AddExtension(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign") &&
         AddExtension(c, signer, NID_subject_key_identifier, "hash");
  } else {
    ok = AddExtension(c, signer, NID_basic_constraints, "critical,CA:FALSE") &&
         (!*names || AddExtension(c, signer, NID_subject_alt_name, names)) &&
         AddExtension(c, signer, NID_ext_key_usage, "serverAuth") &&
         AddExtension(c, signer, NID_authority_key_identifier, "keyid");
  }
  // Signing comes last because the signature covers all fields set above. On failure the caller
  // gets null, not a half-made certificate.
  if (!ok || X509_sign(c, issuerKey, EVP_sha256()) <= 0) cert.reset();
  return cert;
}

bool WriteCert(const std::string& path, X509* cert) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  const bool ok = PEM_write_X509(f, cert) == 1;
  // The file is closed even after a failed write, and the close is checked because buffered data
  // may only fail to reach the disk then.
  return std::fclose(f) == 0 && ok;
}

bool WriteKey(const std::string& path, EVP_PKEY* key) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  // No cipher and no passphrase: the key is written unencrypted, so a server can load it without a
  // prompt.
  const bool ok = PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  return std::fclose(f) == 0 && ok;
}

// Ties the files to an object's lifetime. An early return still completes construction, so the
// destructor also clears up after a partial run.
struct Made {
  TestCertificates files;
  Made() {
    TestCertificates& t = files;
    std::error_code ec;
    // The process id keeps test programs running at the same time out of each other's folder.
    t.folder = (fs::temp_directory_path(ec) / ("yarv-certs-" + std::to_string(getpid()))).string();
    fs::create_directories(t.folder, ec);
    Key rootKey = NewKey(), otherRootKey = NewKey(), key = NewKey();
    if (ec || !rootKey || !otherRootKey || !key) {
      t.error = "cannot make keys in " + t.folder;
      return;
    }
    constexpr const char* kLoopback = "IP:127.0.0.1,DNS:localhost";
    // Serial numbers run from 1 to 8 without repeats, as one issuer must not use a serial twice.
    // Starting a day back keeps a certificate from being not yet valid.
    Cert root = Make(rootKey.get(), "yarv test root", nullptr, rootKey.get(), -1, 30, nullptr, 1);
    Cert otherRoot = Make(otherRootKey.get(), "yarv other root", nullptr, otherRootKey.get(), -1, 30, nullptr, 2);
    if (!root || !otherRoot) {
      t.error = "cannot make the roots";
      return;
    }
    // All server certificates use one key pair, so a single key file goes with each of them.
    Cert server = Make(key.get(), "127.0.0.1", root.get(), rootKey.get(), -1, 30, kLoopback, 3);
    Cert otherHost = Make(key.get(), "other.example", root.get(), rootKey.get(), -1, 30, "DNS:other.example", 4);
    Cert expired = Make(key.get(), "127.0.0.1", root.get(), rootKey.get(), -10, -1, kLoopback, 5);
    // Same name and period as the good one, but signed by the second root: a client that trusts
    // only the first rejects it.
    Cert untrusted = Make(key.get(), "127.0.0.1", otherRoot.get(), otherRootKey.get(), -1, 30, kLoopback, 6);
    // The common name fits the loopback address while the alternative names list only another
    // host.
    Cert otherAltName = Make(key.get(), "127.0.0.1", root.get(), rootKey.get(), -1, 30, "DNS:other.example", 7);
    Cert commonNameOnly = Make(key.get(), "localhost", root.get(), rootKey.get(), -1, 30, "", 8);
    // Runs parallel to the file names below: entry i here is written under name i, so both lists
    // must keep the same order.
    const std::pair<std::string*, X509*> certs[] = {
        {&t.root, root.get()},       {&t.otherRoot, otherRoot.get()},         {&t.server, server.get()},
        {&t.otherHost, otherHost.get()}, {&t.expired, expired.get()},         {&t.untrusted, untrusted.get()},
        {&t.otherAltName, otherAltName.get()}, {&t.commonNameOnly, commonNameOnly.get()}};
    const char* names[] = {"root.pem",    "other-root.pem", "server.pem",         "other-host.pem",
                           "expired.pem", "untrusted.pem",  "other-alt-name.pem", "common-name-only.pem"};
    for (size_t i = 0; i < std::size(certs); ++i) {
      const std::string path = t.folder + "/" + names[i];
      // Server certificates that could not be made are caught here as null. A path is stored only
      // once its file is written.
      if (!certs[i].second || !WriteCert(path, certs[i].second)) {
        t.error = std::string("cannot make ") + names[i];
        return;
      }
      *certs[i].first = path;
    }
    t.key = t.folder + "/server-key.pem";
    if (!WriteKey(t.key, key.get())) t.error = "cannot write the server key";
  }
  ~Made() {
    std::error_code ec;
    if (!files.folder.empty()) fs::remove_all(files.folder, ec);
  }
};

}  // namespace

// The static is built once, even when threads call together, and its folder is deleted at normal
// program exit; the paths are of no use after that.
const TestCertificates& Certificates() {
  static const Made made;
  return made.files;
}

}  // namespace yarv::testing
