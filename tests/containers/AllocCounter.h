#pragma once
// Counts heap allocations made by the current thread (the test binary replaces the global
// operator new). Usage: AllocationCounter c; ...; EXPECT_EQ(c.Count(), 0);

#include <cstdint>

namespace yarv::testing {

int64_t ThreadAllocations();

class AllocationCounter {
 public:
  AllocationCounter() : m_start(ThreadAllocations()) {}
  int64_t Count() const { return ThreadAllocations() - m_start; }

 private:
  int64_t m_start;
};

}  // namespace yarv::testing
