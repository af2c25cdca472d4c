/*
 * Gives Lua scripts protobuf messages as userdata boxes whose metamethods find fields by name
 * through descriptors and reflection, so no code per message type is needed. A box shares
 * ownership of a Root, which keeps the message tree, and holds a plain pointer into that tree.
 * Reads go from the metamethods through PushAnyField, writes through SetAnyField and SetOne, which
 * call SetMessageFrom again for nested tables. A write through a box that may free nested messages
 * first moves the root's generation on, and Live compares that number before a box's pointer is
 * used. Failures travel as C++ exceptions up to Safely, which turns them into Lua errors.
 */
#include "engine/lua/LuaProto.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/lua/LuaCore.h"

namespace engine::lua {

namespace pb = google::protobuf;

namespace {

const char kMessageMeta[] = "engine.lua.Message";
const char kRepeatedMeta[] = "engine.lua.RepeatedField";

// The message tree a script holds. Writes that may free nested messages (clearing or replacing
// a message, repeated or map field, or any member of a oneof) move the generation on; objects
// made before then refuse use.
struct Root {
  // Held as a shared pointer because C++ may own the same message: PushMessageShared stores the
  // caller's pointer here and ReadMessageShared hands out shares of it.
  std::shared_ptr<pb::Message> message;
  uint64_t generation = 0;
};

// One Lua view of one message. The share of the root keeps the whole tree alive, so a script may
// drop the outer message and go on using a nested one. Two reads of the same field make two boxes
// with the same msg.
struct MessageBox {
  std::shared_ptr<Root> root;
  pb::Message* msg = nullptr;  // the root's message or one inside it
  // The root's generation when the box was made, brought up to date after each write made through
  // this very box.
  uint64_t generation = 0;
  bool readOnly = false;  // the default instance of an unset field, or a map's value
  bool dead = false;      // its __gc has run
};

// A view of a repeated field, kept as the message that contains it and the field's descriptor.
// Elements are looked up by index at each use, so growth of the field's storage invalidates
// nothing here, and a list box taken from the root message shows the new contents after the field
// is assigned again.
struct RepeatedBox {
  std::shared_ptr<Root> root;
  pb::Message* msg = nullptr;
  const pb::FieldDescriptor* field = nullptr;
  uint64_t generation = 0;
  bool readOnly = false;  // a field of a read-only message
  bool dead = false;
};

[[noreturn]] void Fail(const std::string& what) { throw ConversionError(what); }

template <class Box>
pb::Message& Live(const Box& b) {
  if (b.dead || !b.root || !b.msg) Fail("the message object has been collected");
  if (b.msg != b.root->message.get() && b.generation != b.root->generation)
    Fail("the message object is stale (a field above it was replaced or cleared); read it again");
  return *b.msg;
}

void PushMessageBox(lua_State* L, std::shared_ptr<Root> root, pb::Message* msg, bool readOnly);

// The box of its kind at idx, or a failure naming what was expected.
template <class Box>
Box& CheckBox(lua_State* L, int idx, const char* meta, const char* what) {
  // luaL_testudata answers null on a mismatch where luaL_checkudata would raise a Lua error, and
  // such a jump must not pass over live C++ objects.
  auto* b = static_cast<Box*>(luaL_testudata(L, idx, meta));
  if (!b) Fail(std::string(what) + " expected, got " + luaL_typename(L, idx));
  return *b;
}
MessageBox& CheckMessage(lua_State* L, int idx) {
  return CheckBox<MessageBox>(L, idx, kMessageMeta, "message");
}
RepeatedBox& CheckRepeated(lua_State* L, int idx) {
  return CheckBox<RepeatedBox>(L, idx, kRepeatedMeta, "repeated field");
}

// The message of a message object given as a value, read before a write moves the generation
// on (it may lie inside what the write frees: the write copies it first); null for another value.
const pb::Message* SourceMessage(lua_State* L, int idx) {
  auto* box = static_cast<MessageBox*>(luaL_testudata(L, idx, kMessageMeta));
  return box ? &Live(*box) : nullptr;
}

void PushRepeatedBox(lua_State* L, const std::shared_ptr<Root>& root, pb::Message* msg, const pb::FieldDescriptor* f,
                     bool readOnly) {
  detail::CheckStack(L, 3);
  void* mem = lua_newuserdata(L, sizeof(RepeatedBox));
  new (mem) RepeatedBox{root, msg, f, root->generation, readOnly};
  // The metatable is already registered: a list box is reached only through a message box, and
  // pushing that one ran EnsureMetatables.
  luaL_setmetatable(L, kRepeatedMeta);
}

// Pushes field f of msg (element `index` of a repeated field, or -1).
void PushField(lua_State* L, const std::shared_ptr<Root>& root, pb::Message& msg, const pb::FieldDescriptor* f,
               int index, bool readOnly) {
  const pb::Reflection* r = msg.GetReflection();
  const bool rep = index >= 0;
  switch (f->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32:
      lua_pushinteger(L, rep ? r->GetRepeatedInt32(msg, f, index) : r->GetInt32(msg, f));
      break;
    case pb::FieldDescriptor::CPPTYPE_INT64:
      lua_pushinteger(L, static_cast<lua_Integer>(rep ? r->GetRepeatedInt64(msg, f, index) : r->GetInt64(msg, f)));
      break;
    case pb::FieldDescriptor::CPPTYPE_UINT32:
      lua_pushinteger(L, rep ? r->GetRepeatedUInt32(msg, f, index) : r->GetUInt32(msg, f));
      break;
    case pb::FieldDescriptor::CPPTYPE_UINT64:
      // A uint32 always fits a 64-bit Lua integer, but the upper half of the uint64 range does
      // not, hence the separate helper.
      detail::PushUnsigned(L, rep ? r->GetRepeatedUInt64(msg, f, index) : r->GetUInt64(msg, f));
      break;
    case pb::FieldDescriptor::CPPTYPE_DOUBLE:
      lua_pushnumber(L, rep ? r->GetRepeatedDouble(msg, f, index) : r->GetDouble(msg, f));
      break;
    case pb::FieldDescriptor::CPPTYPE_FLOAT:
      lua_pushnumber(L, rep ? r->GetRepeatedFloat(msg, f, index) : r->GetFloat(msg, f));
      break;
    case pb::FieldDescriptor::CPPTYPE_BOOL:
      lua_pushboolean(L, (rep ? r->GetRepeatedBool(msg, f, index) : r->GetBool(msg, f)) ? 1 : 0);
      break;
    case pb::FieldDescriptor::CPPTYPE_ENUM:
      lua_pushinteger(L, rep ? r->GetRepeatedEnumValue(msg, f, index) : r->GetEnumValue(msg, f));
      break;
    // The reference may point into scratch, so scratch has to outlive the push. The length is
    // passed explicitly because a bytes field may contain zero bytes.
    case pb::FieldDescriptor::CPPTYPE_STRING: {
      std::string scratch;
      const std::string& s =
          rep ? r->GetRepeatedStringReference(msg, f, index, &scratch) : r->GetStringReference(msg, f, &scratch);
      lua_pushlstring(L, s.data(), s.size());
      break;
    }
    // Reading never sets a field: MutableMessage is called only where HasField is true. Under a
    // read-only parent a set field also takes the last branch, so the read-only mark passes down
    // the tree.
    case pb::FieldDescriptor::CPPTYPE_MESSAGE:
      if (rep) {
        PushMessageBox(L, root, readOnly ? const_cast<pb::Message*>(&r->GetRepeatedMessage(msg, f, index))
                                         : r->MutableRepeatedMessage(&msg, f, index),
                       readOnly);
      } else if (r->HasField(msg, f) && !readOnly) {
        PushMessageBox(L, root, r->MutableMessage(&msg, f), false);
      } else {
        // Unset: its defaults, read-only (setting a field inside would need the field set).
        PushMessageBox(L, root, const_cast<pb::Message*>(&r->GetMessage(msg, f)), true);
      }
      break;
  }
}

// A map field as a table of its entries; message values are the script's own copies.
void PushMap(lua_State* L, pb::Message& msg, const pb::FieldDescriptor* f) {
  // The result is a detached snapshot: changing the table does not change the message, and a
  // script has to assign the table back to the field. The field is walked through its repeated
  // view, one entry message with a key and a value per element.
  const pb::Reflection* r = msg.GetReflection();
  const int n = r->FieldSize(msg, f);
  const pb::FieldDescriptor* kf = f->message_type()->map_key();
  const pb::FieldDescriptor* vf = f->message_type()->map_value();
  detail::CheckStack(L, 4);
  lua_createtable(L, 0, n);
  for (int i = 0; i < n; ++i) {
    // Keys and scalar values are read in place (a read changes nothing); no message box keeps them.
    auto& entry = const_cast<pb::Message&>(r->GetRepeatedMessage(msg, f, i));
    // A null root is enough because a map key is never a message, so PushField makes no box from
    // it.
    PushField(L, nullptr, entry, kf, -1, true);
    if (vf->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE) {
      // The copy gets a root of its own, so later writes to this message cannot make it stale and
      // edits to it do not reach the map.
      detail::PushMessageCopy(L, entry.GetReflection()->GetMessage(entry, vf));
    } else {
      PushField(L, nullptr, entry, vf, -1, true);
    }
    lua_rawset(L, -3);
  }
}

void PushAnyField(lua_State* L, const std::shared_ptr<Root>& root, pb::Message& msg, const pb::FieldDescriptor* f,
                  bool readOnly) {
  // Tested first because protobuf reports a map field as repeated too. The read-only mark is not
  // needed for a map, whose table is detached from the message.
  if (f->is_map()) {
    PushMap(L, msg, f);
  } else if (f->is_repeated()) {
    PushRepeatedBox(L, root, &msg, f, readOnly);
  } else {
    PushField(L, root, msg, f, -1, readOnly);
  }
}

void SetMessageFrom(lua_State* L, int idx, pb::Message& target, const pb::Message* source = nullptr);

// Sets (index -1) or appends (index -2) or replaces element `index` of field f from the value at
// idx; `source` is that value's message when SourceMessage read it already.
void SetOne(lua_State* L, int idx, pb::Message& msg, const pb::FieldDescriptor* f, int index,
            const pb::Message* source = nullptr) {
  // The scalar cases read the value into a local before they touch the field, so a value whose
  // conversion throws leaves the field as it was.
  const pb::Reflection* r = msg.GetReflection();
  const bool add = index == -2;
  const bool rep = index >= 0;
  auto ints = [&](int64_t lo, int64_t hi) { return detail::ReadSigned(L, idx, lo, hi, true); };
  switch (f->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32: {
      const auto v = static_cast<int32_t>(ints(INT32_MIN, INT32_MAX));
      add ? r->AddInt32(&msg, f, v) : rep ? r->SetRepeatedInt32(&msg, f, index, v) : r->SetInt32(&msg, f, v);
      break;
    }
    case pb::FieldDescriptor::CPPTYPE_INT64: {
      const int64_t v = ints(INT64_MIN, INT64_MAX);
      add ? r->AddInt64(&msg, f, v) : rep ? r->SetRepeatedInt64(&msg, f, index, v) : r->SetInt64(&msg, f, v);
      break;
    }
    case pb::FieldDescriptor::CPPTYPE_UINT32: {
      const auto v = static_cast<uint32_t>(detail::ReadUnsigned(L, idx, UINT32_MAX, true));
      add ? r->AddUInt32(&msg, f, v) : rep ? r->SetRepeatedUInt32(&msg, f, index, v) : r->SetUInt32(&msg, f, v);
      break;
    }
    case pb::FieldDescriptor::CPPTYPE_UINT64: {
      const uint64_t v = detail::ReadUnsigned(L, idx, UINT64_MAX, true);
      add ? r->AddUInt64(&msg, f, v) : rep ? r->SetRepeatedUInt64(&msg, f, index, v) : r->SetUInt64(&msg, f, v);
      break;
    }
    case pb::FieldDescriptor::CPPTYPE_DOUBLE: {
      const double v = detail::ReadNumber(L, idx);
      add ? r->AddDouble(&msg, f, v) : rep ? r->SetRepeatedDouble(&msg, f, index, v) : r->SetDouble(&msg, f, v);
      break;
    }
    case pb::FieldDescriptor::CPPTYPE_FLOAT: {
      const auto v = static_cast<float>(detail::ReadNumber(L, idx));
      add ? r->AddFloat(&msg, f, v) : rep ? r->SetRepeatedFloat(&msg, f, index, v) : r->SetFloat(&msg, f, v);
      break;
    }
    case pb::FieldDescriptor::CPPTYPE_BOOL: {
      if (lua_type(L, idx) != LUA_TBOOLEAN) detail::ThrowExpected(L, idx, "boolean");
      const bool v = lua_toboolean(L, idx) != 0;
      add ? r->AddBool(&msg, f, v) : rep ? r->SetRepeatedBool(&msg, f, index, v) : r->SetBool(&msg, f, v);
      break;
    }
    case pb::FieldDescriptor::CPPTYPE_ENUM: {
      const auto v = static_cast<int>(ints(INT32_MIN, INT32_MAX));
      // Proto2 enums are closed, so an undeclared number is refused; proto3 enums are open and
      // take any int32. The syntax asked for is that of the file declaring the enum, which may
      // differ from the message's.
      if (f->enum_type()->file()->syntax() == pb::FileDescriptor::SYNTAX_PROTO2 &&
          !f->enum_type()->FindValueByNumber(v))
        Fail(std::to_string(v) + " is not a value of " + f->enum_type()->full_name());
      add ? r->AddEnumValue(&msg, f, v)
          : rep ? r->SetRepeatedEnumValue(&msg, f, index, v) : r->SetEnumValue(&msg, f, v);
      break;
    }
    case pb::FieldDescriptor::CPPTYPE_STRING: {
      if (lua_type(L, idx) != LUA_TSTRING && lua_type(L, idx) != LUA_TNUMBER) detail::ThrowExpected(L, idx, "string");
      std::string v = detail::ReadString(L, idx);
      add ? r->AddString(&msg, f, std::move(v))
          : rep ? r->SetRepeatedString(&msg, f, index, std::move(v)) : r->SetString(&msg, f, std::move(v));
      break;
    }
    case pb::FieldDescriptor::CPPTYPE_MESSAGE: {
      // The element or submessage must exist before it can be filled, so it is created or fetched
      // first and SetMessageFrom then replaces its contents.
      pb::Message* target = add   ? r->AddMessage(&msg, f)
                            : rep ? r->MutableRepeatedMessage(&msg, f, index)
                                  : r->MutableMessage(&msg, f);
      SetMessageFrom(L, idx, *target, source);
      break;
    }
  }
}

// A repeated field given as the value at t, read into a list of its entries (messages as copies)
// before the write frees anything: the field may be the one written. Pushes the list and answers
// its index, or answers 0 for another value.
int SourceList(lua_State* L, int t, const pb::FieldDescriptor* f) {
  auto* other = static_cast<RepeatedBox*>(luaL_testudata(L, t, kRepeatedMeta));
  if (!other) return 0;
  // The descriptor itself has to match, so a list from another field is refused even when the
  // element types agree.
  if (other->field != f) Fail(std::string("a list or ") + f->full_name() + " expected");
  pb::Message& src = Live(*other);
  const pb::Reflection* sr = src.GetReflection();
  const int n = sr->FieldSize(src, f);
  detail::CheckStack(L, 4);
  lua_createtable(L, n, 0);
  const int list = lua_gettop(L);
  for (int i = 0; i < n; ++i) {
    if (f->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE) {
      detail::PushMessageCopy(L, sr->GetRepeatedMessage(src, f, i));
    } else {
      PushField(L, other->root, src, f, i, true);
    }
    // Protobuf counts from 0 and Lua from 1: element 0 goes to slot 1.
    lua_rawseti(L, list, i + 1);
  }
  return list;
}

// True when writing f may free a nested message: a message, repeated message or map field, or
// any member of a oneof (setting one clears the member that was set, a message maybe).
bool WriteFrees(const pb::FieldDescriptor* f) {
  return f->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE || f->containing_oneof() != nullptr;
}

// Sets field f (any kind) from the value at idx; nil clears it.
void SetAnyField(lua_State* L, int idx, Root* root, pb::Message& msg, const pb::FieldDescriptor* f) {
  // The root is null when SetMessageFrom fills a message from a table. For a write that began at a
  // box, the outer call has by then moved the generation on, or is filling a newly appended
  // element that no box refers to yet.
  const pb::Reflection* r = msg.GetReflection();
  // Made absolute because the pushes below would shift a relative index such as -1.
  const int t = lua_absindex(L, idx);
  // A message or list given as the value is read before the generation moves on.
  const pb::Message* source = nullptr;
  std::unique_ptr<pb::Message> sourceCopy;
  int list = 0;
  if (f->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE && !f->is_repeated()) {
    source = SourceMessage(L, t);
    // Copied before anything is written: the source may lie inside the message written, where
    // the write frees it (a member of the oneof that the write clears, the field itself).
    if (source) {
      sourceCopy.reset(source->New());
      sourceCopy->CopyFrom(*source);
      source = sourceCopy.get();
    }
  }
  if (f->is_repeated() && lua_type(L, t) == LUA_TUSERDATA) list = SourceList(L, t, f);
  // Has to come after the reads above and before the first change below. For m.a = m.b with the
  // box of m.b at generation 0, moving to 1 first would make Live refuse the very value being
  // assigned.
  if (WriteFrees(f) && root) ++root->generation;
  if (lua_isnil(L, t)) {
    r->ClearField(&msg, f);
    return;
  }
  if (!f->is_repeated()) {
    SetOne(L, t, msg, f, -1, source);
    return;
  }
  if (list != 0) {
    const int n = static_cast<int>(lua_rawlen(L, list));
    // Cleared only now that the entries are in the list. For m.items = m.items an earlier clear
    // would empty the source and the field would end up with nothing.
    r->ClearField(&msg, f);
    for (int i = 1; i <= n; ++i) {
      lua_rawgeti(L, list, i);
      SetOne(L, -1, msg, f, -2);
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return;
  }
  // Checked ahead of the clear, so a value of the wrong kind leaves the field's contents in place.
  if (lua_type(L, t) != LUA_TTABLE) detail::ThrowExpected(L, t, f->is_map() ? "table of entries" : "list");
  r->ClearField(&msg, f);
  detail::CheckStack(L, 4);
  if (f->is_map()) {
    const pb::FieldDescriptor* kf = f->message_type()->map_key();
    const pb::FieldDescriptor* vf = f->message_type()->map_value();
    lua_pushnil(L);
    while (lua_next(L, t) != 0) {
      // Each pair is appended as an entry message through the map's repeated view, and its key and
      // value are then set as ordinary single fields.
      pb::Message* entry = r->AddMessage(&msg, f);
      SetOne(L, -2, *entry, kf, -1);
      SetOne(L, -1, *entry, vf, -1);
      // Drops the value and leaves the key, which the next lua_next call needs.
      lua_pop(L, 1);
    }
    return;
  }
  // The raw length ignores a __len metamethod, and keys outside the sequence are not read: {5, 6,
  // x = 7} appends 5 and 6 only.
  const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, t));
  for (lua_Integer i = 1; i <= n; ++i) {
    lua_rawgeti(L, t, i);
    SetOne(L, -1, msg, f, -2);
    lua_pop(L, 1);
  }
}

// Replaces the whole contents of target from a message object of the same type or from a table of
// fields. A table does not merge: {a = 1} assigned over a = 5, b = 2 leaves a at 1 and b unset.
void SetMessageFrom(lua_State* L, int idx, pb::Message& target, const pb::Message* source) {
  const int t = lua_absindex(L, idx);
  if (!source) source = SourceMessage(L, t);
  if (source) {
    const pb::Message& from = *source;
    if (from.GetDescriptor() != target.GetDescriptor())
      Fail(target.GetDescriptor()->full_name() + " expected, got " + from.GetDescriptor()->full_name());
    if (&from == &target) return;
    // Through a copy: the source may lie inside the target.
    std::unique_ptr<pb::Message> tmp(from.New());
    tmp->CopyFrom(from);
    // Exchanges the contents, so target's old ones, perhaps with the source among them, are freed
    // with tmp after the copy has been made.
    target.GetReflection()->Swap(&target, tmp.get());
    return;
  }
  if (lua_type(L, t) != LUA_TTABLE) detail::ThrowExpected(L, t, target.GetDescriptor()->full_name().c_str());
  target.Clear();
  const pb::Descriptor* d = target.GetDescriptor();
  detail::CheckStack(L, 4);
  lua_pushnil(L);
  while (lua_next(L, t) != 0) {
    // The type is tested before lua_tostring, which would convert a number key in place and
    // confuse the lua_next traversal.
    if (lua_type(L, -2) != LUA_TSTRING) Fail(d->full_name() + ": field names are strings, got " + detail::KeyText(L, -2));
    const pb::FieldDescriptor* f = d->FindFieldByName(lua_tostring(L, -2));
    if (!f) Fail(d->full_name() + " has no field '" + lua_tostring(L, -2) + "'");
    // Each level puts its field name in front, so the message shows the path. A bad id in
    // outer.inner = {id = {}} reads as the full name of inner, then that of id, then the reason.
    try {
      SetAnyField(L, -1, nullptr, target, f);
    } catch (const ConversionError& e) {
      Fail(f->full_name() + ": " + e.what());
    }
    lua_pop(L, 1);
  }
}

// Runs a metamethod body; a C++ failure becomes a Lua error (no C++ object lives at the jump).
template <class Body>
int Safely(lua_State* L, Body&& body) {
  // Stays -1 when the body threw; a body that succeeds answers its count of results, which is
  // never negative.
  int n = -1;
  {
    std::string failure;
    try {
      n = body();
    } catch (const std::exception& e) {
      failure = e.what();
    }
    // Copied to the Lua stack inside the block, so the string is destroyed before lua_error jumps
    // out of the function.
    if (n < 0) lua_pushlstring(L, failure.data(), failure.size());
  }
  return n < 0 ? lua_error(L) : n;
}

// Null for an unknown name and for a key that is no string; the callers decide whether that is an
// error.
const pb::FieldDescriptor* FieldNamed(const pb::Message& m, lua_State* L, int idx) {
  if (lua_type(L, idx) != LUA_TSTRING) return nullptr;
  return m.GetDescriptor()->FindFieldByName(lua_tostring(L, idx));
}

// An unknown field reads as nil, whereas MessageNewIndex raises an error for it, so a misspelt
// name shows up on writes but not on reads.
int MessageIndex(lua_State* L) {
  return Safely(L, [L] {
    MessageBox* box = &CheckMessage(L, 1);
    pb::Message& m = Live(*box);
    const pb::FieldDescriptor* f = FieldNamed(m, L, 2);
    if (!f) {
      lua_pushnil(L);
    } else {
      PushAnyField(L, box->root, m, f, box->readOnly);
    }
    return 1;
  });
}

int MessageNewIndex(lua_State* L) {
  return Safely(L, [L] {
    MessageBox* box = &CheckMessage(L, 1);
    pb::Message& m = Live(*box);
    const pb::FieldDescriptor* f = FieldNamed(m, L, 2);
    if (!f) Fail(m.GetDescriptor()->full_name() + " has no field " + detail::KeyText(L, 2));
    // An unset field's box points at the default instance, which all messages of that type share,
    // so a write through it would change the defaults seen everywhere.
    if (box->readOnly)
      Fail(f->full_name() + ": the message is read-only (an unset field's defaults or a map's value); set the "
           "whole message on its parent instead");
    try {
      SetAnyField(L, 3, box->root.get(), m, f);
    } catch (const ConversionError& e) {
      // The generation may have moved before the failure, while the message of this box is still
      // in place. Without catching up here, a script that handles the error with pcall would be
      // left with a stale box.
      box->generation = box->root->generation;
      Fail(f->full_name() + ": " + e.what());
    }
    box->generation = box->root->generation;  // its own message lives on
    return 0;
  });
}

// pairs(m): every field of the type in declaration order, set or not.
int MessageNext(lua_State* L) {
  return Safely(L, [L] {
    MessageBox* box = &CheckMessage(L, 1);
    pb::Message& m = Live(*box);
    const pb::Descriptor* d = m.GetDescriptor();
    int next = 0;
    if (!lua_isnil(L, 2)) {
      const pb::FieldDescriptor* f = FieldNamed(m, L, 2);
      if (!f) Fail("invalid key to 'next'");
      next = f->index() + 1;
    }
    if (next >= d->field_count()) {
      lua_pushnil(L);
      return 1;
    }
    const pb::FieldDescriptor* f = d->field(next);
    detail::CheckStack(L, 3);
    lua_pushlstring(L, f->name().data(), f->name().size());
    PushAnyField(L, box->root, m, f, box->readOnly);
    return 2;
  });
}

// Live is called up front so that a collected or stale message fails at pairs itself and not at
// the first step of the loop.
int MessagePairs(lua_State* L) {
  return Safely(L, [L] {
    (void)Live(CheckMessage(L, 1));
    lua_pushcfunction(L, &MessageNext);
    lua_pushvalue(L, 1);
    lua_pushnil(L);
    return 3;
  });
}

int MessageToString(lua_State* L) {
  return Safely(L, [L] {
    MessageBox* box = &CheckMessage(L, 1);
    const pb::Message& m = Live(*box);
    std::string text = m.ShortDebugString();
    // A text of 600 bytes becomes its first 512 and three dots, 515 in all, so printing a large
    // message does not flood a log.
    if (text.size() > 512) text = text.substr(0, 512) + "...";
    text = m.GetDescriptor()->full_name() + " {" + text + "}";
    lua_pushlstring(L, text.data(), text.size());
    return 1;
  });
}

// Lua asks the metamethod of either operand, so another value answers false rather than failing.
int MessageEq(lua_State* L) {
  // Compares identity, not contents: two reads of the same set field give equal boxes, while two
  // separate messages with the same values differ.
  const auto* a = static_cast<MessageBox*>(luaL_testudata(L, 1, kMessageMeta));
  const auto* b = static_cast<MessageBox*>(luaL_testudata(L, 2, kMessageMeta));
  lua_pushboolean(L, a && b && !a->dead && !b->dead && a->msg == b->msg ? 1 : 0);
  return 1;
}

// Idempotent: the box is emptied and marked dead, and a second call does nothing.
template <class Box>
int BoxGc(lua_State* L) {
  auto* box = static_cast<Box*>(luaL_testudata(L, 1, std::is_same_v<Box, MessageBox> ? kMessageMeta : kRepeatedMeta));
  if (!box) {
    lua_pushfstring(L, "%s expected, got %s", std::is_same_v<Box, MessageBox> ? "message" : "repeated field",
                    luaL_typename(L, 1));
    return lua_error(L);
  }
  if (!box->dead) {
    // Lua owns the memory, so only the destructor runs; it gives up the share of the root, which
    // frees the tree if it was the last. A fresh empty box is built in place so that a later use
    // finds a valid object, which Live then refuses.
    box->~Box();
    new (box) Box{};
    box->dead = true;
  }
  return 0;
}

int RepeatedLen(lua_State* L) {
  return Safely(L, [L] {
    RepeatedBox* box = &CheckRepeated(L, 1);
    pb::Message& m = Live(*box);
    lua_pushinteger(L, m.GetReflection()->FieldSize(m, box->field));
    return 1;
  });
}

int RepeatedIndex(lua_State* L) {
  return Safely(L, [L] {
    RepeatedBox* box = &CheckRepeated(L, 1);
    pb::Message& m = Live(*box);
    const int n = m.GetReflection()->FieldSize(m, box->field);
    // With two elements, 1 and 2 read protobuf indexes 0 and 1, while 0, 3 and the float 1.0
    // answer nil. The range is tested on the full Lua integer before the cast to int could cut it.
    // RepeatedNext relies on the nil past the end to stop.
    if (!lua_isinteger(L, 2) || lua_tointeger(L, 2) < 1 || lua_tointeger(L, 2) > n) {
      lua_pushnil(L);
    } else {
      PushField(L, box->root, m, box->field, static_cast<int>(lua_tointeger(L, 2) - 1), box->readOnly);
    }
    return 1;
  });
}

int RepeatedNewIndex(lua_State* L) {
  return Safely(L, [L] {
    RepeatedBox* box = &CheckRepeated(L, 1);
    pb::Message& m = Live(*box);
    const int n = m.GetReflection()->FieldSize(m, box->field);
    // A key that is no integer becomes 0 and so fails the range test below.
    const lua_Integer i = lua_isinteger(L, 2) ? lua_tointeger(L, 2) : 0;
    if (i < 1 || i > n + 1)
      Fail(box->field->full_name() + ": index " + detail::KeyText(L, 2) + " outside 1.." + std::to_string(n + 1));
    if (lua_isnil(L, 3)) Fail(box->field->full_name() + ": a sequence has no holes (assign a list to the field)");
    if (box->readOnly)
      Fail(box->field->full_name() + ": the list is read-only (a field of an unset message or a map's value); set "
           "the whole message on its parent instead");
    const bool messages = box->field->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE;
    // Read while the value's generation still matches. No early copy is needed, unlike in
    // SetAnyField: neither fetching nor appending an element frees an existing one, and
    // SetMessageFrom copies the source before it swaps.
    const pb::Message* source = messages ? SourceMessage(L, 3) : nullptr;
    // Replacing an element frees what lay inside it; appending frees nothing.
    if (messages && i <= n) ++box->root->generation;
    try {
      // With two elements, i = 3 appends (-2) and i = 2 replaces protobuf index 1.
      SetOne(L, 3, m, box->field, i == n + 1 ? -2 : static_cast<int>(i - 1), source);
    } catch (const ConversionError& e) {
      box->generation = box->root->generation;
      Fail(box->field->full_name() + ": " + e.what());
    }
    // The message that contains the list was not freed, so this list stays usable, while boxes of
    // nested messages taken before a replacement go stale.
    box->generation = box->root->generation;
    return 0;
  });
}

// Uses Lua's own error calls without Safely because no C++ object needing destruction lives here.
int RepeatedNext(lua_State* L) {
  if (!luaL_testudata(L, 1, kRepeatedMeta)) return luaL_error(L, "repeated field expected, got %s", luaL_typename(L, 1));
  lua_Integer i = lua_isnil(L, 2) ? 1 : luaL_checkinteger(L, 2) + 1;
  lua_pushinteger(L, i);
  // Pushed twice: lua_gettable consumes this copy and the one below is returned as the key. The
  // lookup goes through __index, so Live and the bounds are checked at each step and elements
  // appended during the loop are visited.
  lua_pushinteger(L, i);
  lua_gettable(L, 1);
  if (lua_isnil(L, -1)) {
    lua_pushnil(L);
    return 1;
  }
  return 2;
}

int RepeatedPairs(lua_State* L) {
  const auto* box = static_cast<RepeatedBox*>(luaL_testudata(L, 1, kRepeatedMeta));
  if (!box) return luaL_error(L, "repeated field expected, got %s", luaL_typename(L, 1));
  // Only a collected box is refused here; a stale one fails at the first step, when RepeatedIndex
  // calls Live.
  if (box->dead) return luaL_error(L, "the message object has been collected");
  lua_pushcfunction(L, &RepeatedNext);
  lua_pushvalue(L, 1);
  lua_pushnil(L);
  return 3;
}

int RepeatedToString(lua_State* L) {
  return Safely(L, [L] {
    RepeatedBox* box = &CheckRepeated(L, 1);
    (void)Live(*box);
    const std::string text = "repeated " + box->field->full_name();
    lua_pushlstring(L, text.data(), text.size());
    return 1;
  });
}

// Registers both metatables once per state; on later calls luaL_newmetatable answers 0 and only
// pushes the existing table, which is popped either way. Both are made together because
// PushRepeatedBox expects its own to exist.
void EnsureMetatables(lua_State* L) {
  detail::CheckStack(L, 3);
  if (luaL_newmetatable(L, kMessageMeta) != 0) {
    const luaL_Reg fns[] = {{"__index", &MessageIndex},     {"__newindex", &MessageNewIndex},
                            {"__pairs", &MessagePairs},     {"__tostring", &MessageToString},
                            {"__eq", &MessageEq},           {"__gc", &BoxGc<MessageBox>},
                            {nullptr, nullptr}};
    // The __gc entry has to be present before the metatable is given to a box, since Lua marks an
    // object for finalization at that moment.
    luaL_setfuncs(L, fns, 0);
    detail::ProtectMetatable(L, -1);
  }
  lua_pop(L, 1);
  if (luaL_newmetatable(L, kRepeatedMeta) != 0) {
    const luaL_Reg fns[] = {{"__index", &RepeatedIndex},   {"__newindex", &RepeatedNewIndex},
                            {"__len", &RepeatedLen},       {"__pairs", &RepeatedPairs},
                            {"__tostring", &RepeatedToString}, {"__gc", &BoxGc<RepeatedBox>},
                            {nullptr, nullptr}};
    luaL_setfuncs(L, fns, 0);
    detail::ProtectMetatable(L, -1);
  }
  lua_pop(L, 1);
}

void PushMessageBox(lua_State* L, std::shared_ptr<Root> root, pb::Message* msg, bool readOnly) {
  EnsureMetatables(L);
  // Read before root is moved into the box, which leaves it null.
  const uint64_t generation = root ? root->generation : 0;
  void* mem = lua_newuserdata(L, sizeof(MessageBox));
  new (mem) MessageBox{std::move(root), msg, generation, readOnly};
  // Set only after the box is constructed, so the finalizer cannot meet raw memory.
  luaL_setmetatable(L, kMessageMeta);
}

}  // namespace

namespace detail {

// The script gets a message of its own: its writes do not reach m, and m may be destroyed
// afterwards.
void PushMessageCopy(lua_State* L, const pb::Message& m) {
  auto root = std::make_shared<Root>();
  root->message.reset(m.New());
  root->message->CopyFrom(m);
  // Taken before the call, since moving root within the same argument list could empty it before
  // it is read.
  pb::Message* msg = root->message.get();
  PushMessageBox(L, std::move(root), msg, false);
}

// The script works on the caller's own message, so its writes are visible to C++. A null pointer
// becomes nil.
void PushMessageShared(lua_State* L, std::shared_ptr<pb::Message> m) {
  if (!m) {
    lua_pushnil(L);
    return;
  }
  auto root = std::make_shared<Root>();
  root->message = std::move(m);
  pb::Message* msg = root->message.get();
  PushMessageBox(L, std::move(root), msg, false);
}

// Answers a borrowed, writable pointer for a message of exactly the prototype's type. It lasts
// only while the tree lives and no write frees that message, so it should not be kept beyond the
// call. Being writable is why a read-only box is refused.
pb::Message* ReadMessage(lua_State* L, int idx, const pb::Message& prototype) {
  auto* box = static_cast<MessageBox*>(luaL_testudata(L, idx, kMessageMeta));
  if (!box) ThrowExpected(L, idx, prototype.GetDescriptor()->full_name().c_str());
  pb::Message& m = Live(*box);
  if (m.GetDescriptor() != prototype.GetDescriptor())
    throw ConversionError(prototype.GetDescriptor()->full_name() + " expected, got " + m.GetDescriptor()->full_name());
  if (box->readOnly) throw ConversionError(m.GetDescriptor()->full_name() + ": the message is read-only");
  return &m;
}

std::shared_ptr<pb::Message> ReadMessageShared(lua_State* L, int idx) {
  if (lua_isnoneornil(L, idx)) return nullptr;
  auto* box = static_cast<MessageBox*>(luaL_testudata(L, idx, kMessageMeta));
  if (!box) ThrowExpected(L, idx, "message");
  pb::Message& m = Live(*box);
  // The aliasing constructor: the result points at the nested message but shares ownership of the
  // root's, so the whole tree lives as long as the caller keeps it.
  return {box->root->message, &m};
}

// A value that is neither a table nor a message throws before out is touched; a bad field within a
// table throws after out was cleared and perhaps partly filled.
void FillMessage(lua_State* L, int idx, pb::Message& out) { SetMessageFrom(L, idx, out); }

}  // namespace detail

// Finds only message types compiled into the program, by full name with the package. Answers null
// for an unknown name, otherwise an empty message the caller owns.
std::shared_ptr<pb::Message> NewMessage(const std::string& fullName) {
  const pb::Descriptor* d = pb::DescriptorPool::generated_pool()->FindMessageTypeByName(fullName);
  if (!d) return nullptr;
  const pb::Message* prototype = pb::MessageFactory::generated_factory()->GetPrototype(d);
  if (!prototype) return nullptr;
  return std::shared_ptr<pb::Message>(prototype->New());
}

bool HasMessageField(const pb::Message& m, const std::string& name) {
  const pb::FieldDescriptor* f = m.GetDescriptor()->FindFieldByName(name);
  if (!f) return false;
  const pb::Reflection* r = m.GetReflection();
  // HasField may not be asked of a repeated field, so a list or map counts as present when it has
  // entries. A proto3 scalar without explicit presence counts only when it differs from its
  // default: an int32 set to 0 answers false.
  return f->is_repeated() ? r->FieldSize(m, f) > 0 : r->HasField(m, f);
}

}  // namespace engine::lua
