// The key-script parser on any text: no crash, keys within the codes the
// program reads, and an error told in a short line without control bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/keyscript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const platform::KeyScript script =
      platform::ParseKeyScript(std::string_view(reinterpret_cast<const char*>(data), size));
  if (script.error) {
    if (!script.steps.empty()) std::abort();
    const std::string told = script.error->Describe();
    // 40 characters, each at most four bytes written as \xNN, after the line and the message.
    if (told.size() > 40 * 16 + 80) std::abort();
    for (const char c : told)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
  }
  for (const platform::ScriptStep& step : script.steps)
    if (step.code < 0 || step.code > 32767) std::abort();
  return 0;
}
