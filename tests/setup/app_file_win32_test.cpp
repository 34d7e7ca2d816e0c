// The installed app's file as an install writes it: a write that fails
// half-way (a full disk), a flush or a close that fails, or a move that
// never succeeds leaves the old quorimo.exe whole and no temporary file
// beside it; a move that a closing app blocks for a moment is tried again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_faults.h"
#include "setup/setup_command_line.h"
#include "setup/setup_operations.h"
#include "support/test_files.h"
#include "text/wide_text.h"

namespace {

struct AppFileCase {
    const char* name;
    FileFault fault;
    int32_t failures;  // calls in a row that fail; 0: none
    FileError error;
    bool written;  // the new bytes are in place afterwards
};

TEST(AppFile, ReplacesTheOldAppInOneStepOrNotAtAll) {
    const AppFileCase cases[] = {
        {"no fault", FAULT_WRITE, 0, FILE_ERROR_NONE, true},
        {"disk full half-way", FAULT_PARTIAL_WRITE, 1, FILE_ERROR_DISK_FULL, false},
        {"write fails", FAULT_WRITE, 1, FILE_ERROR_OTHER, false},
        {"flush fails", FAULT_FLUSH, 1, FILE_ERROR_OTHER, false},
        {"close fails", FAULT_CLOSE, 1, FILE_ERROR_OTHER, false},
        {"move blocked for a moment", FAULT_MOVE, 3, FILE_ERROR_IN_USE, true},
        {"move always blocked", FAULT_MOVE, -1, FILE_ERROR_DENIED, false},
    };
    const std::string old_bytes(70000, 'o');
    const std::string new_bytes(90000, 'n');
    for (const AppFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        SetupState setup = {};
        text_copy(setup.install_dir, SETUP_PATH_CAPACITY, folder.path16().c_str());
        ASSERT_TRUE(compose_setup_paths(&setup));
        ASSERT_TRUE(write_file_bytes(folder.file("quorimo.exe"), old_bytes));
        if (c.failures != 0) arm_file_fault_as(c.fault, 0, c.failures, c.error);
        bool written = app_file_with_retry(&setup, false, new_bytes.data(), static_cast<uint32_t>(new_bytes.size()));
        clear_file_faults();
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(read_file_bytes(folder.file("quorimo.exe")).bytes, c.written ? new_bytes : old_bytes);
        EXPECT_EQ(list_file_names(folder.path), std::vector<std::string>{"quorimo.exe"});
    }
}

}  // namespace
