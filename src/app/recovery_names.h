#pragma once
// The names of recovery files (app/recovery_file.h): where one goes, the number a name takes when
// the one wanted is held, and which names are a recovery's or the echo listing of its read.
//
//     recovery::NumberedRecoveryName("/w/slope.recovery.preinput-kliven", 2)
//         // "/w/slope.recovery-2.preinput-kliven"

#include <filesystem>
#include <string>

namespace app::recovery {

inline constexpr const char* kRecoveryPart = ".recovery";

// A 64-bit FNV-1a code of the text, as 16 hexadecimal digits: the same text always gives the
// same code.
std::string Code(const std::string& text);

// The document's name without the document extension.
std::string StemOf(const std::filesystem::path& document);

// The recovery name in a folder of the program's own (the data folder, or the last private
// one) for a document whose own folder cannot take it; empty without a folder.
std::filesystem::path ShortenedRecoveryFileFor(const std::filesystem::path& document,
                                               const std::filesystem::path& folder);

// The name a recovery takes, numbered n (2, 3, ...), when the name it wants holds another one
// (a recovery not offered yet, one the user was told stays, another instance's written at the
// same moment): NAME.recovery-N.preinput-kliven, also where the name wanted is numbered itself
// (the recovery opened in this run, written again). Empty for a name of another form, and past
// the last number tried.
std::filesystem::path NumberedRecoveryName(const std::filesystem::path& wanted, int n);

// Whether a file named name is a recovery file: NAME.recovery.preinput-kliven or
// NAME.recovery-N.preinput-kliven.
bool IsRecoveryName(const std::string& name);

// Whether file is named as the echo listing of a recovery file's read:
// NAME.recovery.preoutput-kliven or NAME.recovery-N.preoutput-kliven.
bool IsRecoveryEchoName(const std::filesystem::path& file);

// The number a recovery's name ends with: 1 for NAME.recovery, N for NAME.recovery-N.
long RecoveryNumber(const std::filesystem::path& file);

}  // namespace app::recovery
