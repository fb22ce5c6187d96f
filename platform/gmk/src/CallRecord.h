// The calls a construction's double keeps for the tests: none until a test
// asks for them (by setting a script or by turning recording on), so that
// the calls of products keep nothing once they return.
#pragma once

#include <utility>
#include <vector>

namespace gmk::build {

template <class Call>
class CallRecord {
 public:
  void Start() { m_on = true; }
  bool On() const { return m_on; }
  void Add(Call call) {
    if (m_on)
      m_calls.push_back(std::move(call));
  }
  // Stops recording and gives the calls' memory back.
  void Reset() {
    m_on = false;
    std::vector<Call>().swap(m_calls);
  }
  const std::vector<Call>& Calls() const { return m_calls; }

 private:
  bool m_on = false;
  std::vector<Call> m_calls;
};

}  // namespace gmk::build
