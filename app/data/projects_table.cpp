// projects.csv and the in-memory projects table. A save rewrites only the
// table's projects in canonical form; every other line that was read (damaged
// rows, repeated ids, names the app cannot hold) goes back byte for byte at
// its place among the projects, and its id is never handed out again.
#include "data/projects_table.h"
#include "shared/program_names.h"

#include <cstdlib>
#include <cstring>

#include "data/csv.h"
#include "data/project_index.h"
#include "platform/platform.h"
#include "text/utf_convert.h"
#include "text/wide_text.h"

const char16_t NO_PROJECT_NAME[] = u"No project";

const char PROJECTS_HEADER[] = "id,name,deleted\n";
static const int32_t FIRST_CAPACITY = 8;
static const int32_t NAME_UTF8_BYTES = 164;
static const int32_t SMALL_LINE_BYTES = 256;

Project* find_project(ProjectTable* table, int32_t id) {
    for (int32_t i = 0; i < table->count; i++) {
        if (table->items[i].id == id) return &table->items[i];
    }
    return nullptr;
}

const char16_t* project_name_of(const ProjectTable* table, int32_t id) {
    for (int32_t i = 0; i < table->count; i++) {
        if (table->items[i].id == id) return table->items[i].name;
    }
    return NO_PROJECT_NAME;  // id 0 is never stored, so it lands here too
}

Project* append_project(ProjectTable* table) {
    if (table->count == table->capacity) {
        int32_t grown_capacity = table->capacity == 0 ? FIRST_CAPACITY : table->capacity * 2;
        void* grown = realloc(table->items, static_cast<size_t>(grown_capacity) * sizeof(Project));
        if (grown == nullptr) return nullptr;
        table->items = static_cast<Project*>(grown);
        table->capacity = grown_capacity;
    }
    return &table->items[table->count++];
}

int32_t next_project_id(const ProjectTable* table) {
    int32_t largest = table->largest_kept_id;
    for (int32_t i = 0; i < table->count; i++) {
        if (table->items[i].id > largest) largest = table->items[i].id;
    }
    return largest + 1;
}

static bool is_blank_or_control(char16_t c) { return c <= 32; }

// The part of `text` that is the name: [*start, *end) without the leading
// and trailing blanks and control characters.
static void name_span(const char16_t* text, int32_t* start, int32_t* end) {
    *start = 0;
    while (text[*start] != 0 && is_blank_or_control(text[*start])) (*start)++;
    *end = *start + text_length(text + *start);
    while (*end > *start && is_blank_or_control(text[*end - 1])) (*end)--;
}

NameCheck validate_project_name(const ProjectTable* table, const char16_t* text, int32_t except_id, char16_t* out) {
    int32_t start, end;
    name_span(text, &start, &end);
    int32_t length = end - start;
    if (length == 0) return NAME_EMPTY;
    if (length > PROJECT_NAME_MAX) return NAME_TOO_LONG;
    for (int32_t i = start; i < end; i++) {
        if (text[i] < 32 || text[i] == 127) return NAME_BAD_CHAR;
    }
    memcpy(out, text + start, static_cast<size_t>(length) * sizeof(char16_t));
    out[length] = 0;
    // A lone surrogate has no UTF-8 form: the saved row would lose its name
    // and no longer load.
    if (!is_valid_utf16(out)) return NAME_BAD_CHAR;
    if (names_equal_ascii_ci(out, NO_PROJECT_NAME)) return NAME_TAKEN;
    for (int32_t i = 0; i < table->count; i++) {
        const Project* project = &table->items[i];
        if (project->deleted == 0 && project->id != except_id && names_equal_ascii_ci(out, project->name))
            return NAME_TAKEN;
    }
    return NAME_OK;
}

int32_t find_project_named(const ProjectTable* table, const char16_t* text) {
    int32_t start, end;
    name_span(text, &start, &end);
    if (end - start > PROJECT_NAME_MAX) return -1;
    char16_t name[PROJECT_NAME_CAPACITY];
    memcpy(name, text + start, static_cast<size_t>(end - start) * sizeof(char16_t));
    name[end - start] = 0;
    if (names_equal_ascii_ci(name, NO_PROJECT_NAME)) return 0;
    for (int32_t i = 0; i < table->count; i++) {
        const Project* project = &table->items[i];
        if (project->deleted == 0 && names_equal_ascii_ci(name, project->name)) return project->id;
    }
    return -1;
}

// Parses `row` (a NUL-terminated copy of one line, split in place) into
// `out`; the id must not be in `loaded` (the ids of the table) yet.
static bool parse_project_row(const ProjectIndex* loaded, char* row, Project* out) {
    char* fields[4];
    if (split_csv_fields(row, fields, 4) != 3) return false;
    if (!parse_int(fields[0], &out->id) || out->id < 1) return false;
    if (!parse_int(fields[2], &out->deleted) || (out->deleted != 0 && out->deleted != 1)) return false;
    int32_t units =
        utf16_from_utf8(out->name, PROJECT_NAME_CAPACITY, fields[1], static_cast<int32_t>(strlen(fields[1])));
    if (units < 1 || units > PROJECT_NAME_MAX) return false;
    return project_position_of(loaded, out->id) < 0;
}

// The id a kept line starts with (its first CSV field), or 0 when it has none.
static int32_t leading_id(char* row) {
    char* comma = strchr(row, ',');
    if (comma != nullptr) *comma = 0;
    char* field;
    int32_t id = 0;
    if (split_csv_fields(row, &field, 1) != 1 || !parse_int(field, &id) || id < 1) return 0;
    return id;
}

static bool keep_line(ProjectTable* table, const TextLine* line, char* scratch) {
    KeptLine kept;
    kept.before_project = table->count;
    kept.length = line->length;
    kept.had_lone_cr = line->had_lone_cr;
    kept.text = static_cast<char*>(malloc(static_cast<size_t>(line->length) + 1));
    if (kept.text == nullptr) return false;
    memcpy(kept.text, line->text, static_cast<size_t>(line->length) + 1);
    if (table->kept_count == table->kept_capacity) {
        int32_t grown_capacity = table->kept_capacity == 0 ? FIRST_CAPACITY : table->kept_capacity * 2;
        void* grown = realloc(table->kept, static_cast<size_t>(grown_capacity) * sizeof(KeptLine));
        if (grown == nullptr) {
            free(kept.text);
            return false;
        }
        table->kept = static_cast<KeptLine*>(grown);
        table->kept_capacity = grown_capacity;
    }
    table->kept[table->kept_count++] = kept;
    memcpy(scratch, line->text, static_cast<size_t>(line->length) + 1);
    int32_t id = leading_id(scratch);
    if (id > table->largest_kept_id) table->largest_kept_id = id;
    return true;
}

static bool is_header(const TextLine* line) {
    int32_t length = static_cast<int32_t>(sizeof PROJECTS_HEADER) - 2;  // without the LF and the NUL
    return line->length == length && memcmp(line->text, PROJECTS_HEADER, static_cast<size_t>(length)) == 0;
}

// Lines of the text, counting a last one without LF.
static int32_t line_count_of(const FileText* text) {
    int32_t lines = 1;
    const char* end = text->bytes + text->length;
    for (const char* at = text->bytes; (at = static_cast<const char*>(memchr(at, '\n', end - at))) != nullptr; at++)
        lines++;
    return lines;
}

// Room for a project per line, so that a large table is not copied over
// and over while it grows; failing here only leaves the growth to
// append_project.
static void reserve_for_lines(ProjectTable* table, int32_t lines) {
    if (lines <= FIRST_CAPACITY) return;
    void* items = malloc(static_cast<size_t>(lines) * sizeof(Project));
    if (items == nullptr) return;
    table->items = static_cast<Project*>(items);
    table->capacity = lines;
}

void load_projects(ProjectTable* table) {
    free_projects(table);
    if (table->dir[0] == 0) return;
    char16_t path[DATA_PATH_CAPACITY];
    data_file_path(path, table->dir, PROJECTS_FILE_NAME);
    FileText text;
    if (!read_whole_file(path, &text)) {
        // There but unreadable (a failed read, no memory, too large): an
        // empty table saved over it would lose every project.
        table->load_incomplete = !platform_file_absent(path);
        return;
    }
    LineCursor cursor = line_cursor_of(&text);
    TextLine line;
    char small[SMALL_LINE_BYTES];
    ProjectIndex loaded{};
    int32_t lines = line_count_of(&text);
    reserve_for_lines(table, lines);
    if (!reserve_project_index(&loaded, lines)) loaded = ProjectIndex{};  // add_to_project_index tries again
    bool first = true;
    while (next_line(&cursor, &line)) {
        if (first && is_header(&line)) {
            first = false;
            continue;
        }
        first = false;
        char* scratch = small;
        if (line.length >= SMALL_LINE_BYTES) {
            scratch = static_cast<char*>(malloc(static_cast<size_t>(line.length) + 1));
            if (scratch == nullptr) {
                table->load_incomplete = true;
                break;
            }
        }
        memcpy(scratch, line.text, static_cast<size_t>(line.length) + 1);
        Project project;
        bool ok;
        // A NUL inside the line would cut its fields short and let a damaged
        // line pass as a project.
        if (memchr(line.text, 0, static_cast<size_t>(line.length)) == nullptr &&
            parse_project_row(&loaded, scratch, &project)) {
            Project* slot = nullptr;
            if (add_to_project_index(&loaded, project.id, table->count)) slot = append_project(table);
            if (slot != nullptr) *slot = project;
            ok = slot != nullptr;
        } else {
            ok = keep_line(table, &line, scratch);
        }
        if (scratch != small) free(scratch);
        if (!ok) {  // out of memory: keep what was read, but never save over the rest
            table->load_incomplete = true;
            break;
        }
    }
    free_project_index(&loaded);
    free_file_text(&text);
}

static void write_project(OutputFile* file, const Project* project) {
    char name[NAME_UTF8_BYTES];
    if (utf8_from_utf16(name, NAME_UTF8_BYTES, project->name) < 0) name[0] = 0;
    output_printf(file, "%d,", static_cast<int>(project->id));
    output_csv_field(file, name);
    output_printf(file, ",%d\n", static_cast<int>(project->deleted));
}

static void write_kept(OutputFile* file, const KeptLine* kept) {
    TextLine line{kept->text, kept->length, kept->had_lone_cr};
    output_line(file, &line);
}

bool save_projects(const ProjectTable* table) {
    if (table->dir[0] == 0) return true;
    if (table->load_incomplete) return false;
    char16_t tmp_path[TEMP_PATH_CAPACITY];
    char16_t final_path[DATA_PATH_CAPACITY];
    OutputFile* file = open_replacement(table->dir, PROJECTS_FILE_NAME, tmp_path, final_path);
    if (file == nullptr) return false;
    output_printf(file, "%s", PROJECTS_HEADER);
    int32_t k = 0;
    for (int32_t i = 0; i < table->count; i++) {
        while (k < table->kept_count && table->kept[k].before_project <= i) write_kept(file, &table->kept[k++]);
        write_project(file, &table->items[i]);
    }
    while (k < table->kept_count) write_kept(file, &table->kept[k++]);
    return commit_replacement(file, tmp_path, final_path);
}

void free_projects(ProjectTable* table) {
    for (int32_t i = 0; i < table->kept_count; i++) free(table->kept[i].text);
    free(table->kept);
    free(table->items);
    table->items = nullptr;
    table->count = 0;
    table->capacity = 0;
    table->kept = nullptr;
    table->kept_count = 0;
    table->kept_capacity = 0;
    table->largest_kept_id = 0;
    table->load_incomplete = false;
}
