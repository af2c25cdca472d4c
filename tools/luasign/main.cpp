// Signs scripts for the client and prints the public key it accepts.
//
//   yarv_luasign sign PRIVATE_KEY.pem IN OUT  writes OUT: the signature of IN, then IN
//     --compile NAME                        signs IN compiled to Lua bytecode instead, its chunk
//                                           named NAME (errors read "NAME:line:"), so that the
//                                           client loads it without compiling
//   yarv_luasign pubkey PRIVATE_KEY.pem       prints the Base64 public-key blob (the build's key text)
//   yarv_luasign genkey OUT_PRIVATE.pem       writes a new RSA-1024 private key (PEM, owner-only)
//
// The key is an RSA key of 1024 bits in PEM form (openssl genpkey -algorithm RSA
// -pkeyopt rsa_keygen_bits:1024). Keep the release key's private half out of the repository.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "tools/CommandLine.h"
#include "tools/luasign/LuaSign.h"

namespace {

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
  CLI::App app{"Signs scripts for the client and prints the public key it accepts.", "yarv_luasign"};
  app.require_subcommand(1);
  std::string keyPath, in, out, genPath, compileName;
  CLI::App* sign = app.add_subcommand("sign", "writes OUT: the signature of IN, then IN");
  sign->add_option("PRIVATE_KEY", keyPath, "the private key (PEM)")->required();
  sign->add_option("IN", in, "the script to sign")->required();
  sign->add_option("OUT", out, "the signed script")->required();
  sign->add_option("--compile", compileName, "sign the script compiled to bytecode, its chunk named NAME");
  CLI::App* pubkey = app.add_subcommand("pubkey", "prints the Base64 public-key blob (the build's key text)");
  pubkey->add_option("PRIVATE_KEY", keyPath, "the private key (PEM)")->required();
  CLI::App* genkey = app.add_subcommand("genkey", "writes a new RSA-1024 private key (PEM, owner-only)");
  genkey->add_option("OUT_PRIVATE", genPath, "where to write it")->required();
  if (const auto status = yarv::cli::Parse(app, argc, argv)) return *status;

  if (*genkey) return GenKey(genPath.c_str());
  luasign::Key key = luasign::ReadPrivateKeyFile(keyPath.c_str());
  if (!key) {
    std::fprintf(stderr, "luasign: cannot read a private key from %s\n", keyPath.c_str());
    return 1;
  }
  if (EVP_PKEY_get_bits(key.get()) != 1024)
    std::fprintf(stderr, "luasign: warning: the client reads 128-byte signatures; this key has %d bits\n",
                 EVP_PKEY_get_bits(key.get()));
  if (*pubkey) {
    const std::string text = luasign::PublicKeyBase64(key.get());
    if (text.empty()) {
      std::fprintf(stderr, "luasign: not an RSA key\n");
      return 1;
    }
    std::printf("%s\n", text.c_str());
    return 0;
  }
  std::string chunk;
  if (!luasign::ReadFile(in.c_str(), chunk)) {
    std::fprintf(stderr, "luasign: cannot read %s\n", in.c_str());
    return 1;
  }
  if (!compileName.empty()) {
    std::string compiled, error;
    if (!luasign::CompileChunk(chunk, compileName, compiled, error)) {
      std::fprintf(stderr, "luasign: cannot compile %s: %s\n", in.c_str(), error.c_str());
      return 1;
    }
    chunk = std::move(compiled);
  }
  const std::string signedChunk = luasign::SignChunk(key.get(), chunk);
  if (signedChunk.empty()) {
    std::fprintf(stderr, "luasign: signing failed\n");
    return 1;
  }
  std::ofstream f(out, std::ios::binary | std::ios::trunc);
  f.write(signedChunk.data(), static_cast<std::streamsize>(signedChunk.size()));
  if (!f) {
    std::fprintf(stderr, "luasign: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
