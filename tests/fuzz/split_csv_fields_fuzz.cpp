// Splitting one CSV line in place. The first input byte picks the capacity
// (-1..14), the rest is the line up to its first NUL. The splitter must stay
// inside the line and the field array (both are heap blocks of exactly their
// size, so AddressSanitizer sees any step past them) and give the same
// fields as the rule written out over std::string.
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "data/csv.h"
#include "fuzz_support.h"

// Quoted fields end at a lone quote ("" stands for one) that must be followed
// by ',' or the end; a ',' after the last field that fits fails the line.
static int32_t reference_split(const std::string& line, int32_t capacity, std::vector<std::string>* out) {
    if (capacity <= 0) return -1;
    size_t at = 0, n = line.size();
    for (;;) {
        std::string field;
        if (at < n && line[at] == '"') {
            for (at++;; at++) {
                if (at >= n) return -1;
                if (line[at] == '"') {
                    if (at + 1 < n && line[at + 1] == '"') {
                        at++;
                    } else {
                        break;
                    }
                }
                field += line[at];
            }
            at++;
            if (at < n && line[at] != ',') return -1;
        } else {
            while (at < n && line[at] != ',') field += line[at++];
        }
        out->push_back(field);
        if (at >= n) return static_cast<int32_t>(out->size());
        at++;
        if (static_cast<int32_t>(out->size()) == capacity) return -1;
        if (at >= n) {
            out->push_back(std::string());
            return static_cast<int32_t>(out->size());
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    int32_t capacity = static_cast<int32_t>(data[0] % 16) - 1;
    std::string line(reinterpret_cast<const char*>(data + 1), size - 1);
    line = line.substr(0, line.find('\0'));

    char* buffer = new char[line.size() + 1];
    line.copy(buffer, line.size());
    buffer[line.size()] = 0;
    char** fields = capacity > 0 ? new char*[capacity] : nullptr;
    int32_t count = split_csv_fields(buffer, fields, capacity);

    std::vector<std::string> expected;
    int32_t expected_count = reference_split(line, capacity, &expected);
    FUZZ_CHECK(count == expected_count);
    FUZZ_CHECK(count == -1 || (count >= 1 && count <= capacity));
    const char* end = buffer + line.size();
    for (int32_t i = 0; i < count; i++) {
        // Each field lies in the buffer, in order, and ends before the next starts.
        FUZZ_CHECK(fields[i] >= buffer && fields[i] <= end);
        FUZZ_CHECK(i == 0 || fields[i] > fields[i - 1] + strlen(fields[i - 1]));
        FUZZ_CHECK(fields[i] + strlen(fields[i]) <= end);
        FUZZ_CHECK(fields[i] == expected[i]);
    }
    delete[] fields;
    delete[] buffer;
    return 0;
}
