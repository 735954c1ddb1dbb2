#pragma once
// The command line: "dravonet [OPTION]... [FILE]". The options are answered before the
// application object is made, so --help and --version need no display; the file named is
// opened once the window is up.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The file named on the command line; empty when none was given.
const std::filesystem::path& CommandLineFile();
void SetCommandLineFile(const std::filesystem::path& file);

// Takes the file name from the program's arguments (the first one is the program): the first
// argument that is not an option; "--" ends the options. Made absolute against the current
// folder. Answers the arguments it did not understand (reported, never fatal).
std::vector<std::string> ParseCommandLine(const std::vector<std::string>& arguments);

// The text --help prints.
std::string UsageText();

// Answers the options that end the program before it starts: --help (-h) prints the usage to
// out, --version the program's name and version, both ending with 0; an option the program does
// not know is refused on err with the usage, ending with 2. Nothing printed and no answer: the
// program starts.
std::optional<int> AnswerStartOptions(const std::vector<std::string>& arguments, std::FILE* out,
                                      std::FILE* err);

}  // namespace app
