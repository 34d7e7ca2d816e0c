// The data-file rules written out plainly over std::string, as the fuzz
// targets' independent account of what the readers and rewriters must do.
#pragma once
#include <stdio.h>

#include <string>
#include <vector>

#include "data/csv.h"
#include "data/local_time.h"
#include "data/rounds_log.h"

// One line of a data file: the bytes before its LF, without the CR of a CR
// LF end. `lone_cr` marks a last line without LF whose final CR was dropped.
struct ReferenceLine {
    std::string text;
    bool lone_cr;
};

// The lines of a file after an optional byte order mark; a final LF gives no
// extra empty line.
inline std::vector<ReferenceLine> reference_lines(const std::string& bytes) {
    std::vector<ReferenceLine> lines;
    size_t at = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (at < bytes.size()) {
        size_t lf = bytes.find('\n', at);
        bool has_lf = lf != std::string::npos;
        std::string text = bytes.substr(at, has_lf ? lf - at : std::string::npos);
        at = has_lf ? lf + 1 : bytes.size();
        bool cr = !text.empty() && text.back() == '\r';
        if (cr) text.pop_back();
        lines.push_back(ReferenceLine{text, cr && !has_lf});
    }
    return lines;
}

// How a rewrite writes back a line it does not change.
inline std::string written_back(const ReferenceLine& line) {
    bool cr_end = line.lone_cr || (!line.text.empty() && line.text.back() == '\r');
    return line.text + (cr_end ? "\r\n" : "\n");
}

// The four CSV fields of a rounds.csv line shorter than 128 bytes without
// a NUL; false for any other line or count of fields.
inline bool reference_four_fields(const std::string& line, std::vector<std::string>* out) {
    if (line.size() >= 128 || line.find('\0') != std::string::npos) return false;
    char row[128];
    line.copy(row, line.size());
    row[line.size()] = 0;
    char* fields[6];
    if (split_csv_fields(row, fields, 6) != 4) return false;
    out->assign(fields, fields + 4);
    return true;
}

// A rounds.csv row: four fields, two timestamps, seconds of at least 1 and
// a project id of at least 0.
inline bool reference_round_row(const std::string& line, RoundRecord* out) {
    std::vector<std::string> fields;
    if (!reference_four_fields(line, &fields)) return false;
    RoundRecord record;
    if (!parse_timestamp(fields[0].c_str(), &record.start) || !parse_timestamp(fields[1].c_str(), &record.end))
        return false;
    if (!parse_int(fields[2].c_str(), &record.seconds) || record.seconds < 1) return false;
    if (!parse_int(fields[3].c_str(), &record.project_id) || record.project_id < 0) return false;
    *out = record;
    return true;
}

// The row as the log writes it, with its LF.
inline std::string canonical_round_row(const RoundRecord& record) {
    char start[TIMESTAMP_BUFFER_BYTES], end[TIMESTAMP_BUFFER_BYTES], row[96];
    format_timestamp(start, record.start);
    format_timestamp(end, record.end);
    snprintf(row, sizeof row, "%s,%s,%d,%d\n", start, end, static_cast<int>(record.seconds),
             static_cast<int>(record.project_id));
    return row;
}

inline bool same_round(const RoundRecord& a, const RoundRecord& b) {
    return a.start == b.start && a.end == b.end && a.seconds == b.seconds && a.project_id == b.project_id;
}
