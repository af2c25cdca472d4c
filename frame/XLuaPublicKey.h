#pragma once
// The build's settings of the script signatures, compiled into the client library:
//
// - the public key that every script must be signed for: the Base64 text of a CryptoAPI
//   public-key blob of an RSA key of 1024 bits (tools/luasign prints it for a key), configured
//   with -DYARV_LUA_PUBLIC_KEY=<key>. Without one the key is empty, and the host loads no script
//   unless the command line gives a key (yarv_client --lua-public-key);
// - whether the command line may replace a key that the build has: only in test builds,
//   configured with -DYARV_LUA_KEY_OVERRIDE=ON. Otherwise a keyed build refuses the option.
//
// The settings are read through these functions, never as macros outside this library, so that
// every user sees the values the library was built with.

#include <string_view>

namespace yarv {

// The build's key; empty when the build has none.
std::string_view XLuaBuildPublicKey();
// True when the command line may replace the build's key (a test build).
bool XLuaBuildKeyOverridable();

}  // namespace yarv
