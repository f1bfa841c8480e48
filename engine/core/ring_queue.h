// A first-in first-out queue on one growing buffer: steady pushing and popping
// allocates nothing once it has grown to its working length (a deque allocates a
// block every few dozen pushes).
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

template <typename T>
class RingQueue {
 public:
  void push_back(const T& v) {
    if (count_ == buf_.size()) Grow();
    buf_[(head_ + count_) % buf_.size()] = v;
    ++count_;
  }
  const T& front() const { return buf_[head_]; }
  void pop_front() {
    head_ = (head_ + 1) % buf_.size();
    --count_;
  }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  void clear() { head_ = count_ = 0; }
  void reserve(size_t n) {
    while (buf_.size() < n) Grow();
  }

 private:
  void Grow() {
    std::vector<T> bigger(buf_.empty() ? 16 : buf_.size() * 2);
    for (size_t i = 0; i < count_; ++i) bigger[i] = buf_[(head_ + i) % buf_.size()];
    buf_.swap(bigger);
    head_ = 0;
  }
  std::vector<T> buf_;
  size_t head_ = 0, count_ = 0;
};

}  // namespace engine
