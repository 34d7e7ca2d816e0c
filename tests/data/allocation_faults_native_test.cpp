// Allocation failures in the data layer, injected by the linker: the native
// data_tests link with malloc, calloc and realloc wrapped (see
// tests/CMakeLists.txt), and the wrappers below fail the call that comes
// after a given number of successful ones. Every load of projects.csv that
// runs out of memory at any point must leave a table that is either whole
// or marked incomplete, so that a save writes the file back as it was or
// refuses; a take-over of pending Rounds that runs out of memory must lose
// none and write none twice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/leftovers.h"
#include "data/pending_rounds.h"
#include "data/projects_table.h"
#include "support/test_files.h"
#include "text/wide_text.h"

extern "C" {
void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* block, size_t size);
}

namespace {

// Calls that still succeed before one fails; negative: none fails.
long allocations_to_pass = -1;
bool allocation_failed = false;

bool fail_this_allocation() {
    if (allocations_to_pass < 0) return false;
    if (allocations_to_pass-- > 0) return false;
    allocation_failed = true;
    return true;
}

}  // namespace

extern "C" {
void* __wrap_malloc(size_t size) { return fail_this_allocation() ? nullptr : __real_malloc(size); }
void* __wrap_calloc(size_t count, size_t size) { return fail_this_allocation() ? nullptr : __real_calloc(count, size); }
void* __wrap_realloc(void* block, size_t size) {
    return fail_this_allocation() ? nullptr : __real_realloc(block, size);
}
}

TEST(AllocationFaults, ALoadThatRunsOutOfMemoryIsWholeOrNeverSaved) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    // Enough rows to outgrow the first capacity, a damaged line to keep and
    // one too long for the small line buffer.
    std::string file = "id,name,deleted\n";
    for (int32_t id = 1; id <= 20; id++) file += std::to_string(id) + ",P" + std::to_string(id) + ",0\n";
    file += "damaged line\n" + std::string(300, 'x') + "\n21,Last,1\n";
    ASSERT_TRUE(write_file_bytes(folder.file("projects.csv"), file));

    bool fault_reached = true;
    long pass = 0;
    for (; fault_reached; pass++) {
        SCOPED_TRACE(pass);
        ProjectTable table{};
        text_copy(table.dir, DATA_DIR_CAPACITY, folder.path16().c_str());
        allocation_failed = false;
        allocations_to_pass = pass;
        load_projects(&table);
        allocations_to_pass = -1;
        fault_reached = allocation_failed;
        if (table.load_incomplete) {
            EXPECT_FALSE(save_projects(&table));
        } else {
            EXPECT_TRUE(save_projects(&table));
        }
        EXPECT_TRUE(read_file_bytes(folder.file("projects.csv")).bytes == file);
        free_projects(&table);
    }
    // The wrappers are in place: the load allocates, several times.
    EXPECT_GT(pass, 3);
}

TEST(AllocationFaults, ATakeOverThatRunsOutOfMemoryKeepsEveryRoundOnce) {
    const std::string header = "start,end,seconds,project_id\n";
    // More Rounds than the pending list first has room for.
    std::string rows;
    for (int32_t i = 0; i < 40; i++)
        rows += "2024-05-01T10:" + std::to_string(10 + i) + ":00,2024-05-01T11:00:00,60,1\n";
    bool fault_reached = true;
    long pass = 0;
    for (; fault_reached; pass++) {
        SCOPED_TRACE(pass);
        TempFolder folder;
        ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), header));
        ASSERT_TRUE(write_file_bytes(folder.file("pending-rounds.csv"), header + rows));
        PendingRounds pending{};
        Leftovers left{};
        LeftoverNews news{};
        allocation_failed = false;
        allocations_to_pass = pass;
        take_over_leftovers(&left, &pending, folder.path16().c_str(), &news);
        allocations_to_pass = -1;
        fault_reached = allocation_failed;
        (void)retry_pending_rounds(&pending, folder.path16().c_str(), nullptr);
        free_pending_rounds(&pending);
        // The next start finishes what this one left.
        PendingRounds next{};
        Leftovers next_left{};
        take_over_leftovers(&next_left, &next, folder.path16().c_str(), &news);
        EXPECT_EQ(next.count, 0);
        free_pending_rounds(&next);
        EXPECT_EQ(read_file_bytes(folder.file("rounds.csv")).bytes, header + rows);
        EXPECT_FALSE(read_file_bytes(folder.file("pending-rounds.csv")).found);
    }
    EXPECT_GT(pass, 3);
}
