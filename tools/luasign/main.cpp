// Signs scripts for the client and prints the public key it accepts.
//
//   luasign sign PRIVATE_KEY.pem IN OUT     writes OUT: the signature of IN, then IN
//   luasign pubkey PRIVATE_KEY.pem          prints the Base64 public-key blob (the build's key text)
//   luasign genkey OUT_PRIVATE.pem          writes a new RSA-1024 private key (PEM, owner-only)
//
// The key is an RSA key of 1024 bits in PEM form (openssl genpkey -algorithm RSA
// -pkeyopt rsa_keygen_bits:1024). Keep the release key's private half out of the repository.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "tools/luasign/LuaSign.h"

namespace {

int Usage(const char* argv0) {
  std::fprintf(stderr,
               "usage: %s sign PRIVATE_KEY.pem IN OUT\n       %s pubkey PRIVATE_KEY.pem\n"
               "       %s genkey OUT_PRIVATE.pem\n",
               argv0, argv0, argv0);
  return 2;
}

int GenKey(const char* path) {
  luasign::Key key = luasign::GenerateKey(1024);
  const std::string pem = key ? luasign::PrivateKeyPem(key.get()) : std::string();
  if (pem.empty()) {
    std::fprintf(stderr, "luasign: key generation failed\n");
    return 1;
  }
  if (!luasign::WritePrivateFile(path, pem)) {
    std::fprintf(stderr, "luasign: cannot write %s\n", path);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage(argv[0]);
  if (!std::strcmp(argv[1], "genkey")) return argc == 3 ? GenKey(argv[2]) : Usage(argv[0]);
  luasign::Key key = luasign::ReadPrivateKeyFile(argv[2]);
  if (!key) {
    std::fprintf(stderr, "luasign: cannot read a private key from %s\n", argv[2]);
    return 1;
  }
  if (EVP_PKEY_get_bits(key.get()) != 1024)
    std::fprintf(stderr, "luasign: warning: the client reads 128-byte signatures; this key has %d bits\n",
                 EVP_PKEY_get_bits(key.get()));
  if (!std::strcmp(argv[1], "pubkey") && argc == 3) {
    const std::string text = luasign::PublicKeyBase64(key.get());
    if (text.empty()) {
      std::fprintf(stderr, "luasign: not an RSA key\n");
      return 1;
    }
    std::printf("%s\n", text.c_str());
    return 0;
  }
  if (!std::strcmp(argv[1], "sign") && argc == 5) {
    std::string chunk;
    if (!luasign::ReadFile(argv[3], chunk)) {
      std::fprintf(stderr, "luasign: cannot read %s\n", argv[3]);
      return 1;
    }
    const std::string out = luasign::SignChunk(key.get(), chunk);
    if (out.empty()) {
      std::fprintf(stderr, "luasign: signing failed\n");
      return 1;
    }
    std::ofstream f(argv[4], std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!f) {
      std::fprintf(stderr, "luasign: cannot write %s\n", argv[4]);
      return 1;
    }
    return 0;
  }
  return Usage(argv[0]);
}
