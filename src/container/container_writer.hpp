// Writes stream containers for data maintainers and test fixtures; the program itself only
// reads them.
#pragma once

#include <string>
#include <vector>

namespace brisomat {

struct TStreamEintrag {
    std::string Name;
    std::string Daten;
};

// The container bytes before scrambling: the markers ("&" or blank, "*" or blank) and the
// collection image with the entries in the given order, lh5-compressed when asked and then
// Blowfish-encrypted when the key is not empty. A name longer than 65535 bytes, or a key
// the cipher rejects, raises std::invalid_argument.
std::string ContainerSchreiben(const std::vector<TStreamEintrag>& streams, bool compressed,
                               const std::string& key);

} // namespace brisomat
