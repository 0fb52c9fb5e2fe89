// The phone-book file: whatever is read as whole records is written so that it reads back
// the same, and a written book is written again byte for byte.
#include "phonebook/phone_book.hpp"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brisomat;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<std::vector<TPerson>> gelesen = PersonenAusText(bytes);
    if (!gelesen)
        return 0;
    const std::vector<TPerson>& personen = *gelesen;
    const std::string geschrieben = PersonenText(personen);
    const std::optional<std::vector<TPerson>> wieder = PersonenAusText(geschrieben);
    if (wieder != personen || PersonenText(*wieder) != geschrieben)
        __builtin_trap();
    for (const TPerson& p : personen)
        if (!PersonPruefen(p).empty())
            __builtin_trap(); // nothing read holds a line break or the first name "*"
    return 0;
}
