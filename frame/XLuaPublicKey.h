#pragma once
// The public key that every script must be signed for: the Base64 text of a CryptoAPI
// public-key blob of an RSA key of 1024 bits (tools/luasign prints it for a key). It is a setting
// of the build: configure with -DYARV_LUA_PUBLIC_KEY=<key>.
// Without one the key is empty and the host loads no script at all.

#ifndef YARV_LUA_PUBLIC_KEY
#define YARV_LUA_PUBLIC_KEY ""
#endif

namespace yarv {
inline constexpr const char* kXLuaBuildPublicKey = YARV_LUA_PUBLIC_KEY;
}
