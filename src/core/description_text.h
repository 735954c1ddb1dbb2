#pragma once
// The description of a profile line, a piezometric line or a material: the free text after the
// numbers of its header line. A file holds at most kLongestDescription characters of it, and
// every field that edits one takes no more.

#include <cstddef>
#include <string>

inline constexpr std::size_t kLongestDescription = 80;

// The number of characters of a UTF-8 text (a byte that is not a continuation byte counts one).
std::size_t CharacterCount(const std::string& text);

// The description that the rest text of a header line gives. A longer one keeps its first
// kLongestDescription characters, and the cut is told: numbered warning `messageNumber` in the
// listing, naming `owner` ("profile line number 3") and echoing the input line, and a notice for
// the user when the read ends (Cpp_DataErrorOutput::ReadNotices).
std::string DescriptionFromFile(const std::string& rest, long messageNumber,
                                const std::string& owner, const std::string& input);
