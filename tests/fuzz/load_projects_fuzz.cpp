// projects.csv from arbitrary bytes: load, save, load again. The table must
// hold exactly the rows that the rule written out here accepts, in file
// order; the save must write the header, those projects in canonical form
// and every other line byte for byte in its place (a first header line is
// replaced by the canonical one); and the saved file must load as the same
// table.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "data/csv.h"
#include "data/projects_table.h"
#include "fuzz_support.h"
#include "reference_rules.h"
#include "text/utf_convert.h"

struct ReferenceProject {
    int32_t id;
    int32_t deleted;
    std::u16string name;
    std::string utf8_name;
};

static const char HEADER[] = "id,name,deleted";

// Three fields: an id of at least 1 not seen before, a name of 1 to 40
// UTF-16 units in valid UTF-8, a deleted flag of 0 or 1; no NUL in the line.
static bool reference_project(const std::string& line, const std::vector<ReferenceProject>& seen,
                              ReferenceProject* out) {
    if (line.find('\0') != std::string::npos) return false;
    std::vector<char> row(line.begin(), line.end());
    row.push_back(0);
    char* fields[4];
    if (split_csv_fields(row.data(), fields, 4) != 3) return false;
    ReferenceProject project;
    if (!parse_int(fields[0], &project.id) || project.id < 1) return false;
    if (!parse_int(fields[2], &project.deleted) || (project.deleted != 0 && project.deleted != 1)) return false;
    std::vector<char16_t> name(row.size() + 1);
    int32_t units = utf16_from_utf8(name.data(), static_cast<int32_t>(name.size()), fields[1],
                                    static_cast<int32_t>(strlen(fields[1])));
    if (units < 1 || units > PROJECT_NAME_MAX) return false;
    for (const ReferenceProject& other : seen) {
        if (other.id == project.id) return false;
    }
    project.name.assign(name.data(), units);
    project.utf8_name = fields[1];
    *out = project;
    return true;
}

static std::string csv_field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// The table the file must load as, and the bytes a save of it must write.
static void reference_load(const std::string& file, std::vector<ReferenceProject>* projects, std::string* saved) {
    *saved = std::string(HEADER) + "\n";
    std::vector<ReferenceLine> lines = reference_lines(file);
    for (size_t i = 0; i < lines.size(); i++) {
        if (i == 0 && lines[i].text == HEADER) continue;
        ReferenceProject project;
        if (reference_project(lines[i].text, *projects, &project)) {
            projects->push_back(project);
            *saved += std::to_string(project.id) + "," + csv_field(project.utf8_name) + "," +
                      std::to_string(project.deleted) + "\n";
        } else {
            *saved += written_back(lines[i]);
        }
    }
}

static void check_table(const ProjectTable& table, const std::vector<ReferenceProject>& expected) {
    FUZZ_CHECK(table.count == static_cast<int32_t>(expected.size()));
    for (int32_t i = 0; i < table.count; i++) {
        FUZZ_CHECK(table.items[i].id == expected[i].id);
        FUZZ_CHECK(table.items[i].deleted == expected[i].deleted);
        FUZZ_CHECK(table.items[i].name == expected[i].name);
    }
    for (const ReferenceProject& project : expected) FUZZ_CHECK(next_project_id(&table) > project.id);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string file(reinterpret_cast<const char*>(data), size);
    std::vector<ReferenceProject> expected;
    std::string expected_saved;
    reference_load(file, &expected, &expected_saved);

    ProjectTable table{};
    memcpy(table.dir, fuzz_folder()->path16, sizeof fuzz_folder()->path16);
    write_fuzz_file("projects.csv", data, size);
    load_projects(&table);
    check_table(table, expected);

    FUZZ_CHECK(save_projects(&table));
    std::string saved;
    FUZZ_CHECK(read_fuzz_file("projects.csv", &saved));
    FUZZ_CHECK(saved == expected_saved);
    FUZZ_CHECK(fuzz_folder_names() == std::vector<std::string>{"projects.csv"});

    load_projects(&table);
    check_table(table, expected);
    free_projects(&table);
    return 0;
}
