/*
 * Both directions work on a buffer in memory: the source is read completely, the buffer is changed
 * in place with the start key, and the target is touched only afterwards, through one helper that
 * turns a failed replacement into an exception.
 */
#include "data/scrambled_file.hpp"

#include "container/scrambler.hpp"
#include "data/files.hpp"

#include <stdexcept>

namespace brisomat {
namespace {

void ZielSchreiben(const std::string& target, const std::string& bytes) {
    if (!DateiErsetzen(target, bytes))
        throw std::runtime_error("Cannot create file \"" + target + "\".");
}

} // namespace

void ScrambleFile(const std::string& source, const std::string& target, std::uint16_t startKey) {
    std::optional<std::string> bytes = DateiLesen(source);
    if (!bytes)
        throw std::runtime_error("Cannot open file \"" + source + "\".");
    ScrambleBuffer(*bytes, startKey);
    ZielSchreiben(target, *bytes);
}

void UnscrambleFile(const std::string& source, const std::string& target, std::uint16_t startKey) {
    // Unlike ScrambleFile this goes on without a source, so an existing target is still replaced.
    std::string bytes = DateiLesen(source).value_or(std::string());
    UnscrambleBuffer(bytes, startKey);
    ZielSchreiben(target, bytes);
}

} // namespace brisomat
