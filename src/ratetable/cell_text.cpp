/*
 * Streams a cell's text through its view, without building a std::string first.
 */
#include "ratetable/cell_text.hpp"

#include <ostream>

namespace brisomat {

std::ostream& operator<<(std::ostream& aus, const TZellenText& text) {
    return aus << text.view();
}

} // namespace brisomat
