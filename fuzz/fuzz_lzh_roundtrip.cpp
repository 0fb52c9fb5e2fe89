// LZHEncode on any bytes must give a payload that LZHDecode expands to the same bytes.
#include "container/lzh.hpp"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view original(reinterpret_cast<const char*>(data), size);
    std::string entpackt;
    brisomat::LZHDecode(brisomat::LZHEncode(original), entpackt);
    if (entpackt != original)
        __builtin_trap();
    return 0;
}
