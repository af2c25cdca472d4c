#pragma once
// Further field kinds of the legacy body layouts (legacy/LegacyLayout.h), for bodies whose
// entries are texts, raw bytes, pairs that are not two int32, or a protobuf message:
//
//   Texts32<T, Count>     Count texts into a std::vector<std::string>, each an int32 byte length
//                         and its UTF-8 bytes (0 or below reads none)
//   DropTexts32<Count>    the same, read and dropped
//   FloatPairs<T, Count>  Count [float key][float value] pairs into a std::map (a later key wins)
//   FlagPairs<T, Count>   Count [int32 key][flag] pairs into a std::map (a later key wins)
//   Put<T, V>             stores the constant V; reads nothing
//   Message<T, M>         the rest of the message as the protobuf message M, handed to T's record
//                         constructor (T a std::shared_ptr); Message<Discard, M> parses and drops.
//                         A message that does not parse is the read failure.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "legacy/LegacyLayout.h"
#include "net/ProtobufHelper.h"

namespace yarv::layout {

// The target of a field whose value nothing keeps.
struct Discard {};
inline constexpr Discard kDiscard{};

namespace detail {
inline constexpr char kTexts[] = "texts";
inline constexpr char kPut[] = "constant";
inline constexpr char kMessage[] = "message";
}  // namespace detail

template <auto T, auto Count>
struct Texts32 : Leaf<0> {
  template <int I, class R>
  static void Read(ByteReader& r, R& rec, detail::Scratch& s, detail::Cursor& c) {
    detail::Mark<I, detail::kTexts>(c);
    auto& list = detail::At<T>(rec, s);
    const int64_t n = detail::Number<Count>(rec, s);
    for (int64_t i = 0; i < n; ++i) list.push_back(r.ReadUtf8(r.ReadInt32()));
  }
};

template <auto Count>
struct DropTexts32 : Leaf<0> {
  template <int I, class R>
  static void Read(ByteReader& r, R& rec, detail::Scratch& s, detail::Cursor& c) {
    detail::Mark<I, detail::kTexts>(c);
    const int64_t n = detail::Number<Count>(rec, s);
    for (int64_t i = 0; i < n; ++i) {
      const int32_t length = r.ReadInt32();
      if (length < 0) (void)r.ReadUtf8(length);  // fails as a text's negative length does
      r.Skip(static_cast<size_t>(length));
    }
  }
};

template <auto T, auto Count>
using FloatPairs = PairsOf<T, Count, &detail::ReadFloatOf, &detail::ReadFloatOf>;

template <auto T, auto Count>
using FlagPairs = PairsOf<T, Count, &detail::ReadInt32Of, &detail::ReadFlagOneOf>;

template <auto T, auto V>
struct Put : Leaf<0> {
  template <int I, class R>
  static void Read(ByteReader&, R& rec, detail::Scratch& s, detail::Cursor& c) {
    detail::Mark<I, detail::kPut>(c);
    detail::Store(detail::At<T>(rec, s), V);
  }
};

template <auto T, class M>
struct Message : Leaf<0> {
  template <int I, class R>
  static void Read(ByteReader& r, R& rec, detail::Scratch& s, detail::Cursor& c) {
    detail::Mark<I, detail::kMessage>(c);
    const auto bytes = r.ReadBytes(r.Remaining());
    M message;
    if (!ProtobufHelper::DeSerialize(bytes, message))
      throw ByteReadError("the bytes do not parse as " + std::string(message.GetTypeName()));
    if constexpr (!std::is_same_v<std::remove_cv_t<decltype(T)>, Discard>) {
      auto& d = detail::At<T>(rec, s);
      using P = std::remove_cvref_t<decltype(d)>;
      static_assert(detail::IsSharedPtr<P>::value, "a message's record is held by a std::shared_ptr");
      d = std::make_shared<typename P::element_type>(message);
    }
  }
};

}  // namespace yarv::layout
