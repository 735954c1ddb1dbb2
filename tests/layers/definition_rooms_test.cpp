// Calls follow the includes: a function declared in a layer of src/ (inside editing, a room) is
// defined in that layer or below it, never only in a higher one (a lower layer calling it would
// call up the order, around the includes). Where a lower layer must reach code of a higher one,
// it holds a pointer or an interface of its own that the higher layer fills.
//
// The sources are read as text: comments, strings and preprocessor lines dropped, braces
// followed to know the namespace and class of each statement. A declaration is a statement
// ending in ';' with a name before its parameter list; a definition one that opens a body.
// What is file-local (an unnamed namespace, a static function) is left out: nothing outside
// its file can call it.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "source_layers.h"
#include "support/test_support.h"

namespace {

using layers::e_Layer;
using layers::EditingRoomOf;
using layers::kEditingRooms;

struct s_SourceFile {
    std::string path;  // relative to src/
    std::string text;
};

struct s_Place {
    std::string file;
    int line = 0;
};

struct s_FunctionUse {
    std::string name;  // with its namespaces and classes
    s_Place place;
    bool definition = false;
};

// The text without comments, string and character literals and preprocessor lines; line ends
// are kept so that places stay right.
std::string Stripped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool lineStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (lineStart && c == '#') {  // a directive, with its continued lines
            while (i < text.size() && !(text[i] == '\n' && text[i - 1] != '\\')) {
                if (text[i] == '\n') out += '\n';
                ++i;
            }
            out += '\n';
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            out += '\n';
            lineStart = true;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            for (i += 2; i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/'); ++i)
                if (text[i] == '\n') out += '\n';
            ++i;
            out += ' ';
            continue;
        }
        if (c == 'R' && i + 1 < text.size() && text[i + 1] == '"') {  // raw string
            const std::size_t open = text.find('(', i);
            const std::string end = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const std::size_t close = text.find(end, open);
            for (std::size_t j = i; j < close; ++j)
                if (text[j] == '\n') out += '\n';
            out += "\"\"";
            i = close + end.size() - 1;
            continue;
        }
        if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit(text[i - 1])))) {
            for (++i; i < text.size() && text[i] != c; ++i)
                if (text[i] == '\\') ++i;
            out += c;
            out += c;
            continue;
        }
        out += c;
        if (c == '\n')
            lineStart = true;
        else if (c != ' ' && c != '\t')
            lineStart = false;
    }
    return out;
}

bool IsKeyword(const std::string& word) {
    static const std::set<std::string> keywords = {
        "alignas", "alignof", "decltype", "sizeof", "static_assert", "noexcept", "return",
        "if",      "for",     "while",    "switch", "catch",         "void",     "int",
        "bool",    "char",    "double",   "float",  "long",          "short",    "unsigned",
        "auto",    "throw",   "requires", "typeid", "explicit"};
    return keywords.count(word) > 0;
}

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\n") - first + 1);
}

bool StartsWithWord(const std::string& s, const std::string& word) {
    return s.starts_with(word) &&
           (s.size() == word.size() || !(std::isalnum(s[word.size()]) || s[word.size()] == '_'));
}

// The statement without its leading template heads and attributes.
std::string WithoutHeads(std::string s) {
    for (;;) {
        s = Trimmed(s);
        if (StartsWithWord(s, "template")) {
            int depth = 0;
            std::size_t i = s.find('<');
            if (i == std::string::npos) return s;
            for (; i < s.size(); ++i) {
                if (s[i] == '<')
                    ++depth;
                else if (s[i] == '>' && --depth == 0)
                    break;
            }
            s = s.substr(i + 1);
        } else if (s.starts_with("[[")) {
            s = s.substr(s.find("]]") + 2);
        } else {
            return s;
        }
    }
}

// The name a statement declares or defines as a function ("" for anything else), as written
// (qualified where it is), and whether it is file-local or has no body to look for.
struct s_FunctionHead {
    std::string name;
    bool local = false;
};

s_FunctionHead FunctionHead(const std::string& statement, bool atNamespaceScope) {
    const std::string s = WithoutHeads(statement);
    for (const char* word :
         {"using", "typedef", "friend", "namespace", "class", "struct", "enum", "union", "return"})
        if (StartsWithWord(s, word)) return {};
    // The parameter list: the first '(' outside template brackets.
    int angle = 0;
    std::size_t open = std::string::npos;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<')
            ++angle;
        else if (s[i] == '>' && !(i > 0 && s[i - 1] == '-'))
            --angle;
        else if (s[i] == '=' && angle == 0)
            return {};  // a variable's initial value
        else if (s[i] == '(' && angle == 0) {
            open = i;
            break;
        }
    }
    if (open == std::string::npos) return {};
    std::size_t end = open;
    while (end > 0 && std::isspace(static_cast<unsigned char>(s[end - 1]))) --end;
    std::size_t begin = end;
    while (begin > 0 && (std::isalnum(static_cast<unsigned char>(s[begin - 1])) ||
                         s[begin - 1] == '_' || s[begin - 1] == ':' || s[begin - 1] == '~'))
        --begin;
    std::string name = s.substr(begin, end - begin);
    if (name.starts_with("::")) name = name.substr(2);
    const std::string last =
        name.substr(name.rfind(':') == std::string::npos ? 0 : name.rfind(':') + 1);
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])) || IsKeyword(last) ||
        name.find("operator") != std::string::npos)
        return {};
    // After the parameter list only qualifiers may follow (const, noexcept, override, a
    // trailing return type, a constructor's initializers); "= 0" and "= default" need no body.
    int depth = 0;
    std::size_t close = open;
    for (; close < s.size(); ++close) {
        if (s[close] == '(')
            ++depth;
        else if (s[close] == ')' && --depth == 0)
            break;
    }
    const std::string tail = Trimmed(close < s.size() ? s.substr(close + 1) : std::string());
    if (tail.find('=') != std::string::npos) return {};
    if (!tail.empty() && tail[0] == '(') return {};  // a variable constructed, or a pointer
    const bool isStatic = StartsWithWord(s, "static") || s.find(" static ") < open;
    return {name, atNamespaceScope && isStatic};
}

// Every function a file declares or defines outside a function body, with its namespaces and
// classes; file-local ones are left out.
std::vector<s_FunctionUse> FunctionUses(const s_SourceFile& file) {
    struct Scope {
        enum { Namespace, Class, Other } kind;
        std::string name;  // "" for an unnamed namespace
    };
    const std::string text = Stripped(file.text);
    std::vector<Scope> scopes;
    std::vector<s_FunctionUse> out;
    std::string statement;
    int statementLine = 0, line = 1, parens = 0;
    auto outside = [&] {
        for (const Scope& s : scopes)
            if (s.kind == Scope::Other || (s.kind == Scope::Namespace && s.name.empty()))
                return false;
        return true;
    };
    auto qualified = [&](const std::string& name) {
        std::string q;
        for (const Scope& s : scopes) q += s.name + "::";
        return q + name;
    };
    auto record = [&](bool definition) {
        if (!outside()) return;
        const bool atNamespace = scopes.empty() || scopes.back().kind == Scope::Namespace;
        const s_FunctionHead head = FunctionHead(statement, atNamespace);
        if (head.name.empty() || head.local) return;
        out.push_back({qualified(head.name), {file.path, statementLine}, definition});
    };
    for (const char c : text) {
        if (c == '\n') ++line;
        if (Trimmed(statement).empty() && !std::isspace(static_cast<unsigned char>(c)))
            statementLine = line;
        const std::string sofar = Trimmed(statement);
        if (c == ':' && (sofar == "public" || sofar == "protected" || sofar == "private")) {
            statement.clear();  // an access label, not a part of the next declaration
            continue;
        }
        if (c == '(') ++parens;
        if (c == ')') --parens;
        if (parens > 0 || (c != '{' && c != '}' && c != ';')) {
            statement += c;
            continue;
        }
        if (c == ';') {
            record(false);
        } else if (c == '{') {
            const std::string s = WithoutHeads(statement);
            if (StartsWithWord(s, "namespace")) {
                scopes.push_back({Scope::Namespace, Trimmed(s.substr(9))});
            } else if ((StartsWithWord(s, "class") || StartsWithWord(s, "struct") ||
                        StartsWithWord(s, "union")) &&
                       s.find('(') == std::string::npos) {
                std::istringstream words(s);
                std::string word, name;
                words >> word;
                while (words >> name && (name == "final" || name.starts_with("alignas")))
                    ;
                scopes.push_back({Scope::Class, name.substr(0, name.find_first_of(":<"))});
            } else {
                record(true);
                scopes.push_back({Scope::Other, ""});
            }
        } else if (!scopes.empty()) {
            scopes.pop_back();
        }
        statement.clear();
    }
    return out;
}

// Where a folder stands in the order: its rank (a higher rank may call a lower one) and the name
// the findings give it: the room inside editing, else the folder ("porepressure", "platform/qt";
// the subsystems share a rank). Nothing for a folder the order does not place.
struct s_Rank {
    int rank = 0;
    std::string name;
};

std::optional<s_Rank> RankOf(const std::string& folder) {
    const std::optional<e_Layer> layer = layers::LayerOf(folder);
    if (!layer) return std::nullopt;
    const int base = static_cast<int>(*layer) * 8;  // room for the rooms of editing
    if (*layer == e_Layer::Editing) {
        const std::optional<int> room = EditingRoomOf(folder);
        if (!room) return std::nullopt;
        return s_Rank{base + *room, kEditingRooms[*room]};
    }
    if (folder.empty()) return s_Rank{base, "main"};
    return s_Rank{base, *layer == e_Layer::Gui ? folder : folder.substr(0, folder.find('/'))};
}

// Every function declared in a layer (a room of editing) and defined only in higher ones, one
// line each: "tools <- kinds: Name (declared editing/tools/x.h:12, defined
// editing/kinds/y.cpp:40)", "porepressure <- model: Name (...)".
std::vector<std::string> UpwardDefinitions(const std::vector<s_SourceFile>& files) {
    struct s_At {
        std::string name;  // of the folder's place
        s_Place place;
    };
    struct Uses {
        std::map<int, s_At> declared, defined;  // by rank, the first place
    };
    std::map<std::string, Uses> names;
    for (const s_SourceFile& file : files) {
        const auto slash = file.path.rfind('/');
        const std::optional<s_Rank> rank =
            RankOf(slash == std::string::npos ? std::string() : file.path.substr(0, slash));
        if (!rank) continue;
        for (const s_FunctionUse& use : FunctionUses(file)) {
            auto& ranks = use.definition ? names[use.name].defined : names[use.name].declared;
            ranks.emplace(rank->rank, s_At{rank->name, use.place});
        }
    }
    std::vector<std::string> out;
    for (const auto& [name, uses] : names) {
        if (uses.declared.empty() || uses.defined.empty()) continue;
        const auto& [low, declared] = *uses.declared.begin();
        const auto& [high, defined] = *uses.defined.begin();
        if (high <= low) continue;
        out.push_back(declared.name + " <- " + defined.name + ": " + name + " (declared " +
                      declared.place.file + ":" + std::to_string(declared.place.line) +
                      ", defined " + defined.place.file + ":" + std::to_string(defined.place.line) +
                      ")");
    }
    return out;
}

// Every use of a static conversion of Cpp_Graphics (which reads the registered view's mapping)
// in the model library outside editing/base (and the conversions' own definitions), one line
// each: "editing/selection/x.cpp:12: Cpp_Graphics::PixelToX". Input, picking and selection code
// converts through the mapping of the context or view at hand.
std::vector<std::string> StaticConversions(const std::vector<s_SourceFile>& files) {
    static const std::regex conversion(
        R"(Cpp_Graphics\s*::\s*(XToPixel|YToPixel|WorldToPixel\w*|PixelToX|PixelToY|)"
        R"(PixelToWorldPoint|PixelsToWorldLength\w*|WorldLengthToPixels\w*)\b)");
    std::vector<std::string> out;
    for (const s_SourceFile& file : files) {
        const std::string folder = file.path.substr(0, file.path.rfind('/'));
        const std::optional<e_Layer> layer = layers::LayerOf(folder);
        if (!layer || *layer > e_Layer::Editing || EditingRoomOf(folder) == 0 ||
            file.path.starts_with("graphics/graphics."))
            continue;
        std::istringstream lines(Stripped(file.text));
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            if (line.find("Cpp_Graphics") == std::string::npos) continue;
            for (std::sregex_iterator m(line.begin(), line.end(), conversion), end; m != end; ++m)
                out.push_back(file.path + ":" + std::to_string(number) +
                              ": Cpp_Graphics::" + (*m)[1].str());
        }
    }
    return out;
}

// The sources below src/, or below one folder of it.
std::vector<s_SourceFile> Sources(const std::string& folder = "") {
    const auto src = (testsupport::ExamplesDir() / ".." / "src").lexically_normal();
    std::vector<s_SourceFile> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src / folder)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        files.push_back({entry.path().lexically_relative(src).generic_string(), text.str()});
    }
    return files;
}

// Every function of src/ is defined in the layer (the room of editing) that declares it or below:
// calls follow the includes, and no lower layer reaches code above it but through what it owns
// (a hook, a table).
TEST(DefinitionRooms, NoFunctionIsDefinedOnlyAboveItsDeclaration) {
    const std::vector<s_SourceFile> files = Sources();
    ASSERT_GT(files.size(), 500u) << "no sources found below src";
    std::map<std::string, int> perPair;
    std::string listed;
    for (const std::string& finding : UpwardDefinitions(files)) {
        ++perPair[finding.substr(0, finding.find(':'))];
        listed += finding + "\n";
    }
    std::string counts;
    for (const auto& [pair, count] : perPair) counts += pair + ": " + std::to_string(count) + "\n";
    EXPECT_TRUE(listed.empty()) << "Functions defined only in a layer above their declaration:\n"
                                << counts << listed;
}

// A pick tolerance, a picked pixel or a pixel length in the model library (outside editing/base)
// comes from the context's mapping (or the view's), never from the registered view's through the
// static conversions.
TEST(DefinitionRooms, NoModelCodeButBaseConvertsThroughTheRegisteredView) {
    const std::vector<s_SourceFile> files = Sources();
    ASSERT_GT(files.size(), 500u) << "no sources found below src";
    std::string listed;
    for (const std::string& finding : StaticConversions(files)) listed += finding + "\n";
    EXPECT_TRUE(listed.empty())
        << "Static conversions of Cpp_Graphics in the model library outside editing/base:\n"
        << listed;
    // The checker: a call found where it stands in the model library, none in base, in the
    // conversions' own file, in the user interface, a comment or a string.
    const std::vector<s_SourceFile> cases = {
        {"editing/selection/a.cpp",
         "double Tolerance() {\n    return Cpp_Graphics::PixelsToWorldLength(5);\n}\n"},
        {"editing/base/b.cpp", "double Snap() { return Cpp_Graphics::PixelsToWorldLengthX(5); }\n"},
        {"editing/tools/c.cpp",
         "// Cpp_Graphics::XToPixel(x)\nconst char* t = \"Cpp_Graphics::PixelToY\";\n"
         "int Px(const RenderContext& rc) { return rc.XToPixel(1.0); }\n"},
        {"profile/d.cpp",
         "bool Hit(double x, double y) {\n    return Cpp_Graphics::WorldToPixel(x, "
         "y).x > 0;\n}\n"},
        {"graphics/graphics.cpp", "int Cpp_Graphics::XToPixel(double x) { return int(x); }\n"},
        {"app/e.cpp", "int Px(double x) { return Cpp_Graphics::XToPixel(x); }\n"},
    };
    EXPECT_EQ(
        StaticConversions(cases),
        (std::vector<std::string>{"editing/selection/a.cpp:2: Cpp_Graphics::PixelsToWorldLength",
                                  "profile/d.cpp:2: Cpp_Graphics::WorldToPixel"}));
}

// The reader itself: what it takes for a declaration or a definition, and what it leaves out.
TEST(DefinitionRooms, CheckerFindsEachUpwardDefinition) {
    struct Case {
        std::vector<s_SourceFile> files;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // A free function, a namespace's function defined qualified, a class member, and a
        // declaration in a .cpp of the lower room.
        {{{"editing/input/a.h", "#pragma once\n// f(x);\nvoid Step(int x);\n"},
          {"editing/tools/b.cpp", "#include \"editing/input/a.h\"\nvoid Step(int) {}\n"}},
         {"input <- tools: Step (declared editing/input/a.h:3, defined editing/tools/b.cpp:2)"}},
        {{{"editing/base/a.h", "namespace ops {\nbool Hit(const char* s = \"{\");\n}\n"},
          {"editing/input/b.cpp", "bool ops::Hit(const char*) { return true; }\n"}},
         {"base <- input: ops::Hit (declared editing/base/a.h:2, defined "
          "editing/input/b.cpp:1)"}},
        {{{"editing/selection/a.h",
           "class Cpp_Item {\npublic:\n    void Move(int x,\n              int y) const;\n};\n"},
          {"editing/tools/b.cpp", "void Cpp_Item::Move(int x, int y) const {\n    x = y;\n}\n"}},
         {"selection <- tools: Cpp_Item::Move (declared editing/selection/a.h:3, defined "
          "editing/tools/b.cpp:1)"}},
        {{{"editing/bars/a.cpp", "int Bar(int mode);\nint Use() { return Bar(1); }\n"},
          {"editing/kinds/b.cpp", "namespace {\n}\nint Bar(int mode) { return mode; }\n"}},
         {"bars <- kinds: Bar (declared editing/bars/a.cpp:1, defined editing/kinds/b.cpp:3)"}},
        // Allowed: defined in its own room or below, defined nowhere (pure virtual, a pointer),
        // file-local names, a variable that looks like a call, a layer's function defined in a
        // lower layer, one subsystem's defined in another (the include test holds them one way).
        {{{"editing/tools/a.h",
           "struct Tool {\n    virtual int Inputs() const = 0;\n    Tool() = default;\n};\n"
           "int Low();\nusing Op = void (*)(int);\n"},
          {"editing/base/b.cpp", "int Low() { return 1; }\n"},
          {"editing/input/c.h", "int Local();\nint Same();\nint Made(1);\n"},
          {"editing/input/d.cpp", "int Same() { return 0; }\n"},
          {"editing/kinds/e.cpp",
           "namespace { int Local() { return 2; } }\nstatic int Made() { return 3; }\n"
           "int Tool::Inputs() const { return 0; }\n"},
          {"model/f.h", "int Model();\n"},
          {"profile/g.cpp", "int Model() { return 5; }\n"},
          {"loads/h.h", "int Peer();\n"},
          {"profile/i.cpp", "int Peer() { return 6; }\n"}},
         {}},
        // Between the layers of src/: a subsystem's function defined in the model, one of the
        // model library defined in the user interface, one of graphics in its ui folder.
        {{{"porepressure/a.h", "class Cpp_DataSet;\nbool Exists(const Cpp_DataSet& d, int n);\n"},
          {"model/b.cpp", "bool Exists(const Cpp_DataSet& d, int n) { return n > 0; }\n"},
          {"editing/input/c.h", "void Show();\n"},
          {"dialogs/d.cpp", "void Show() {}\n"},
          {"graphics/e.h", "void Copy();\n"},
          {"graphics/ui/f.cpp", "void Copy() {}\n"}},
         {"graphics <- graphics/ui: Copy (declared graphics/e.h:1, defined graphics/ui/f.cpp:1)",
          "porepressure <- model: Exists (declared porepressure/a.h:2, defined model/b.cpp:1)",
          "input <- dialogs: Show (declared editing/input/c.h:1, defined dialogs/d.cpp:1)"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpwardDefinitions(c.files), c.expected) << c.files[0].path;
}

}  // namespace
