// A fault that each sanitizer reports, in a function of its own: the report must name it and its line. Where the
// sanitizers cannot find their symbolizer, a report gives bare addresses.
#include <thread>

namespace {

#if __has_feature(address_sanitizer)
int ReadPastTheEnd(const int* numbers, int count) { return numbers[count]; }
#elif __has_feature(thread_sanitizer)
int counter = 0;
void BumpTheCount() { ++counter; }
#endif

}  // namespace

int main(int argc, char**) {
#if __has_feature(address_sanitizer)
  const int* numbers = new int[2]{1, 2};
  return ReadPastTheEnd(numbers, argc + 1);
#elif __has_feature(thread_sanitizer)
  std::thread first(BumpTheCount), second(BumpTheCount);
  first.join();
  second.join();
  return counter;
#endif
}
