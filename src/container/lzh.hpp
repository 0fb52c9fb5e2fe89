// The container's compression: the lh5 method of the LHA archive format behind a 4-byte
// little-endian signed expanded size.
#pragma once

#include "container/corrupt.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace brisomat {

// Appends the expanded bytes to target. A damaged bit stream raises ECorruptFile with
// "Compressed file is corrupt"; target then keeps only what it held before.
void LZHDecode(std::string_view compressed, std::string& target);
// The same for a reader that accepts at most groesseMax expanded bytes: a payload declaring
// more is damaged before anything is allocated or expanded.
void LZHDecode(std::string_view compressed, std::string& target, std::size_t groesseMax);

// The same, handing the expanded bytes over in pieces of up to 8192 bytes as they are ready
// (pieces before a damaged spot have been handed over when ECorruptFile comes).
void LZHDecode(std::string_view compressed, const std::function<void(std::string_view)>& piece);

// The payload LZHDecode reads back as data.
std::string LZHEncode(std::string_view data);

} // namespace brisomat
