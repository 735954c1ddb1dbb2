/*
 * Counts the characters of UTF-8 text and cuts an overlong description between two characters. A
 * text within the limit comes back untouched and nothing is reported; a longer one is told twice,
 * as a numbered warning built line by line and as a read notice that opens with the warning's
 * first sentence.
 */
#include "core/description_text.h"

#include "core/data_error_output.h"

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (char c : text) count += !IsContinuationByte(c);
    return count;
}

std::string DescriptionFromFile(const std::string& rest, long messageNumber,
                                const std::string& owner, const std::string& input) {
    const std::size_t length = CharacterCount(rest);
    if (length <= kLongestDescription) return rest;
    // The end of the last character kept: the start of the first one left out.
    std::size_t end = 0;
    // Stops at the byte that starts character 81, so a multi-byte character is never split: after
    // 80 two-byte characters, end is 160. Continuation bytes do not advance the count, because &&
    // tests them first.
    for (std::size_t characters = 0; end < rest.size(); ++end)
        if (!IsContinuationByte(rest[end]) && characters++ == kLongestDescription) break;
    std::string kept = rest.substr(0, end);
    const std::string said = "The description of " + owner + " has " + std::to_string(length) +
                             " characters; a description holds " +
                             std::to_string(kLongestDescription) + ".";
    Cpp_DataErrorOutput::Begin(messageNumber, 1);
    Cpp_DataErrorOutput::AddString(said);
    Cpp_DataErrorOutput::AddString("Only its first " + std::to_string(kLongestDescription) +
                                   " characters are kept, and saving writes no more:");
    Cpp_DataErrorOutput::AddString(kept);
    Cpp_DataErrorOutput::FinishWithInputLine(input);
    Cpp_DataErrorOutput::AddReadNotice(
        said + " It was cut to its first " + std::to_string(kLongestDescription) +
        " characters (warning " + std::to_string(messageNumber) + " in the output file).");
    return kept;
}
