// The demonstration knowledge base and the one header of concept ids agree:
// every concept the code names is used by the source rows in the role its
// name gives it (a syndrome as a syndrome, an answer as an answer, a drug in
// the drug columns), and the header names each id once.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The part a concept plays in a source row. ReadKbUses gives each cell a role from the column it
// stands in, and RolesOfName says which roles a header name may take.
enum class Role { Syndrome, Question, Answer, Organism, Drug, Allergy, Site, SurgeryItem };

// Gives the word used in failure reports. The final return covers a value outside the enumerators,
// so the function never ends without returning.
const char* RoleName(Role role) {
    switch (role) {
    case Role::Syndrome:
        return "syndrome";
    case Role::Question:
        return "question";
    case Role::Answer:
        return "answer";
    case Role::Organism:
        return "organism";
    case Role::Drug:
        return "drug";
    case Role::Allergy:
        return "allergy";
    case Role::Site:
        return "site";
    case Role::SurgeryItem:
        return "surgery item";
    }
    return "?";
}

// The roles a name of the header allows, by its category.
std::set<Role> RolesOfName(const std::string& name) {
    // Prefixes are matched in table order and the first hit decides. A name that fits no prefix,
    // and any kFactor or kPatient name, gets an empty set, so every use of it in a source row is
    // reported.
    const struct {
        const char* prefix;
        std::set<Role> roles;
    } categories[] = {
        {"kSyndrome", {Role::Syndrome}},
        {"kOrganism", {Role::Organism}},
        {"kDrug", {Role::Drug, Role::Allergy}}, // allergies are drug-hierarchy concepts
        {"kAllergy", {Role::Allergy, Role::Drug}},
        {"kQuestion", {Role::Question}},
        {"kAnswer", {Role::Answer}},
        {"kRisk", {Role::Answer}},
        {"kSeverity", {Role::Answer, Role::SurgeryItem}},
        {"kSite", {Role::Site}},
        {"kTest", {Role::Drug}},
        {"kFactor", {}},
        {"kPatient", {}},
    };
    for (const auto& category : categories) {
        if (name.rfind(category.prefix, 0) == 0) {
            return category.roles;
        }
    }
    return {};
}

struct Header {
    std::map<std::uint64_t, std::string> names;
    std::vector<std::string> problems;
};

// `inline constexpr ConceptId kName = 123ULL;` lines of the header.
Header ReadHeader(const fs::path& path) {
    Header header;
    std::ifstream in(path);
    std::string line;
    const std::string start = "inline constexpr ConceptId ";
    while (std::getline(in, line)) {
        // Only lines that begin exactly with the declaration text count. An indented or
        // differently written declaration is not read, and its id goes unchecked.
        if (line.rfind(start, 0) != 0) {
            continue;
        }
        std::istringstream fields(line.substr(start.size()));
        std::string name;
        std::string equals;
        std::uint64_t id = 0;
        // Reads the name, the '=' and the number. Extraction stops at the first non-digit, so
        // 'kName = 123ULL;' gives id 123. If no number can be read at all, id ends up 0.
        fields >> name >> equals >> id;
        // A second name for an id is not stored: the first name keeps the entry, and the clash is
        // recorded with both names for the test to report.
        if (!header.names.emplace(id, name).second) {
            header.problems.push_back(name + " repeats the id of " + header.names[id]);
        }
    }
    return header;
}

// Which role each column of each source file gives its concepts.
std::map<std::string, Role> ColumnRoles(const std::string& file) {
    // Roles are keyed by file name alone, so a file of the same name in any subfolder gets the
    // same column roles. A file not listed here gives no roles, and classification.tsv is handled
    // separately in ReadKbUses.
    static const std::map<std::string, std::map<std::string, Role>> roles = {
        {"disease.tsv", {{"syndrome", Role::Syndrome}}},
        {"classification.tsv", {{"syndrome", Role::Syndrome}}},
        {"etiology.tsv", {{"syndrome", Role::Syndrome}, {"organism", Role::Organism}}},
        {"syndrome_records.tsv", {{"syndrome", Role::Syndrome}}},
        {"susc.tsv", {{"syndrome", Role::Syndrome}, {"organism", Role::Organism}}},
        {"susc_drug.tsv", {{"drug", Role::Drug}}},
        {"res.tsv", {{"organism", Role::Organism}}},
        {"emg_surg.tsv", {{"item", Role::SurgeryItem}}},
        {"uai_class.tsv", {{"drug", Role::Drug}}},
        {"tetra_class.tsv", {{"drug", Role::Drug}}},
        {"quin_class.tsv", {{"drug", Role::Drug}}},
        {"ceph_class.tsv", {{"drug", Role::Drug}}},
        {"drug_site.tsv", {{"site", Role::Site}, {"drug", Role::Drug}}},
        {"org_options.tsv", {{"organism", Role::Organism}}},
        {"org_options_synd.tsv", {{"organism", Role::Organism}, {"syndrome", Role::Syndrome}}},
        {"reg_drug.tsv", {{"drug", Role::Drug}}},
        {"cross_resist.tsv",
         {{"organism", Role::Organism}, {"drug_a", Role::Drug}, {"drug_b", Role::Drug}}},
        {"organism_hierarchy.tsv", {{"child", Role::Organism}, {"parent", Role::Organism}}},
        {"drug_hierarchy.tsv", {{"child", Role::Drug}, {"parent", Role::Drug}}},
        {"drug_names.tsv", {{"drug", Role::Drug}}},
        {"organism_names.tsv", {{"organism", Role::Organism}}},
        {"drug_combo.tsv", {{"drug", Role::Drug}, {"combination", Role::Drug}}},
        {"drug_interactions.tsv", {{"drug", Role::Drug}, {"interacting_drug", Role::Drug}}},
        {"cross_allergy.tsv", {{"allergy", Role::Allergy}, {"drug", Role::Drug}}},
        {"dose_sync_class.tsv", {{"syndrome", Role::Syndrome}}},
        {"dose_class_reg.tsv", {{"drug", Role::Drug}}},
        {"drug_caveats.tsv", {{"concept", Role::Drug}}},
        {"weight_method.tsv", {{"drug", Role::Drug}}},
        {"prices.tsv", {{"drug", Role::Drug}}},
        {"allergy.tsv", {{"allergy", Role::Allergy}}},
    };
    const auto found = roles.find(file);
    return found != roles.end() ? found->second : std::map<std::string, Role>{};
}

// Splits on every tab and keeps empty cells, so 'a', tab, tab, 'b' gives three cells, and a
// trailing tab gives a final empty one.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
        cells.push_back(line.substr(start, tab - start));
    }
    cells.push_back(line.substr(start));
    return cells;
}

struct KbUse {
    Role role;
    std::string where; // file:line
};

// Every concept of the sources with the role its row gives it.
std::multimap<std::uint64_t, KbUse> ReadKbUses(const fs::path& folder) {
    std::multimap<std::uint64_t, KbUse> uses;
    // Walks the folder recursively so that rows in subfolders are read too. Only regular files
    // with the .tsv extension are considered.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".tsv") {
            continue;
        }
        const std::string file = entry.path().filename().string();
        const std::map<std::string, Role> roles = ColumnRoles(file);
        std::ifstream in(entry.path());
        std::string line;
        std::vector<std::string> columns;
        // The line number counts every physical line, comments and blank lines included, so the
        // file:line in a report points at the real line.
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.empty() || line[0] == '#') {
                continue;
            }
            const std::vector<std::string> cells = Cells(line);
            // The first line that is neither empty nor a comment is the header naming the columns.
            // It is kept for the cell lookups of every later row in that file.
            if (columns.empty()) {
                columns = cells;
                continue;
            }
            const std::string where =
                fs::relative(entry.path(), folder).string() + ":" + std::to_string(number);
            // Looks up a column by its header name. A missing column, or a row shorter than the
            // header, gives an empty string, which the loop below skips.
            auto cell = [&](const std::string& column) -> std::string {
                for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
                    if (columns[i] == column) {
                        return cells[i];
                    }
                }
                return "";
            };
            for (const auto& [column, role] : roles) {
                const std::string value = cell(column);
                if (!value.empty() && value != "0") { // 0: none, or a default row
                    // A cell that is not a number makes stoull throw, which fails the test instead
                    // of being skipped.
                    uses.emplace(std::stoull(value), KbUse{role, where});
                }
            }
            // In classification.tsv the concept column gets its role from the row's kind: kind 4
            // makes it a question, and any other kind makes it an answer.
            if (file == "classification.tsv") {
                const Role role = cell("kind") == "4" ? Role::Question : Role::Answer;
                uses.emplace(std::stoull(cell("concept")), KbUse{role, where});
            }
        }
    }
    return uses;
}

TEST(KbVocabulary, HeaderNamesEachIdOnce) {
    const Header header = ReadHeader(fs::path(CLINAXIS_SOURCE_DIR) / "suite" / "concept_ids.h");
    // More than 500 names guards against a header format the reader no longer recognises. Such a
    // header would leave the map empty, and the duplicate check would then pass with nothing
    // checked.
    EXPECT_GT(header.names.size(), 500u);
    std::string report;
    for (const std::string& problem : header.problems) {
        report += problem + "\n";
    }
    EXPECT_TRUE(header.problems.empty()) << report;
}

TEST(KbVocabulary, SourceRowsUseTheNamedConceptsInTheirRoles) {
    const fs::path root = CLINAXIS_SOURCE_DIR;
    const Header header = ReadHeader(root / "suite" / "concept_ids.h");
    const std::multimap<std::uint64_t, KbUse> uses = ReadKbUses(root / "data" / "kb");
    ASSERT_FALSE(uses.empty());
    std::string report;
    int checked = 0;
    // Only ids that the header names are compared against their allowed roles. Ids that the
    // sources use but the header lacks are not checked here.
    for (const auto& [id, name] : header.names) {
        const std::set<Role> allowed = RolesOfName(name);
        const auto [first, last] = uses.equal_range(id);
        for (auto use = first; use != last; ++use) {
            ++checked;
            if (allowed.count(use->second.role) == 0) {
                report += use->second.where + ": " + name + " used as " +
                          RoleName(use->second.role) + "\n";
            }
        }
    }
    // The count of checked uses guards in the same way against a source layout that yields almost
    // no uses.
    EXPECT_GT(checked, 500);
    EXPECT_TRUE(report.empty()) << report;
}

// Every syndrome the knowledge base offers has its name in the header.
TEST(KbVocabulary, EverySyndromeOfTheKnowledgeBaseIsNamed) {
    const fs::path root = CLINAXIS_SOURCE_DIR;
    const Header header = ReadHeader(root / "suite" / "concept_ids.h");
    const std::multimap<std::uint64_t, KbUse> uses = ReadKbUses(root / "data" / "kb");
    for (const auto& [id, use] : uses) {
        if (use.role != Role::Syndrome) {
            continue;
        }
        // A syndrome id must be in the header, and its name must start with kSyndrome. The ASSERT
        // stops the test at the first unnamed syndrome.
        const auto named = header.names.find(id);
        ASSERT_NE(named, header.names.end()) << use.where << ": syndrome " << id;
        EXPECT_EQ(named->second.rfind("kSyndrome", 0), 0u) << use.where << ": " << named->second;
    }
}

} // namespace
