// The entry every libFuzzer target shares: an input goes to the target's check, and a check that
// fails prints why and aborts, which is how libFuzzer learns of a fault and keeps the input.
// A target names its check once:
//
//   TAVOLIN_FUZZ_TARGET(1u << 20, tv::drawing::checks::CheckInput)            // check(input, why)
//   TAVOLIN_FUZZ_TARGET_WRITING("stock", 1u << 16, tv::stock::checks::CheckInput)
//                                                               // check(input, folder, why)
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tv::fuzz {

// A folder of the target's own, "/dev/shm/tavolin-<target>-fuzz-XXXXXX/", made on the first
// input and left behind: tmpfs, since the checks write files on every input and a disk would
// make the run crawl.
inline std::string ScratchFolder(const char* target) {
  std::string name = std::string("/dev/shm/tavolin-") + target + "-fuzz-XXXXXX";
  if (mkdtemp(name.data()) == nullptr) {
    std::perror(name.c_str());
    std::abort();
  }
  return name + "/";
}

// Runs one input through check(input, why); inputs longer than maxSize are left out.
template <typename Check>
int RunCheck(const std::uint8_t* data, std::size_t size, std::size_t maxSize, const Check& check) {
  if (size > maxSize) return 0;
  std::string why;
  if (!check(std::string_view(reinterpret_cast<const char*>(data), size), why)) {
    std::fwrite(why.data(), 1, why.size(), stderr);  // names may hold any byte
    std::fputc('\n', stderr);
    std::abort();
  }
  return 0;
}

}  // namespace tv::fuzz

// The target's entry for a check of the input alone: check(input, why).
#define TAVOLIN_FUZZ_TARGET(maxSize, check)                                                                  \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {                        \
    return ::tv::fuzz::RunCheck(data, size, maxSize,                                                         \
                                [](std::string_view input, std::string& why) { return check(input, why); }); \
  }

// The target's entry for a check that writes files: check(input, folder, why), folder being the
// target's ScratchFolder(name), ending in "/".
#define TAVOLIN_FUZZ_TARGET_WRITING(name, maxSize, check)                                           \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {               \
    static const std::string folder = ::tv::fuzz::ScratchFolder(name);                              \
    return ::tv::fuzz::RunCheck(data, size, maxSize, [](std::string_view input, std::string& why) { \
      return check(input, folder, why);                                                             \
    });                                                                                             \
  }
