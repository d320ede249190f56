// The programs' files call each other in small circles at most. A file unit
// (a .h and .cpp of one stem) depends on another when it includes a header
// that the other implements: the .cpp of the header's stem, or, for a header
// without one, every .cpp that defines a function the header declares. A
// circle of more than three units fails with its files listed.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Strongly connected sets of up to this many units pass; larger ones fail the folder test.
constexpr std::size_t kLongestCircle = 3;

// Source texts by path from the root ("main_program/frame.h").
using Sources = std::map<std::string, std::string>;
// Units by name ("main_program/frame") and the units each depends on.
using Graph = std::map<std::string, std::set<std::string>>;

std::string UnitOf(const std::string& path) {
    // Cuts at the last dot, so 'p/a.cpp' and 'p/a.h' both give unit 'p/a'; a path without a dot
    // stays whole.
    return path.substr(0, path.rfind('.'));
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The statements that start at the first column outside an anonymous
// namespace, each up to its first ';' or '{' (kept at the end).
std::vector<std::string> TopLevelStatements(const std::string& text) {
    std::vector<std::string> statements;
    std::istringstream in(text);
    std::string line;
    std::string current;
    bool anonymous = false;
    while (std::getline(in, line)) {
        // Only a line beginning exactly 'namespace {' opens the skipped region, and the first line
        // beginning '} // namespace' closes it, so nesting is not counted.
        if (line.rfind("namespace {", 0) == 0) {
            anonymous = true;
            continue;
        }
        if (anonymous) {
            anonymous = line.rfind("} // namespace", 0) != 0;
            continue;
        }
        // A blank or preprocessor line ends what was no statement (a macro's
        // expansion such as a list of screens).
        if (line.empty() || line[0] == '#') {
            current.clear();
            continue;
        }
        // A line starting with a space, a brace or another non-identifier character starts
        // nothing, which skips indented members and bodies: in the test's shell.h only 'struct S
        // {' and 'S* Shell();' are read, not the indented member.
        if (current.empty() && !IsIdentifierChar(line[0]))
            continue;
        current += line + " ";
        // A started statement gathers lines, joined by spaces, up to its first ';' or '{'; the
        // rest of that line is dropped.
        const std::size_t end = current.find_first_of(";{");
        if (end != std::string::npos) {
            statements.push_back(current.substr(0, end + 1));
            current.clear();
        }
    }
    return statements;
}

// The function a statement declares (ending in ';') or defines (ending in
// '{'): the name before its first '(', or empty.
std::string FunctionName(const std::string& statement, char ending) {
    // Matching the ending keeps the kinds apart, so a declaration such as 'void Declared();' is
    // never taken for a definition.
    if (statement.back() != ending)
        return "";
    for (const char* skipped :
         {"using ", "typedef ", "struct ", "class ", "enum ", "namespace ", "extern ",
          "static_assert", "template", "inline constexpr ", "constexpr ", "#"}) {
        if (statement.rfind(skipped, 0) == 0)
            return "";
    }
    const std::size_t open = statement.find('(');
    // An '=' before the '(' marks an initialised variable like 'const auto kRows = Make(1);'. With
    // no '=', find returns npos, which is never below open.
    if (open == std::string::npos || open == 0 || statement.find('=') < open)
        return "";
    std::size_t begin = open;
    // Walks back over identifier characters from the '(': 'TopicShellGlobals* Shell();' gives
    // 'Shell', and a space before the '(' gives an empty name.
    while (begin > 0 && IsIdentifierChar(statement[begin - 1]))
        --begin;
    return statement.substr(begin, open - begin);
}

std::set<std::string> Functions(const std::string& text, char ending) {
    std::set<std::string> names;
    for (const std::string& statement : TopLevelStatements(text)) {
        const std::string name = FunctionName(statement, ending);
        if (!name.empty())
            names.insert(name);
    }
    return names;
}

std::vector<std::string> QuotedIncludes(const std::string& text) {
    std::vector<std::string> included;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("#include \"", 0) != 0)
            continue;
        // 10 is the length of the '#include "' prefix; angle-bracket and indented includes never
        // match it.
        const std::size_t close = line.find('"', 10);
        if (close != std::string::npos)
            included.push_back(line.substr(10, close - 10));
    }
    return included;
}

Graph BuildGraph(const Sources& sources) {
    std::map<std::string, std::set<std::string>> defined; // unit -> functions its .cpp defines
    for (const auto& [path, text] : sources)
        if (EndsWith(path, ".cpp"))
            defined[UnitOf(path)] = Functions(text, '{');
    // A header's implementers are its own stem's unit when that .cpp exists, else every unit whose
    // .cpp defines a name the header declares at top level; a header not among the sources has
    // none.
    const auto implementers = [&](const std::string& header) {
        std::set<std::string> units;
        if (sources.count(UnitOf(header) + ".cpp") != 0) {
            units.insert(UnitOf(header));
            return units;
        }
        const auto found = sources.find(header);
        if (found == sources.end())
            return units;
        // Names are matched bare, so one name defined in two .cpp files makes both of them
        // implementers; anonymous-namespace definitions never reach `defined`.
        for (const std::string& name : Functions(found->second, ';'))
            for (const auto& [unit, names] : defined)
                if (names.count(name) != 0)
                    units.insert(unit);
        return units;
    };
    Graph graph;
    for (const auto& [path, text] : sources) {
        const std::string unit = UnitOf(path);
        // Taking the reference adds the unit even when it includes nothing, so every source's unit
        // is a node.
        std::set<std::string>& uses = graph[unit];
        // A unit including its own header gains no dependency, so the graph holds no self-loops.
        for (const std::string& header : QuotedIncludes(text))
            for (const std::string& other : implementers(header))
                if (other != unit)
                    uses.insert(other);
    }
    return graph;
}

// The strongly connected components of more than one unit (Tarjan).
std::vector<std::vector<std::string>> Circles(const Graph& graph) {
    std::map<std::string, int> index;
    std::map<std::string, int> low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> circles;
    int next = 0;
    // A std::function lets the lambda call itself; the recursion goes as deep as the longest chain
    // of dependencies.
    std::function<void(const std::string&)> visit = [&](const std::string& unit) {
        index[unit] = low[unit] = next++;
        stack.push_back(unit);
        onStack.insert(unit);
        const auto uses = graph.find(unit);
        if (uses != graph.end()) {
            for (const std::string& other : uses->second) {
                if (index.count(other) == 0) {
                    visit(other);
                    low[unit] = std::min(low[unit], low[other]);
                } else if (onStack.count(other) != 0) {
                    // A unit still on the stack lies on the current search path, so its index
                    // bounds low; units of finished components are ignored.
                    low[unit] = std::min(low[unit], index[other]);
                }
            }
        }
        // Only a unit whose low equals its own index roots a component; other units stay on the
        // stack for that root to pop.
        if (low[unit] != index[unit])
            return;
        std::vector<std::string> component;
        std::string member;
        do {
            member = stack.back();
            stack.pop_back();
            onStack.erase(member);
            component.push_back(member);
        } while (member != unit);
        // A single unit is no circle, since self-loops never enter the graph; sorting gives
        // Describe a stable order.
        if (component.size() > 1) {
            std::sort(component.begin(), component.end());
            circles.push_back(component);
        }
    };
    for (const auto& entry : graph)
        if (index.count(entry.first) == 0)
            visit(entry.first);
    return circles;
}

std::string Describe(const std::vector<std::string>& circle) {
    std::string text = "{";
    // text.size() > 1 is false only before the first unit, so no comma follows the opening brace.
    for (const std::string& unit : circle)
        text += (text.size() > 1 ? ", " : "") + unit;
    return text + "}";
}

TEST(SourceCycles, FindsCirclesThroughHeadersWithAndWithoutTheirOwnSource) {
    const Sources sources = {
        // a -> b -> c -> d -> a; d reaches a through shell.h, which a.cpp
        // implements without a shell.cpp.
        {"p/a.cpp", "#include \"p/a.h\"\n#include \"p/b.h\"\n"
                    "void Shell() {\n}\n"},
        {"p/a.h", "void A();\n"},
        {"p/b.cpp", "#include \"p/c.h\"\n"},
        {"p/b.h", ""},
        {"p/c.cpp", "#include \"p/d.h\"\n"},
        {"p/c.h", ""},
        {"p/d.cpp", "#include \"p/shell.h\"\n"},
        {"p/d.h", ""},
        {"p/shell.h", "struct S {\n    int Shell();\n};\nS* Shell();\n"},
        // A function of an anonymous namespace implements no header.
        {"p/e.cpp", "#include \"p/shell.h\"\nnamespace {\nvoid Other() {\n}\n} // namespace\n"},
        {"p/f.cpp", "#include \"p/e.h\"\nnamespace {\nS* Shell() {\n}\n} // namespace\n"},
        {"p/e.h", ""},
    };
    // d and e reach a only through shell.h, which has no .cpp but declares the Shell that a.cpp
    // defines; the indented member inside struct S is not read. f's Shell sits in an anonymous
    // namespace, so f implements nothing and depends only on e.
    const Graph graph = BuildGraph(sources);
    EXPECT_EQ(graph.at("p/d"), (std::set<std::string>{"p/a"}));
    EXPECT_EQ(graph.at("p/e"), (std::set<std::string>{"p/a"}));
    EXPECT_EQ(graph.at("p/f"), (std::set<std::string>{"p/e"}));
    const auto circles = Circles(graph);
    ASSERT_EQ(circles.size(), 1u);
    // e and f hang off the circle without closing another, so only the four units come back.
    EXPECT_EQ(Describe(circles[0]), "{p/a, p/b, p/c, p/d}");
}

TEST(SourceCycles, ReadsDeclarationsAndDefinitions) {
    const struct {
        const char* statement;
        char ending;
        const char* name;
    } cases[] = {
        {"TopicShellGlobals* Shell();", ';', "Shell"},
        {"void ChangeScreen(HWND dialog, ScreenId next,  bool forward);", ';', "ChangeScreen"},
        {"std::string FitTitle(const char* text, int maxWidth, HDC dc, TextMeasureFn measure = "
         "nullptr);",
         ';', "FitTitle"},
        {"LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {", '{',
         "MainWndProc"},
        {"using ScreenHook = void (*)(HWND);", ';', ""},
        {"inline constexpr ScreenId kScreenExit = 100;", ';', ""},
        {"const TopicScreenRow kTopicScreen{kStateTopic, true, ShowTopic, OnTopicCommand};", ';',
         ""},
        {"const auto kRows = Make(1);", ';', ""},
        {"void Declared();", '{', ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FunctionName(c.statement, c.ending), c.name) << c.statement;
}

TEST(SourceCycles, NoProgramFolderHasACircleOfMoreThanThreeFiles) {
    // The root comes from the CLINAXIS_SOURCE_DIR macro, which the build has to define for this
    // file to compile.
    const fs::path root = CLINAXIS_SOURCE_DIR;
    for (const char* folder : {"main_program", "infection_control"}) {
        Sources sources;
        // Only files directly in the folder are read; their keys are made relative to the root to
        // match the paths written in quoted includes.
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            sources[fs::relative(entry.path(), root).string()] = text.str();
        }
        const Graph graph = BuildGraph(sources);
        std::size_t edges = 0;
        for (const auto& entry : graph)
            edges += entry.second.size();
        // More edges than units shows that includes were found at all, so a parser that read
        // nothing cannot pass the circle check unnoticed.
        EXPECT_GT(edges, graph.size()) << folder;
        std::string report;
        for (const auto& circle : Circles(graph)) {
            if (circle.size() > kLongestCircle)
                report += Describe(circle) + "\n";
        }
        EXPECT_TRUE(report.empty()) << folder << " calls round in circles:\n" << report;
    }
}

} // namespace
