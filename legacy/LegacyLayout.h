#pragma once
// Declarative layouts of the server's older hand-written little-endian bodies, and the one
// interpreter that reads them.
//
// A record's layout is a specialisation of layout::Of<R>: its name and its fields in body order.
// Each field names where its value goes: a member of the record (&R::Level), a scratch slot of
// the record being read (S0 ... S7: lengths and counts that no property keeps) or an argument of
// a handler's event (A0 ... A9, see legacy/LegacyHandlers.h).
//
//     template <> struct layout::Of<HurtRankPlayerInfo> {
//       using R = HurtRankPlayerInfo;
//       static constexpr std::string_view kName = "WorldBossSystem.HurtRankPlayerInfo";
//       using Fields = Seq<Int32<&R::Level>, Int32<&R::Hurt>, Byte<&R::Rank>, Byte<S0>,
//                          Str<&R::Name, S0>>;
//     };
//
// Field kinds:
//   Byte<T>            1 byte, unsigned, widened to the target (an int or an enumeration)
//   ByteWrapped<T>     1 byte: 0 to 128 as they are, 129 to 255 the byte minus 256
//   Flag<T>            1 byte, true only when it is 1;  FlagNonZero<T>: true for any non-zero byte
//   Int16<T>, Int32<T> little-endian two's complement, widened with the sign
//   Float<T>           IEEE 754 single precision
//   Str<T, Len>        UTF-8 of the length an earlier field gave (ill-formed bytes become U+FFFD;
//                      0 the empty text; a negative length fails)
//   Str8/16/32<T>      the same with its byte, int16 or int32 length in place
//   List<T, Count>     Count entries appended to a std::vector in body order (records, or int32
//                      values); 0 or below reads none
//   List8/16/32<T>     the same with its count in place
//   Dict<T, Count, K>  Count entries into a std::map keyed by the entry's member K; a later entry
//                      of the same key replaces the earlier
//   Attrs<T, Count>    Count [int32 id][int32 value] pairs into an AttributeMap (later id wins)
//   Pairs<T, Count>    Count [int32 key][int32 value] pairs into a std::map of numbers or
//                      enumerations (a later key wins)
//   ListVia<T, Count, S>  Count records S, each turned into an entry (a hero card from its
//                      Card::MetaData)
//   Rec<T>             a nested record on the running offset (a value or a std::shared_ptr)
//   New<T>             a std::shared_ptr to a default record; reads nothing
//   Skip<N>            N bytes that are not used;  SkipBy<Len>: as many as an earlier field gave
//   Uuid<T>            a 65-byte UUID field: the first 64 bytes as UTF-8 with NULs removed
//   When<Cond, F...>   the fields F only when Cond holds: Eq<T, V> or Ne<T, V> on an earlier field,
//                      In<T, V...> for one of several values
//   SByte<T>           1 byte, two's complement, widened with the sign (FF is -1)
//   Sorted<T, Cmp>     reads nothing: stably sorts the list an earlier field filled, an entry a
//                      before b when Cmp(a, b) < 0 (a three-way compare)
//   ListKeyed<T, Count, D, K>  Count entries appended to list T and entered in dictionary D under
//                      their member K: a later entry of a key replaces the earlier in D, both
//                      stay in T (entries held by std::shared_ptr are one object in both)
//   ListNew<T, Count>  a new std::vector made at the std::shared_ptr T and filled as List does:
//                      a count of 0 leaves an empty list, not a null one;  ListNew8<T>: count in place
//   Bytes<T, Count>    Count bytes, each widened without sign, appended to a std::vector of numbers
//                      or enumerations
//                      (a negative count fails; nothing is copied before all the bytes are there)
//   Keys<T, Count, E, K>  Count records E; the member K of each enters dictionary T with a new
//                      empty value (a repeated key keeps one entry)
//   Spread<Count, Into<T, N>...>  Count entries poured into the lists T in turn, each taking at
//                      most N; entries beyond the last list's room stay in the body unread
//
// Entries and nested records are read through their own layout when they have one, otherwise
// through their constructor from a ByteReader (the hero, skill and item records).
//
// Reading never allocates by a count or a length before the bytes are there: entries are read
// one at a time, and a text's bytes are checked before it is made. A read past the end throws
// LegacyReadError naming the innermost record, the field and the offset; whatever was built is
// left to the caller to drop.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "containers/ByteReader.h"
#include "heroes/EquipSystem.h"
#include "heroes/Item.h"

namespace yarv {

// A body that does not hold what its layout says. Record, Field (the field's place in its
// record's layout, from 1) and Kind name the innermost failing field; Offset is where in the
// message the failing read began. Path lists the enclosing records, outermost first.
class LegacyReadError : public ByteReadError {
 public:
  LegacyReadError(std::string_view record, int field, std::string_view kind, size_t offset, std::string_view cause);
  [[nodiscard]] const char* what() const noexcept override { return m_what.c_str(); }
  // Called by each enclosing record on the way out.
  void AddOuter(std::string_view record, int field);

  std::string Record;
  int Field = 0;
  std::string Kind;
  size_t Offset = 0;
  std::string Path;

 private:
  void Rebuild();
  std::string m_cause;
  std::string m_what;
};

namespace layout {

// Where a field's value goes, besides a record member.
struct Slot {
  int index;
};
struct Arg {
  int index;
};
inline constexpr int kSlots = 8;
inline constexpr Slot S0{0}, S1{1}, S2{2}, S3{3}, S4{4}, S5{5}, S6{6}, S7{7};
inline constexpr Arg A0{0}, A1{1}, A2{2}, A3{3}, A4{4}, A5{5}, A6{6}, A7{7}, A8{8}, A9{9};

template <class... F>
struct Seq {};
// The layout of a handler that reads and raises nothing.
struct Empty {};

// The layout of record R (specialised per record: kName and Fields).
template <class R>
struct Of;
template <class R>
concept HasLayout = requires {
  typename Of<R>::Fields;
  Of<R>::kName;
};

namespace detail {

struct Scratch {
  int32_t v[kSlots] = {};
};
// The field being read, for the error of a failing read.
struct Cursor {
  int field = 0;
  const char* kind = "";
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <auto T, class R>
[[gnu::always_inline]] inline decltype(auto) At(R& rec, Scratch& s) {
  using TT = std::remove_cv_t<decltype(T)>;
  if constexpr (std::is_same_v<TT, Slot>) {
    static_assert(T.index >= 0 && T.index < kSlots, "scratch slots are S0 to S7");
    return (s.v[T.index]);
  } else if constexpr (std::is_same_v<TT, Arg>) {
    return (std::get<T.index>(rec));
  } else {
    static_assert(std::is_member_object_pointer_v<TT>, "a field's target is a member, a slot or an argument");
    return (rec.*T);
  }
}

template <class D, class V>
[[gnu::always_inline]] inline void Store(D& d, V v) {
  if constexpr (std::is_same_v<D, bool>) {
    d = v != 0;
  } else {
    static_assert(std::is_arithmetic_v<D> || std::is_enum_v<D>, "a number goes into a number or an enumeration");
    d = static_cast<D>(v);
  }
}

template <class D>
[[gnu::always_inline]] inline int64_t AsInt(const D& d) {
  return static_cast<int64_t>(d);
}

// Runs the fields of a layout with their places numbered from Base.
template <int Base, class... F>
struct Run;
template <int Base>
struct Run<Base> {
  static constexpr int kCount = 0;
  static constexpr size_t kMin = 0;
  template <class R>
  [[gnu::always_inline]] static void Go(ByteReader&, R&, Scratch&, Cursor&) {}
};
template <int Base, class F, class... Rest>
struct Run<Base, F, Rest...> {
  static constexpr int kCount = F::kCount + Run<Base + F::kCount, Rest...>::kCount;
  static constexpr size_t kMin = F::kMin + Run<Base + F::kCount, Rest...>::kMin;
  template <class R>
  [[gnu::always_inline]] static void Go(ByteReader& r, R& rec, Scratch& s, Cursor& c) {
    F::template Read<Base>(r, rec, s, c);
    Run<Base + F::kCount, Rest...>::Go(r, rec, s, c);
  }
};

template <class Fields>
struct RunSeq;
template <class... F>
struct RunSeq<Seq<F...>> : Run<1, F...> {};

template <class E>
void ReadRecord(ByteReader& r, E& out);

// Bytes a value takes at least (a record without layout is taken to hold at least one).
template <class V>
constexpr size_t MinSize() {
  if constexpr (IsSharedPtr<V>::value) {
    return MinSize<typename V::element_type>();
  } else if constexpr (HasLayout<V>) {
    return RunSeq<typename Of<V>::Fields>::kMin;
  } else {
    return 1;
  }
}

// The least a record target of T takes (0 for a slot or an argument: not known here).
template <class P>
struct MemberOf {
  using type = void;
};
template <class M, class C>
struct MemberOf<M C::*> {
  using type = M;
};
template <auto T>
constexpr size_t TargetMinSize() {
  using M = typename MemberOf<std::remove_cv_t<decltype(T)>>::type;
  if constexpr (std::is_void_v<M>) {
    return 0;
  } else {
    return MinSize<M>();
  }
}

// One entry or nested record at the running offset.
template <class V>
V ReadValue(ByteReader& r) {
  if constexpr (IsSharedPtr<V>::value) {
    using E = typename V::element_type;
    if constexpr (HasLayout<E>) {
      auto p = std::make_shared<E>();
      ReadRecord(r, *p);
      return p;
    } else {
      return std::make_shared<E>(r);
    }
  } else if constexpr (HasLayout<V>) {
    V v{};
    ReadRecord(r, v);
    return v;
  } else if constexpr (std::is_same_v<V, int32_t>) {
    return r.ReadInt32();  // a list of plain int32 values
  } else {
    static_assert(std::is_constructible_v<V, ByteReader&>, "an entry needs a layout or a ByteReader constructor");
    return V(r);
  }
}

template <int I, const char* Kind>
[[gnu::always_inline]] inline void Mark(Cursor& c) {
  c.field = I;
  c.kind = Kind;
}

// A length or count read by an earlier field.
template <auto N, class R>
[[gnu::always_inline]] inline int64_t Number(R& rec, Scratch& s) {
  return AsInt(At<N>(rec, s));
}

inline constexpr char kByte[] = "byte";
inline constexpr char kByteWrapped[] = "byte";
inline constexpr char kFlag[] = "flag";
inline constexpr char kInt16[] = "int16";
inline constexpr char kInt32[] = "int32";
inline constexpr char kFloat[] = "float";
inline constexpr char kString[] = "string";
inline constexpr char kList[] = "list";
inline constexpr char kDict[] = "dictionary";
inline constexpr char kAttrs[] = "attribute map";
inline constexpr char kRecord[] = "record";
inline constexpr char kSkip[] = "unused bytes";
inline constexpr char kUuid[] = "uuid";

template <class Target>
void AppendEntries(ByteReader& r, Target& list, int64_t count) {
  static_assert(IsVector<Target>::value, "a list goes into a std::vector");
  using V = typename Target::value_type;
  static_assert(MinSize<V>() > 0, "an entry that may read no bytes would let a count spin without reading");
  for (int64_t i = 0; i < count; ++i) list.push_back(ReadValue<V>(r));
}

template <class Target, auto Key>
void StoreEntries(ByteReader& r, Target& dict, int64_t count) {
  using V = typename Target::mapped_type;
  static_assert(MinSize<V>() > 0, "an entry that may read no bytes would let a count spin without reading");
  for (int64_t i = 0; i < count; ++i) {
    V v = ReadValue<V>(r);
    if constexpr (IsSharedPtr<V>::value) {
      auto key = (*v).*Key;
      dict.insert_or_assign(key, std::move(v));
    } else {
      auto key = v.*Key;
      dict.insert_or_assign(key, std::move(v));
    }
  }
}

}  // namespace detail

// A leaf field: one place, its minimum size.
template <size_t Min>
struct Leaf {
  static constexpr int kCount = 1;
  static constexpr size_t kMin = Min;
};

namespace detail {
inline uint8_t ReadByteOf(ByteReader& r) { return r.ReadByte(); }
inline int8_t ReadSByteOf(ByteReader& r) { return static_cast<int8_t>(r.ReadByte()); }
inline int32_t ReadByteWrappedOf(ByteReader& r) { return r.ReadByteWrapped(); }
inline bool ReadFlagOneOf(ByteReader& r) { return r.ReadFlag(); }
inline bool ReadFlagNonZeroOf(ByteReader& r) { return r.ReadByte() != 0; }
inline int16_t ReadInt16Of(ByteReader& r) { return r.ReadInt16(); }
inline int32_t ReadInt32Of(ByteReader& r) { return r.ReadInt32(); }
inline float ReadFloatOf(ByteReader& r) { return r.ReadFloat(); }

// A number of Size bytes read by ReadFn and stored into the target, named Kind in a failure.
template <auto T, size_t Size, const char* Kind, auto ReadFn>
struct Scalar : Leaf<Size> {
  template <int I, class R>
  static void Read(ByteReader& r, R& rec, Scratch& s, Cursor& c) {
    Mark<I, Kind>(c);
    Store(At<T>(rec, s), ReadFn(r));
  }
};
}  // namespace detail

template <auto T>
struct Byte : detail::Scalar<T, 1, detail::kByte, &detail::ReadByteOf> {};
template <auto T>
struct ByteWrapped : detail::Scalar<T, 1, detail::kByteWrapped, &detail::ReadByteWrappedOf> {};
template <auto T>
struct Flag : detail::Scalar<T, 1, detail::kFlag, &detail::ReadFlagOneOf> {};
template <auto T>
struct FlagNonZero : detail::Scalar<T, 1, detail::kFlag, &detail::ReadFlagNonZeroOf> {};
template <auto T>
struct Int16 : detail::Scalar<T, 2, detail::kInt16, &detail::ReadInt16Of> {};
template <auto T>
struct Int32 : detail::Scalar<T, 4, detail::kInt32, &detail::ReadInt32Of> {};
template <auto T>
struct Float : Leaf<4> {
  template <int I, class R>
  static void Read(ByteReader& r, R& rec, detail::Scratch& s, detail::Cursor& c) {
    detail::Mark<I, detail::kFloat>(c);
    auto& d = detail::At<T>(rec, s);
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(d)>, float>, "a float goes into a float");
    d = r.ReadFloat();
  }
};

template <size_t N>
struct Skip : Leaf<N> {
  template <int I, class R>
  static void Read(ByteReader& r, R&, detail::Scratch&, detail::Cursor& c) {
    detail::Mark<I, detail::kSkip>(c);
    r.Skip(N);
  }
};

template <auto T, auto Len>
struct Str : Leaf<0> {
  template <int I, class R>
  static void Read(ByteReader& r, R& rec, detail::Scratch& s, detail::Cursor& c) {
    detail::Mark<I, detail::kString>(c);
    detail::At<T>(rec, s) = r.ReadUtf8(static_cast<int32_t>(detail::Number<Len>(rec, s)));
  }
};
namespace detail {
template <auto T, int Width>
struct StrInPlace : Leaf<Width> {
  template <int I, class R>
  static void Read(ByteReader& r, R& rec, Scratch& s, Cursor& c) {
    Mark<I, kString>(c);
    int32_t n;
    if constexpr (Width == 1) {
      n = r.ReadByte();
    } else if constexpr (Width == 2) {
      n = r.ReadInt16();
    } else {
      n = r.ReadInt32();
    }
    At<T>(rec, s) = r.ReadUtf8(n);
  }
};
template <auto T, int Width>
struct ListInPlace : Leaf<Width> {
  template <int I, class R>
  static void Read(ByteReader& r, R& rec, Scratch& s, Cursor& c) {
    Mark<I, kList>(c);
    int32_t n;
    if constexpr (Width == 1) {
      n = r.ReadByte();
    } else if constexpr (Width == 2) {
      n = r.ReadInt16();
    } else {
      n = r.ReadInt32();
    }
    AppendEntries(r, At<T>(rec, s), n);
  }
};
}  // namespace detail
template <auto T>
struct Str8 : detail::StrInPlace<T, 1> {};
template <auto T>
struct Str16 : detail::StrInPlace<T, 2> {};
template <auto T>
struct Str32 : detail::StrInPlace<T, 4> {};

template <auto T, auto Count>
struct List : Leaf<0> {
  template <int I, class R>
  static void Read(ByteReader& r, R& rec, detail::Scratch& s, detail::Cursor& c) {
    detail::Mark<I, detail::kList>(c);
    detail::AppendEntries(r, detail::At<T>(rec, s), detail::Number<Count>(rec, s));
  }
};
template <auto T>
struct List8 : detail::ListInPlace<T, 1> {};
template <auto T>
struct List16 : detail::ListInPlace<T, 2> {};
template <auto T>
struct List32 : detail::ListInPlace<T, 4> {};

template <auto T, auto Count, auto Key>
struct Dict : Leaf<0> {
  template <int I, class R>
  static void Read(ByteReader& r, R& rec, detail::Scratch& s, detail::Cursor& c) {
    detail::Mark<I, detail::kDict>(c);
    auto& dict = detail::At<T>(rec, s);
    detail::StoreEntries<std::remove_cvref_t<decltype(dict)>, Key>(r, dict, detail::Number<Count>(rec, s));
  }
};

template <auto T, auto Count>
struct Attrs : Leaf<0> {
  template <int I, class R>
  static void Read(ByteReader& r, R& rec, detail::Scratch& s, detail::Cursor& c) {
    detail::Mark<I, detail::kAttrs>(c);
    detail::At<T>(rec, s) = EquipSystem::buildAttributes(static_cast<int32_t>(detail::Number<Count>(rec, s)), r);
  }
};

// Count [key][value] pairs into a dictionary, each part read by its reader (a later key wins).
template <auto T, auto Count, auto KeyRead, auto ValueRead>
struct PairsOf : Leaf<0> {
  template <int I, class R>
  static void Read(ByteReader& r, R& rec, detail::Scratch& s, detail::Cursor& c) {
    detail::Mark<I, detail::kDict>(c);
    auto& dict = detail::At<T>(rec, s);
    using D = std::remove_cvref_t<decltype(dict)>;
    const int64_t n = detail::Number<Count>(rec, s);
    for (int64_t i = 0; i < n; ++i) {
      const auto key = static_cast<typename D::key_type>(KeyRead(r));
      dict.insert_or_assign(key, static_cast<typename D::mapped_type>(ValueRead(r)));
    }
  }
};

template <auto T, auto Count>
using Pairs = PairsOf<T, Count, &detail::ReadInt32Of, &detail::ReadInt32Of>;

template <auto T, auto Count, class Source>
struct ListVia : Leaf<0> {
  template <int I, class R>
  static void Read(ByteReader& r, R& rec, detail::Scratch& s, detail::Cursor& c) {
    detail::Mark<I, detail::kList>(c);
    auto& list = detail::At<T>(rec, s);
    using V = typename std::remove_cvref_t<decltype(list)>::value_type;
    static_assert(detail::MinSize<Source>() > 0, "an entry that may read no bytes would let a count spin without reading");
    const int64_t n = detail::Number<Count>(rec, s);
    for (int64_t i = 0; i < n; ++i) {
      const Source source = detail::ReadValue<Source>(r);
      if constexpr (detail::IsSharedPtr<V>::value) {
        list.push_back(std::make_shared<typename V::element_type>(source));
      } else {
        list.push_back(V(source));
      }
    }
  }
};

template <auto Len>
struct SkipBy : Leaf<0> {
  template <int I, class R>
  static void Read(ByteReader& r, R& rec, detail::Scratch& s, detail::Cursor& c) {
    detail::Mark<I, detail::kSkip>(c);
    const int64_t n = detail::Number<Len>(rec, s);
    if (n < 0) (void)r.ReadUtf8(-1);  // a negative length fails as a text's does
    r.Skip(static_cast<size_t>(n));
  }
};

template <auto T>
struct Rec {
  static constexpr int kCount = 1;
  template <int I, class R>
  static void Read(ByteReader& r, R& rec, detail::Scratch& s, detail::Cursor& c) {
    detail::Mark<I, detail::kRecord>(c);
    auto& d = detail::At<T>(rec, s);
    d = detail::ReadValue<std::remove_cvref_t<decltype(d)>>(r);
  }
  static constexpr size_t kMin = detail::TargetMinSize<T>();
};

template <auto T>
struct New : Leaf<0> {
  template <int I, class R>
  static void Read(ByteReader&, R& rec, detail::Scratch& s, detail::Cursor& c) {
    detail::Mark<I, detail::kRecord>(c);
    auto& d = detail::At<T>(rec, s);
    using P = std::remove_cvref_t<decltype(d)>;
    static_assert(detail::IsSharedPtr<P>::value, "New makes a record held by a std::shared_ptr");
    d = std::make_shared<typename P::element_type>();
  }
};

template <auto T>
struct Uuid : Leaf<65> {
  template <int I, class R>
  static void Read(ByteReader& r, R& rec, detail::Scratch& s, detail::Cursor& c) {
    detail::Mark<I, detail::kUuid>(c);
    const auto bytes = r.ReadBytes(65);
    std::string text = ByteReader::DecodeUtf8(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), 64));
    std::erase(text, '\0');
    detail::At<T>(rec, s) = std::move(text);
  }
};

template <auto T, auto V>
struct Eq {
  template <class R>
  static bool Test(R& rec, detail::Scratch& s) {
    return detail::Number<T>(rec, s) == V;
  }
};
template <auto T, auto V>
struct Ne {
  template <class R>
  static bool Test(R& rec, detail::Scratch& s) {
    return detail::Number<T>(rec, s) != V;
  }
};

template <class Cond, class... F>
struct When {
  static constexpr int kCount = detail::Run<0, F...>::kCount;
  static constexpr size_t kMin = 0;
  template <int I, class R>
  static void Read(ByteReader& r, R& rec, detail::Scratch& s, detail::Cursor& c) {
    if (Cond::Test(rec, s)) detail::Run<I, F...>::Go(r, rec, s, c);
  }
};

template <auto T, auto... V>
struct In {
  template <class R>
  static bool Test(R& rec, detail::Scratch& s) {
    const int64_t n = detail::Number<T>(rec, s);
    return ((n == V) || ...);
  }
};

template <auto T>
struct SByte : detail::Scalar<T, 1, detail::kByte, &detail::ReadSByteOf> {};

template <auto T, auto Cmp>
struct Sorted : Leaf<0> {
  template <int I, class R>
  static void Read(ByteReader&, R& rec, detail::Scratch& s, detail::Cursor& c) {
    detail::Mark<I, detail::kList>(c);
    auto& list = detail::At<T>(rec, s);
    // A three-way compare read as "less": a strict weak ordering whenever Cmp orders by a key.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return Cmp(a, b) < 0; });
  }
};

namespace detail {
template <auto K, class V>
[[gnu::always_inline]] inline auto KeyOf(const V& v) {
  if constexpr (IsSharedPtr<V>::value) {
    return (*v).*K;
  } else {
    return v.*K;
  }
}
}  // namespace detail

template <auto T, auto Count, auto D, auto K>
struct ListKeyed : Leaf<0> {
  template <int I, class R>
  static void Read(ByteReader& r, R& rec, detail::Scratch& s, detail::Cursor& c) {
    detail::Mark<I, detail::kList>(c);
    auto& list = detail::At<T>(rec, s);
    auto& dict = detail::At<D>(rec, s);
    using V = typename std::remove_cvref_t<decltype(list)>::value_type;
    static_assert(detail::MinSize<V>() > 0, "an entry that may read no bytes would let a count spin without reading");
    const int64_t n = detail::Number<Count>(rec, s);
    for (int64_t i = 0; i < n; ++i) {
      V v = detail::ReadValue<V>(r);
      dict.insert_or_assign(detail::KeyOf<K>(v), v);
      list.push_back(std::move(v));
    }
  }
};

template <auto T, auto Count>
struct ListNew : Leaf<0> {
  template <int I, class R>
  static void Read(ByteReader& r, R& rec, detail::Scratch& s, detail::Cursor& c) {
    detail::Mark<I, detail::kList>(c);
    auto& d = detail::At<T>(rec, s);
    using P = std::remove_cvref_t<decltype(d)>;
    static_assert(detail::IsSharedPtr<P>::value, "ListNew makes a list held by a std::shared_ptr");
    d = std::make_shared<typename P::element_type>();
    detail::AppendEntries(r, *d, detail::Number<Count>(rec, s));
  }
};
template <auto T>
struct ListNew8 : Leaf<1> {
  template <int I, class R>
  static void Read(ByteReader& r, R& rec, detail::Scratch& s, detail::Cursor& c) {
    detail::Mark<I, detail::kList>(c);
    const int32_t n = r.ReadByte();
    auto& d = detail::At<T>(rec, s);
    using P = std::remove_cvref_t<decltype(d)>;
    static_assert(detail::IsSharedPtr<P>::value, "ListNew8 makes a list held by a std::shared_ptr");
    d = std::make_shared<typename P::element_type>();
    detail::AppendEntries(r, *d, n);
  }
};

template <auto T, auto Count>
struct Bytes : Leaf<0> {
  template <int I, class R>
  static void Read(ByteReader& r, R& rec, detail::Scratch& s, detail::Cursor& c) {
    detail::Mark<I, detail::kByte>(c);
    auto& list = detail::At<T>(rec, s);
    using V = typename std::remove_cvref_t<decltype(list)>::value_type;
    static_assert(detail::IsVector<std::remove_cvref_t<decltype(list)>>::value, "Bytes go into a std::vector");
    const int64_t n = detail::Number<Count>(rec, s);
    if (n < 0) throw ByteReadError("negative byte count " + std::to_string(n));
    // All of them are there before anything is copied or allocated.
    const auto bytes = r.ReadBytes(static_cast<size_t>(n));
    list.reserve(list.size() + bytes.size());
    for (const uint8_t b : bytes) {
      V v{};
      detail::Store(v, b);
      list.push_back(v);
    }
  }
};

template <auto T, auto Count, class E, auto K>
struct Keys : Leaf<0> {
  template <int I, class R>
  static void Read(ByteReader& r, R& rec, detail::Scratch& s, detail::Cursor& c) {
    detail::Mark<I, detail::kDict>(c);
    auto& dict = detail::At<T>(rec, s);
    using D = std::remove_cvref_t<decltype(dict)>;
    static_assert(detail::MinSize<E>() > 0, "an entry that may read no bytes would let a count spin without reading");
    const int64_t n = detail::Number<Count>(rec, s);
    for (int64_t i = 0; i < n; ++i) {
      const E e = detail::ReadValue<E>(r);
      dict.insert_or_assign(detail::KeyOf<K>(e), typename D::mapped_type{});
    }
  }
};

// One list of a Spread and the most entries it takes.
template <auto T, int N>
struct Into {
  static_assert(N > 0, "a list of a Spread takes at least one entry");
  static constexpr auto kTarget = T;
  static constexpr int kRoom = N;
};
template <auto Count, class... L>
struct Spread : Leaf<0> {
  template <int I, class R>
  static void Read(ByteReader& r, R& rec, detail::Scratch& s, detail::Cursor& c) {
    detail::Mark<I, detail::kList>(c);
    int64_t left = detail::Number<Count>(rec, s);
    (Pour<L>(r, rec, s, left), ...);
  }

 private:
  template <class One, class R>
  static void Pour(ByteReader& r, R& rec, detail::Scratch& s, int64_t& left) {
    const int64_t n = left < One::kRoom ? left : One::kRoom;
    if (n <= 0) return;
    detail::AppendEntries(r, detail::At<One::kTarget>(rec, s), n);
    left -= n;
  }
};

namespace detail {

// Reads `out` by `Fields`; a failing read becomes a LegacyReadError of record `name`.
template <class Fields, class R>
void ReadFields(ByteReader& r, R& out, std::string_view name) {
  Scratch s;
  Cursor c;
  try {
    RunSeq<Fields>::Go(r, out, s, c);
  } catch (LegacyReadError& e) {
    e.AddOuter(name, c.field);
    throw;
  } catch (const ByteReadError& e) {
    throw LegacyReadError(name, c.field, c.kind, r.Offset(), e.what());
  }
}

template <class E>
void ReadRecord(ByteReader& r, E& out) {
  ReadFields<typename Of<E>::Fields>(r, out, Of<E>::kName);
}

}  // namespace detail

// Reads record R by its layout at the reader's offset, leaving the reader after it.
template <class R>
  requires HasLayout<R>
void Read(ByteReader& r, R& out) {
  detail::ReadRecord(r, out);
}
template <class R>
  requires HasLayout<R>
R Read(ByteReader& r) {
  R out{};
  detail::ReadRecord(r, out);
  return out;
}
// The running-offset form of the records: reads at `offset` and moves it past the record
// (unmoved when the read fails).
template <class R>
  requires HasLayout<R>
R Read(std::span<const uint8_t> data, int32_t& offset) {
  if (offset < 0) throw LegacyReadError(Of<R>::kName, 0, "offset", 0, "negative offset");
  ByteReader r(data, static_cast<size_t>(offset));
  R out = Read<R>(r);
  offset = static_cast<int32_t>(r.Offset());
  return out;
}

}  // namespace layout
}  // namespace yarv
