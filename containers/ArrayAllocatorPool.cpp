#include "containers/ArrayAllocatorPool.h"

namespace yarv::InternalModule::ObjectPool {

ArrayAllocatorPool::State& ArrayAllocatorPool::S() {
  static State* const state = new State();  // never destroyed: lists may be released at exit
  return *state;
}

size_t ArrayAllocatorPool::HolderCount() {
  State& s = S();
  Threading::AccessGuard guard(s.lock);
  return s.pool.size();
}

}  // namespace yarv::InternalModule::ObjectPool
